// Frame pacing: scripted runs never sleep; on the real clock frames are
// held to the limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/game_runner.h"

namespace {

struct Pacing {
  int frames = -1;
  int slept = -1;
};

// The "Frame pacing: F frames, S slept" line of a run's standard output.
Pacing pacingOf(const std::string& out) {
  Pacing p;
  size_t at = out.find("Frame pacing: ");
  if (at != std::string::npos)
    sscanf(out.c_str() + at, "Frame pacing: %d frames, %d slept", &p.frames, &p.slept);
  return p;
}

TEST(Pacing, ScriptedRunsNeverSleep) {
  GameSetup setup;
  setup.env.push_back("BRINDLEMOOR_MAX_FPS=10");  // would be a 100 ms slot on the real clock
  GameRun run = runGame("at 2000 quit\n", setup);
  EXPECT_NE(run.stdoutText.find("Frame limit: none (scripted run)\n"), std::string::npos);
  Pacing p = pacingOf(run.stdoutText);
  EXPECT_GE(p.frames, 2000 / 20);  // a pass for every 20 ms of virtual time
  EXPECT_EQ(p.slept, 0);
}

// A short run on the real clock, ended by SIGTERM: at most one frame a slot.
TEST(Pacing, RealClockRunIsHeldToTheLimit) {
  const int maxFps = 10;
  const int seconds = 3;
  std::string game = makeTempDir("pacing");
  linkRuntime(game);
  std::string command = "cd '" + game +
                        "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=none "
                        "BRINDLEMOOR_MAX_FPS=" +
                        std::to_string(maxFps) + " timeout --preserve-status -s TERM " +
                        std::to_string(seconds) + " ./brindlemoor";
  EXPECT_EQ(system(command.c_str()), 0);  // the signal is an orderly quit
  std::string out = readWholeFile(game + "/stdout.txt");
  EXPECT_NE(out.find("Frame limit: 10 per second\n"), std::string::npos);
  Pacing p = pacingOf(out);
  EXPECT_GT(p.frames, 0) << out;
  // Without the limit: hundreds a second. The bound leaves room for the
  // passes of start-up and shutdown, so a busy machine cannot fail it.
  EXPECT_LE(p.frames, 2 * maxFps * seconds);
  EXPECT_GT(p.slept, 0);
}

}  // namespace
