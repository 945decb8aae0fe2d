// The player's progress through the real game: a solved level is marked in
// its list the moment it is solved, a saved game finds the level it was
// saved in after its list changed, and a level started with --level is its
// own list (restarted and played again, never marked, never written).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "level/level_list.h"
#include "tests/menu/flow_script.h"
#include "tests/support/game_runner.h"

namespace {

const char* const FIRST = "FIRST STEPS\n";
const char* const SECOND = "TWO BY TWO\n";

int menuOf(const std::string& state) {
  size_t at = state.rfind("\nMENU ");
  return at == std::string::npos ? -1 : atoi(state.c_str() + at + 6);
}

std::string levelName(const std::string& state) { return state.substr(0, state.find('\n') + 1); }

// Main menu → new game → easy pack → level selection → the level at the cursor.
FlowScript intoLevelAtCursor() {
  FlowScript s;
  s.tap("return").tap("return").tap("return");
  return s;
}

// F10 on the screen that says the level is solved: the mark is already written.
TEST(Progress, ASolvedLevelIsMarkedAtOnceEvenWhenThePlayerQuitsOnItsScreen) {
  struct Case {
    const char* what;
    int firstCheck;  // the first level solved before: the cursor starts on the last
    int screen;      // end of level, or end of the pack
  };
  const Case cases[] = {{"the first level", 0, 8}, {"the last level", completionCheck(FIRST), 9}};
  for (const Case& c : cases) {
    FlowScript s = intoLevelAtCursor();
    if (c.firstCheck == 0) s.tap("return");  // the first level's hint page
    s.solveLevel().state("solved.state").tap("f10");
    GameSetup setup;
    setup.files = twoLevelPack(c.firstCheck, 0);
    GameRun run = runGame(s.text(), setup);
    EXPECT_EQ(menuOf(run.file("solved.state")), c.screen) << c.what;
    EXPECT_EQ(run.file("data/levels_easy.txt"),
              twoLevelList(completionCheck(FIRST), c.firstCheck ? completionCheck(SECOND) : 0))
        << c.what;
  }
}

// A saved game of FIRST STEPS, saved when it was the pack's first level under the title `title`.
std::string savedGame(const std::string& title) {
  std::string level = FIRST_STEPS_LEVEL;
  level.replace(0, level.find('\n'), title);
  return level.insert(level.rfind("CRYSTALS"), "SCENARIO 1\nLEVEL 0\nGOTCRYSTALS 0\n");
}

// The pack since reworked: FIRST STEPS moved behind TWO BY TWO.
std::string reworkedList() {
  return "0 data/level/test/two_by_two.dat 0\n0 data/level/test/first_steps.dat 0\nEND\n";
}

TEST(Progress, ASavedGameFindsItsLevelAfterThePackChanged) {
  struct Case {
    const char* what;
    std::string title;  // the level's title when the game was saved
    std::string renames;
  };
  const Case cases[] = {
      {"moved", "FIRST STEPS", ""},
      {"moved and renamed", "FIRST FOOTING",
       "# old path, new path, old title\ndata/level/test/footing.dat data/level/test/first_steps.dat FIRST "
       "FOOTING\n"},
  };
  for (const Case& c : cases) {
    GameSetup setup;
    setup.allLoose = true;  // the renames file loose, not the shipped one
    setup.files = twoLevelPack();
    setup.files.push_back({"data/levels_easy.txt", reworkedList()});
    setup.files.push_back({"data/save.dat", savedGame(c.title)});
    setup.files.push_back({"data/levelpacks/renames.txt", c.renames});
    FlowScript s;
    s.tap("down").tap("return").state("loaded.state");                      // CONTINUE
    s.tap("escape").tap("down", 3).tap("return").state("restarted.state");  // RESTART LEVEL
    s.tap("return").solveLevel().state("solved.state");
    GameRun run = runGame(s.text(), setup);
    EXPECT_EQ(menuOf(run.file("loaded.state")), 0) << c.what;
    EXPECT_EQ(levelName(run.file("restarted.state")), FIRST) << c.what;
    // Solved, the level marks its own line: the pack's last.
    EXPECT_EQ(menuOf(run.file("solved.state")), 9) << c.what;
    EXPECT_EQ(run.file("data/levels_easy.txt"), "0 data/level/test/two_by_two.dat 0\n" +
                                                    std::to_string(completionCheck(FIRST)) +
                                                    " data/level/test/first_steps.dat 0\nEND\n")
        << c.what;
  }
}

// A saved game of a level that left the pack (replaced by a new one) has no
// entry: solving it marks no other level.
TEST(Progress, ASavedGameOfALevelThatLeftThePackMarksNothing) {
  GameSetup setup;
  setup.files = twoLevelPack();
  setup.files.push_back({"data/save.dat", savedGame("FIRST FOOTHOLD")});
  FlowScript s;
  s.tap("down").tap("return").solveLevel().state("solved.state");
  GameRun run = runGame(s.text(), setup);
  EXPECT_EQ(menuOf(run.file("solved.state")), 8);
  EXPECT_EQ(run.file("data/levels_easy.txt"), twoLevelList(0, 0));
}

GameSetup startedWithLevel() {
  GameSetup setup;
  setup.files = {{"two.dat", TWO_BY_TWO_LEVEL}};
  setup.args = {"--level", "two.dat"};
  return setup;
}

TEST(Progress, ALevelStartedDirectlyRestartsAndPlaysAgainWithoutAList) {
  FlowScript s;
  s.hold("right", 390).state("walked.state");
  s.tap("escape").tap("down", 3).tap("return").state("restarted.state");    // RESTART LEVEL
  s.solveLevel().state("solved.state").tap("return").state("again.state");  // PLAY AGAIN
  GameRun run = runGame(s.text(), startedWithLevel());
  std::string restarted = run.file("restarted.state");
  EXPECT_EQ(menuOf(restarted), 0);
  EXPECT_EQ(levelName(restarted), SECOND);
  EXPECT_NE(restarted.find("\nPLAYER 160 400 4 10 0\n"), std::string::npos);  // back on its start
  EXPECT_EQ(menuOf(run.file("solved.state")), 9);
  EXPECT_EQ(menuOf(run.file("again.state")), 0);
  EXPECT_EQ(levelName(run.file("again.state")), SECOND);
  EXPECT_EQ(run.stdoutText.find("ERROR"), std::string::npos) << run.stdoutText;
  EXPECT_EQ(run.file("data/levels_easy.txt"), readWholeFile(runtimeDir() + "/data/levels_easy.txt"));
}

// --level with a file the game cannot read: said on the terminal, and the game does not start.
TEST(Progress, ALevelFileThatCannotBeReadStopsTheStart) {
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {{"nosuch.dat", "No such file or directory"},
                        {"/dev/zero", "not a regular file"},
                        {"pipe.dat", "not a regular file"},
                        {"data", "Is a directory"}};
  for (const Case& c : cases) {
    GameSetup setup;
    setup.args = {"--level", c.path};
    setup.beforeStart = [] { mkfifo("pipe.dat", 0644); };
    setup.timeLimitSeconds = 60;
    GameRun run = runGame("at 2000 quit\n", setup);
    EXPECT_EQ(run.exitCode, 1) << c.path;
    EXPECT_NE(run.terminalText.find("brindlemoor: I cannot read the level file " + std::string(c.path) +
                                    ": " + c.reason + "\n"),
              std::string::npos)
        << c.path << ": " << run.terminalText;
    EXPECT_EQ(run.stdoutText.find("VIDEO_DRIVER"), std::string::npos) << c.path << ": no window opens";
  }
}

}  // namespace
