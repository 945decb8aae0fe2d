// Writing the saved game: the grid characters, the teleport and optional
// lines, the MONSTERS block, and writing through a temporary file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "tests/level/level_fixture.h"
#include "tests/support/game_runner.h"

namespace {

// The 15 grid rows of a saved file (the lines after the name).
std::vector<std::string> savedRows(const std::string& saved) {
  // Skips the name line, then takes GRID_COLS characters per row and steps GRID_COLS + 1 to pass
  // each row's line end, so rows must be written full width.
  std::vector<std::string> rows;
  size_t at = saved.find('\n') + 1;
  for (int row = 0; row < GRID_ROWS; row++) {
    rows.push_back(saved.substr(at, GRID_COLS));
    at += GRID_COLS + 1;
  }
  return rows;
}

}  // namespace

// Loads one of each object character and saves: the start 'S' comes back at the player's cell,
// monster letters and markers leave their row blank, and the NUL cell comes back as a space.
TEST_F(LevelTest, SaveAfterLoadWritesTheCharactersRead) {
  g_player = new Player();
  std::string objects = "#%&()*+-/@NXZ0Ae";
  objects += static_cast<char>(200);
  std::vector<std::string> rows = {objects, "  S", "m n o p q < >", std::string("a\0b", 3)};
  ASSERT_EQ(0, load(levelText("Round trip", rows, "GRAPHIC 2\nCRYSTALS 1\n")));
  std::string saved = save();
  EXPECT_EQ(0u, saved.find("Round trip\n"));
  std::vector<std::string> expected = rows;
  expected[2] = std::string(GRID_COLS, ' ');  // monsters travel in the MONSTERS block
  expected[3] = std::string("a b") + std::string(17, ' ');
  std::vector<std::string> got = savedRows(saved);
  for (int row = 0; row < 4; row++) {
    std::string want = expected[row];
    want.resize(GRID_COLS, ' ');
    EXPECT_EQ(want, got[row]) << "row " << row;
  }
  for (int row = 4; row < GRID_ROWS; row++) EXPECT_EQ(std::string(GRID_COLS, ' '), got[row]);
}

// A save loaded back saves to the same bytes, all three MONSTERS records included, one with
// negative values. The teleporter aimed at 0 0 is not written, and the other lines come out in the
// order given.
TEST_F(LevelTest, SaveLoadSaveIsByteIdenticalWithMonsters) {
  g_player = new Player();
  std::string block = "MONSTERS 3\n" + monsterRecord(60, 120, 2, 3, 2, 0, 3, 1, 2, 0) +
                      monsterRecord(200, 40, 5, 1, 0, 0, 1, 0, 0, 0) +
                      monsterRecord(400, 420, 10, 10, 0, -2, 5, 1, 0, -2) + "\n";
  std::string keywords = "TELEPORT 4 6 12 0\nTELEPORT 5 6 0 0\n" + block +
                         "SCENARIO 2\nLEVEL 9\nGOTCRYSTALS 5\nBACKGROUNDMUSIC 3\nFLOATING 1\n"
                         "GRAPHIC 1\nCRYSTALS 8\n";
  ASSERT_EQ(0, load(levelText("Full", {"####", "", "", "", "  0  1", "", "    PP  S"}, keywords)));
  std::string first = save("first.dat");
  freshLevel();
  ASSERT_EQ(0, g_currentLevel->load((dir + "/first.dat").c_str()));
  std::string second = save("second.dat");
  EXPECT_EQ(first, second);

  std::string tail = first.substr(first.find("TELEPORT"));
  std::string expectedTail = "TELEPORT 4 6 12 0\n" + block +
                             "SCENARIO 2\nLEVEL 9\nGOTCRYSTALS 5\nBACKGROUNDMUSIC 3\nFLOATING 1\n"
                             "GRAPHIC 1\nCRYSTALS 8\n";
  EXPECT_EQ(expectedTail, tail);
}

