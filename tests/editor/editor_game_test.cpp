// The editor through the real game and its script seam: drawing, saving,
// undo and redo, broken files, and a play-test whose play becomes a
// solution that replays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/game_runner.h"

namespace {

const char* const LEVEL_PATH = "data/level/test/room.dat";

// A small room: the player pushes the left crystal one cell right, onto its twin.
const char* const ROOM =
    "ROOM\n"
    "XXXXXXXXXXXXXXXXXXXX\nX                  X\nX                  X\nX                  X\n"
    "X                  X\nX                  X\nX                  X\nX                  X\n"
    "X                  X\nX                  X\nX                  X\nX                  X\n"
    "X  S0 0            X\nXXXXXXXXXXXXXXXXXXXX\nXXXXXXXXXXXXXXXXXXXX\n"
    "# kept as it is\n"
    "MUSIC music/easy.mid\n"
    "CRYSTALS 2\n";

GameSetup editing(const std::string& contents) {
  GameSetup setup;
  setup.args = {"--edit", LEVEL_PATH};
  if (!contents.empty()) setup.files.push_back({LEVEL_PATH, contents});
  return setup;
}

// Ctrl+S at time t.
std::string saveAt(int t) {
  return "at " + std::to_string(t) + " press lctrl\nat " + std::to_string(t + 20) + " tap s\nat " +
         std::to_string(t + 60) + " release lctrl\n";
}

char cellOf(const std::string& level, int col, int row) {
  size_t at = 0;
  for (int line = 0; line <= row; line++) at = level.find('\n', at) + 1;
  return at + col < level.size() ? level[at + col] : '?';
}

TEST(Editor, AClickPutsAWallAndCtrlSSavesIt) {
  GameRun run = runGame("at 200 mouse 205 205\nat 240 click\n" + saveAt(400) + "at 800 quit\n",
                        editing(ROOM));
  std::string saved = run.file(LEVEL_PATH);
  EXPECT_EQ(cellOf(saved, 5, 5), 'X');
  EXPECT_NE(saved.find("\n# kept as it is\nMUSIC music/easy.mid\nCRYSTALS 2\n"), std::string::npos);
  EXPECT_EQ(run.exitCode, 0);
}

TEST(Editor, NewFileGetsAWallBorder) {
  GameRun run = runGame(saveAt(200) + "at 600 quit\n", editing(""));
  std::string saved = run.file(LEVEL_PATH);
  EXPECT_EQ(saved.substr(0, 31), "NEW LEVEL\nXXXXXXXXXXXXXXXXXXXX\n");
  EXPECT_EQ(cellOf(saved, 0, 7), 'X');
  EXPECT_EQ(cellOf(saved, 10, 7), ' ');
}

TEST(Editor, UndoAndRedoEveryEdit) {
  std::string script =
      "at 200 mouse 205 205\nat 240 click\n"  // wall on (5, 5)
      "at 300 mouse 245 205\nat 340 click\n"  // wall on (6, 5)
      "at 400 press lctrl\nat 420 tap z\nat 480 tap z\nat 540 tap y\nat 600 release lctrl\n" +
      saveAt(700) + "at 1000 quit\n";
  std::string saved = runGame(script, editing(ROOM)).file(LEVEL_PATH);
  EXPECT_EQ(cellOf(saved, 5, 5), 'X');
  EXPECT_EQ(cellOf(saved, 6, 5), ' ');
}

TEST(Editor, ArrowKeysAndEnterPlaceThePickedObject) {
  // The palette (Tab) starts on empty; Right picks the start, Enter takes it;
  // the cursor starts on (1, 1): Right, Down, Enter puts a start on (2, 2).
  std::string script =
      "at 200 tap tab\nat 300 tap right\nat 400 tap return\nat 500 tap right\n"
      "at 600 tap down\nat 700 tap return\n" +
      saveAt(800) + "at 1200 quit\n";
  std::string saved = runGame(script, editing(ROOM)).file(LEVEL_PATH);
  EXPECT_EQ(cellOf(saved, 2, 2), 'S');
}

TEST(Editor, ABrokenFileOpensWithTheCheckersMessages) {
  GameRun run = runGame("at 400 quit\n", editing("BROKEN\nXXXX\n"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.stdoutText.find(std::string(LEVEL_PATH) + ":"), std::string::npos) << run.stdoutText;
  EXPECT_EQ(run.file(LEVEL_PATH), "BROKEN\nXXXX\n");  // nothing is written unasked
}

TEST(Editor, APlayTestThatSolvesTheLevelKeepsAReplayableSolution) {
  std::string script =
      "at 200 tap f5\n"
      "at 400 press right\nat 700 release right\n"
      "at 3000 tap y\n"
      "at 3400 quit\n";
  GameRun run = runGame(script, editing(ROOM));
  std::string solution = run.file("data/solutions/test/room.txt");
  ASSERT_FALSE(solution.empty()) << run.stdoutText;

  // The kept play, replayed with --level as the content checks do.
  GameSetup replay;
  replay.files = {{LEVEL_PATH, ROOM}};
  replay.args = {"--level", LEVEL_PATH};
  std::string last = solution.substr(solution.rfind("\nat ") + 4);
  int end = std::stoi(last) + 3000;
  GameRun played = runGame(solution + "at " + std::to_string(end) + " state end.state\n", replay);
  std::string state = played.file("end.state");
  EXPECT_NE(state.find("\nMENU 9\n"), std::string::npos) << solution;
  EXPECT_NE(state.find(" 0\nMENU"), std::string::npos) << "the player died";
}

// The play of ROOM kept by a play-test: F5, the winning push, then the keep
// question answered; `answer` then answers a second question if one comes.
std::string keepPlayScript(const char* answer) {
  return std::string("at 200 tap f5\nat 400 press right\nat 700 release right\nat 3000 tap y\n") +
         "at 3400 tap " + answer + "\nat 3800 quit\n";
}

// A kept solution lies where the level's path says, below data/solutions/
// for a level below data/level/, else beside the level; it names its level
// on its first line, and a file there that does not is replaced only after a yes.
TEST(Editor, AKeptSolutionGoesWhereTheLevelsPathSaysAndReplacesOnlyItsOwn) {
  struct Case {
    const char* level;
    const char* solution;
    const char* standing;  // what stands at the solution's place before ("" nothing)
    const char* answer;    // to the second question, if one comes
    bool replaced;
  };
  const std::string own = "# level data/level/mine/easy/first_steps.dat\nat 0 tap right\n";
  const Case cases[] = {
      {"data/level/mine/easy/first_steps.dat", "data/solutions/mine/easy/first_steps.txt", "", "n", true},
      {"data/level/mine/easy/first_steps.dat", "data/solutions/mine/easy/first_steps.txt", own.c_str(), "n",
       true},
      {"data/level/mine/easy/first_steps.dat", "data/solutions/mine/easy/first_steps.txt",
       "# a solution of another level\n", "n", false},
      {"data/level/mine/easy/first_steps.dat", "data/solutions/mine/easy/first_steps.txt",
       "# level data/level/easy/first_steps.dat\n", "y", true},
      {"data/levels_easy", "data/levels_easy.solution.txt", "", "n", true},
      {"rooms/room.dat", "rooms/room.solution.txt", "", "n", true},
  };
  for (const Case& c : cases) {
    GameSetup setup;
    setup.args = {"--edit", c.level};
    setup.files = {{c.level, ROOM}};
    if (*c.standing) setup.files.push_back({c.solution, c.standing});
    GameRun run = runGame(keepPlayScript(c.answer), setup);
    std::string solution = run.file(c.solution);
    if (!c.replaced) {
      EXPECT_EQ(solution, c.standing) << c.level;
      continue;
    }
    EXPECT_EQ(solution.substr(0, solution.find('\n') + 1), "# level " + std::string(c.level) + "\n")
        << c.level;
    EXPECT_NE(solution.find("\nat "), std::string::npos) << c.level;
    // Nothing else was written: the shipped solution and the player's progress list.
    EXPECT_EQ(run.file("data/solutions/easy/first_steps.txt"), "") << c.level;
    EXPECT_EQ(run.file("data/levels_easy.txt"), readWholeFile(runtimeDir() + "/data/levels_easy.txt"))
        << c.level;
  }
}

// The preview is read from memory: a link planted where an earlier editor
// wrote its preview file (/tmp/brindlemoor-edit-<pid>.dat) is never followed.
TEST(Editor, ThePreviewWritesNoFileALinkCouldRedirect) {
  GameSetup setup = editing(ROOM);
  setup.beforeStart = [] {
    char here[4096];
    std::string link = "/tmp/brindlemoor-edit-" + std::to_string(getpid()) + ".dat";
    if (!getcwd(here, sizeof here) || symlink((std::string(here) + "/target.txt").c_str(), link.c_str()) != 0)
      return;
    writeWholeFile("planted.txt", link);
  };
  setup.files.push_back({"target.txt", "the player's own file\n"});
  // The click changes the level, so the preview is read again; saved, so that quit is obeyed.
  GameRun run = runGame("at 200 mouse 205 205\nat 240 click\n" + saveAt(400) + "at 800 quit\n", setup);
  ASSERT_TRUE(run.exists("planted.txt"));
  unlink(run.file("planted.txt").c_str());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.file("target.txt"), "the player's own file\n");
}

// Saving: a read-only level stays read-only, a name as long as a folder
// entry allows is saved, and a folder that refuses writing is reported as
// this file's failure (not as the game's settings); a teleporter whose
// target lies far off the grid is drawn without harm.
TEST(Editor, SavingKeepsTheModeTakesLongNamesAndSaysWhatFailed) {
  const std::string longName = "data/level/test/" + std::string(251, 'a') + ".dat";
  GameSetup readOnlyLevel = editing(ROOM);
  readOnlyLevel.beforeStart = [] { chmod(LEVEL_PATH, 0444); };
  GameRun run = runGame("at 200 mouse 205 205\nat 240 click\n" + saveAt(400) + "at 800 quit\n",
                        readOnlyLevel);
  struct stat st;
  ASSERT_EQ(stat((run.dir + "/" + LEVEL_PATH).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(cellOf(run.file(LEVEL_PATH), 5, 5), 'X');

  GameSetup longOne;
  longOne.args = {"--edit", longName};
  longOne.files = {{longName, ROOM}};
  run = runGame("at 200 mouse 205 205\nat 240 click\n" + saveAt(400) + "at 800 quit\n", longOne);
  EXPECT_EQ(cellOf(run.file(longName), 5, 5), 'X') << run.stdoutText;

  GameSetup refusing = editing(ROOM);
  refusing.readOnlyFolders = {"data/level/test"};
  run = runGame("at 200 mouse 205 205\nat 240 click\n" + saveAt(400) + "at 800 quit\n", refusing);
  EXPECT_NE(run.stdoutText.find("ERROR: I cannot write to " + std::string(LEVEL_PATH) +
                                "; the previous file is kept\n"),
            std::string::npos)
      << run.stdoutText;
  EXPECT_EQ(run.stdoutText.find("settings or progress"), std::string::npos) << run.stdoutText;
  EXPECT_EQ(run.file(LEVEL_PATH), ROOM);

  std::string farTeleport = ROOM;
  farTeleport.insert(farTeleport.rfind("CRYSTALS"), "TELEPORT 1 1 99999 -99999\n");
  run = runGame("at 200 mouse 205 205\nat 400 quit\n", editing(farTeleport));
  EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 2000);
}

TEST(Editor, EscLeavesAPlayTestWithTheLevelAsItWas) {
  std::string script = "at 200 tap f5\nat 400 press left\nat 700 release left\nat 1000 tap escape\n" +
                       saveAt(1300) + "at 1700 quit\n";
  GameRun run = runGame(script, editing(ROOM));
  EXPECT_EQ(run.file(LEVEL_PATH), ROOM);  // the walk left no trace on the level
  EXPECT_FALSE(run.exists("data/solutions/test/room.txt"));
}

}  // namespace
