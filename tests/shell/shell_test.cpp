// The shell through the real binary: start-up and shutdown, hot keys, the
// game clock across waits, quitting.
#include <gtest/gtest.h>

#include "tests/support/game_runner.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// The TICKS line of a state file, or -1.
int ticksOf(const std::string& state) {
  size_t at = state.rfind("TICKS ");
  if (at == std::string::npos) return -1;
  return atoi(state.c_str() + at + 6);
}

GameSetup withConfig(const std::string& text) {
  GameSetup setup;
  setup.files.push_back({"game.cfg", text});
  return setup;
}

TEST(Shell, StartUpAndShutdownMessagesInStdoutFile) {
  // A silent audio back end: a machine without a sound card has its audio
  // libraries complain on standard error, which is not the game's doing.
  GameSetup setup;
  setup.env.push_back("ALSOFT_DRIVERS=null");
  GameRun run = runGame("at 100 quit\n", setup);
  EXPECT_EQ(run.exitCode, 0);
  const std::string& out = run.stdoutText;
  const char* inOrder[] = {
      "Initializing SDL.\n",   "SDL initialized.\n", "Set 800x600 at 16 bits-per-pixel mode\n",
      "VIDEO_DRIVER: dummy\n", "Quiting SDL.\n",     "Quiting....\n"};
  size_t at = 0;
  for (const char* line : inOrder) {
    size_t found = out.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << " missing or out of order in:\n" << out;
    if (found != std::string::npos) at = found;
  }
  EXPECT_FALSE(run.exists("stderr.txt"));  // nothing was written to it, so it is gone
  for (char c : out) {
    ASSERT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << "a raw byte " << int(c) << " in:\n" << out;
  }
}

// The display is tried three times; a final failure is said on the terminal,
// the game ends with status 1 and leaves the settings untouched.
TEST(Shell, VideoFailureIsTriedThreeTimesThenSaidOnTheTerminal) {
  GameSetup setup;
  setup.env.push_back("SDL_VIDEODRIVER=no-such-driver");
  GameRun run = runGame("at 100 quit\n", setup);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(count(run.stdoutText, "Could not initialize SDL"), 3) << run.stdoutText;
  EXPECT_TRUE(contains(run.terminalText, "brindlemoor: I cannot open the display: ")) << run.terminalText;
  EXPECT_FALSE(run.exists("game.cfg"));
}

TEST(Shell, QuitKeys) {
  struct Case {
    const char* name;
    const char* keys;
    bool quits;
  } cases[] = {
      {"F10", "at 200 press f10\n", true},
      {"left Alt+F4", "at 200 press lalt\nat 200 press f4\n", true},
      {"right Alt+F4", "at 200 press ralt\nat 200 press f4\n", false},
      {"SIGTERM", "at 200 signal term\n", true},
      {"SIGINT", "at 200 signal int\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run = runGame(std::string(c.keys) + "at 1000 state s.state\nat 1100 quit\n");
    EXPECT_EQ(run.exists("s.state"), !c.quits);
    EXPECT_TRUE(contains(run.stdoutText, "Quiting....\n"));  // an orderly shutdown either way
    EXPECT_TRUE(run.exists("game.cfg"));
  }
}

// A quiet level with two crystals far apart, so it is neither solved nor lost.
const char* const QUIET_LEVEL =
    "Quiet\n"
    "++++++++++++++++++++\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+  S               +\n"
    "+0                0+\n"
    "++++++++++++++++++++\n"
    "CRYSTALS 2\n";

GameSetup inQuietLevel() {
  GameSetup setup;
  setup.files.push_back({"quiet.dat", QUIET_LEVEL});
  setup.args = {"--level", "quiet.dat"};
  return setup;
}

TEST(Shell, CtrlSSavesAndTheWaitKeepsTheClockStill) {
  // 200 ms of the script never reach the game clock.
  GameRun run = runGame(
      "at 100 press lctrl\nat 100 press s\nat 120 release s\nat 120 release lctrl\n"
      "at 1000 state s.state\n",
      inQuietLevel());
  EXPECT_EQ(ticksOf(run.file("s.state")), 800);
  EXPECT_TRUE(run.exists("data/save.dat"));
}

TEST(Shell, BothCtrlKeysShareOneState) {
  // Right Ctrl alone counts as Ctrl.
  GameRun right = runGame(
      "at 100 press rctrl\nat 100 press s\nat 120 release s\nat 120 release rctrl\n"
      "at 1000 state s.state\n",
      inQuietLevel());
  EXPECT_EQ(ticksOf(right.file("s.state")), 800);
  // Releasing right Ctrl clears the state although left Ctrl is still down.
  GameRun released = runGame(
      "at 100 press lctrl\nat 140 press rctrl\nat 180 release rctrl\n"
      "at 220 press s\nat 300 release s\nat 400 release lctrl\nat 1000 state s.state\n",
      inQuietLevel());
  EXPECT_EQ(ticksOf(released.file("s.state")), 1000);
  EXPECT_FALSE(released.exists("data/save.dat"));
}

TEST(Shell, KeypadVolumeStepsPerPassAndStopsAtTheLimits) {
  GameRun up = runGame("at 100 press kp_plus\nat 400 release kp_plus\nat 500 quit\n",
                       withConfig("VOLUME 95\n"));
  EXPECT_TRUE(contains(up.file("game.cfg"), "VOLUME 100\n"));
  GameRun down = runGame("at 100 press kp_minus\nat 400 release kp_minus\nat 500 quit\n",
                         withConfig("VOLUME 3\n"));
  EXPECT_TRUE(contains(down.file("game.cfg"), "VOLUME 0\n"));
  GameRun steps = runGame("at 100 press kp_plus\nat 200 release kp_plus\nat 500 quit\n",
                          withConfig("VOLUME 10\n"));
  EXPECT_TRUE(contains(steps.file("game.cfg"), "VOLUME 15\n"));  // one step in each of 5 passes
}

TEST(Shell, AltEnterTogglesOncePerReturnPress) {
  // Held together, the keys toggle once; a new Return press with Alt still held toggles again.
  // (Script times are platform time: the toggle's wait moves them on by 500 ms.)
  GameRun twice = runGame(
      "at 100 press lalt\nat 100 press return\nat 300 release return\n"
      "at 1000 press return\nat 1100 release return\nat 1200 release lalt\nat 1500 quit\n");
  EXPECT_EQ(count(twice.stdoutText, "Set 800x600 at"), 3);
  EXPECT_TRUE(contains(twice.file("game.cfg"), "FULLSCREEN 0\n"));
  GameRun once = runGame("at 100 press ralt\nat 100 press return\nat 300 release return\nat 600 quit\n");
  EXPECT_EQ(count(once.stdoutText, "Set 800x600 at"), 2);
  EXPECT_TRUE(contains(once.file("game.cfg"), "FULLSCREEN 1\n"));
  // The toggle's 500 ms wait does not reach the game clock.
  GameRun clock = runGame("at 100 press lalt\nat 100 tap return\nat 1000 state s.state\n");
  EXPECT_EQ(ticksOf(clock.file("s.state")), 500);
}

TEST(Shell, MalformedScriptStopsBeforeStartUp) {
  GameRun run = runGame("at 100 press nosuchkey\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(run.exists("stdout.txt"));
  EXPECT_FALSE(run.exists("game.cfg"));
}

}  // namespace