// MUSIC, DECO and HELP lines are not saved, and a level with no monsters writes MONSTERS 0
// followed by an empty line.
TEST_F(LevelTest, PlainLevelWritesNoOptionalLines) {
  ASSERT_EQ(0, load(levelText("Plain", {}, "MUSIC a.mid\nDECO 1 1 5 0\nHELP x\nCRYSTALS 0\n")));
  std::string saved = save();
  std::string tail = saved.substr(saved.find("MONSTERS"));
  EXPECT_EQ("MONSTERS 0\n\nSCENARIO 0\nLEVEL 0\nGOTCRYSTALS 0\nCRYSTALS 0\n", tail);
}

// Objects partway through a change are saved by their state: both spring states as byte 214, a
// crystal with a removal time as a space, and the breaking fragile and cracking shell as bytes of
// their own. The player is written at its current column 7, row 2.
TEST_F(LevelTest, SaveWritesObjectsInPlayByTheirState) {
  g_player = new Player();
  g_player->col = 7;
  g_player->row = 2;
  ASSERT_EQ(0, load(levelText("Play", {"%%%0*"}, "CRYSTALS 1\n")));
  Level* level = g_currentLevel;
  level->objectAt(1, 0)->type = TYPE_SPRING_EXTENDING;
  level->objectAt(2, 0)->type = TYPE_SPRING_RETRACTING;
  level->objectAt(3, 0)->removeAt = 5000;  // a crystal on its way out
  level->placeObject(4, 0, TYPE_FRAGILE_BREAKING);
  level->placeObject(5, 0, TYPE_SHELL_CRACKING);
  std::vector<std::string> rows = savedRows(save());
  std::string row0 = "%";
  row0 += static_cast<char>(214);
  row0 += static_cast<char>(214);
  row0 += " ";
  row0 += static_cast<char>(7);
  row0 += static_cast<char>(14);
  row0.resize(GRID_COLS, ' ');
  EXPECT_EQ(row0, rows[0]);
  EXPECT_EQ("       S            ", rows[2]);

  // Loaded back: springs are compressed, the vanishing crystal is gone.
  freshLevel();
  ASSERT_EQ(0, g_currentLevel->load((dir + "/saved.dat").c_str()));
  EXPECT_EQ(TYPE_SPRING, g_currentLevel->typeAt(1, 0));
  EXPECT_EQ(TYPE_SPRING, g_currentLevel->typeAt(2, 0));
  EXPECT_EQ(nullptr, g_currentLevel->objectAt(3, 0));
  EXPECT_EQ(TYPE_FRAGILE_BREAKING, g_currentLevel->typeAt(4, 0));
  // The vanished crystal no longer counts toward goal 0.
  EXPECT_EQ(0, g_currentLevel->goalRemaining[0]);
}

// A save that fails partway keeps the old file and leaves no temporary file beside it.
TEST_F(LevelTest, FailedSaveKeepsThePreviousFile) {
  ASSERT_EQ(0, load(levelText("Kept", {"*"}, "CRYSTALS 0\n")));
  std::string target = writeFile("save.dat", "previous saved game\n");
  // A full disk: no file may grow past a few bytes.
  testing::internal::CaptureStdout();
  struct rlimit size;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &size), 0);
  // An 8-byte file limit; the hard limit is kept so the old soft limit can be set back after the
  // save.
  struct rlimit full = {8, size.rlim_max};
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
  // process.
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  g_currentLevel->save(target.c_str());
  // Limit and handler go back before anything else writes.
  setrlimit(RLIMIT_FSIZE, &size);
  signal(SIGXFSZ, previous);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, out.find("ERROR: I cannot write to " + target));
  EXPECT_EQ("previous saved game\n", readWholeFile(target));
  EXPECT_EQ(temporaryFilesBeside(target), 0);

  // The next save goes through and leaves no temporary file behind; a
  // missing folder is made.
  std::string inFolder = dir + "/data/save.dat";
  // The data folder does not exist yet; the save creates it.
  g_currentLevel->save(inFolder.c_str());
  EXPECT_EQ(0u, readWholeFile(inFolder).find("Kept\n*"));
  g_currentLevel->save(target.c_str());
  EXPECT_EQ(0u, readWholeFile(target).find("Kept\n*"));
  EXPECT_EQ(temporaryFilesBeside(target), 0);
}
