// Broken level files load without crashing or reading out of bounds (the
// tests run under the sanitizers), keep what makes sense, and what they leave
// saves and loads back stably.
#include <random>

#include "level/level.h"
#include "level/level_list.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "tests/level/level_fixture.h"

namespace {

// The bytes come from the low 8 bits of a seeded mt19937, so the same seed always yields the same
// file and any failure can be reproduced.
std::string garbage(unsigned seed, size_t size) {
  std::mt19937 generator(seed);
  std::string bytes;
  for (size_t i = 0; i < size; i++) bytes += static_cast<char>(generator() & 0xff);
  return bytes;
}

// This is a full 15-row grid with no keyword lines. Its first 40 characters end partway through
// row 1, just past the '#'.
const std::string GRID = levelText("Broken", {"*0", "#"}, "");

}  // namespace

// Each broken file loads, and its level then saves, loads and saves again to
// the same bytes.
TEST_F(LevelTest, BrokenFilesLoadAndSaveStably) {
  g_player = new Player();
  const struct {
    const char* label;
    std::string contents;
  } cases[] = {
      {"empty file", ""},
      {"name only, no line end", "Name"},
      {"cut in the grid", GRID.substr(0, 40)},
      {"no keywords", GRID},
      {"cut in a keyword line", GRID + "DECO 1 2"},
      {"short grid rows", "Short\n*\n0\n\n#\nCRYSTALS 1\n"},
      {"overlong grid rows",
       "Wide\n" + std::string(300, '*') + "\n" + std::string(15, '\n') + "CRYSTALS 2\n"},
      {"overlong keyword line", GRID + "HELP " + std::string(200, 'x') + "CRYSTALS 9\nCRYSTALS 4\n"},
      {"empty and blank keyword lines", GRID + "\n   \n\t\nLEVEL 3\n\nCRYSTALS 1\n"},
      {"numbers that do not parse",
       GRID + "LEVEL x\nDECO 1 2\nDECO 99999999999 1 2 3\nDECO 60000000 1 2 0\nTELEPORT 0 0\n"
              "GRAPHIC\nFLOATING 1e\nHELPICON -\nCRYSTALS many\n"},
      {"MONSTERS count 40", GRID + "MONSTERS 40\n" + std::string(40 * 40, '\x07') + "\nCRYSTALS 0\n"},
      {"MONSTERS count -1", GRID + "MONSTERS -1\n\nCRYSTALS 0\n"},
      {"MONSTERS cut short", GRID + "MONSTERS 3\n" + monsterRecord(40, 40, 1, 1, 0, 0, 1, 1, 0, 0) + "xyz"},
      {"MONSTERS with broken records",
       GRID + "MONSTERS 2\n" + monsterRecord(7, -9, 900, -3, 5, 5, 77, 1, 3, 3) +
           monsterRecord(1 << 30, 0, 0, 0, 2, 0, 1, 1, 0, 0) + "\nCRYSTALS 0\n"},
      {"teleport targets off the grid", levelText("T", {"P"}, "TELEPORT 0 0 -5 300\nCRYSTALS 0\n")},
      {"binary garbage 1", garbage(1, 4096)},
      {"binary garbage 2", "Name\n" + garbage(2, 2000)},
      {"binary garbage after the grid", GRID + garbage(3, 3000)},
  };
  // Each case loads into a fresh level and saves. Then the saved file is loaded into another fresh
  // level and saved again, and the two saves must match. Captured stdout hides load messages.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    freshLevel();
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, load(c.contents));
    std::string first = save("first.dat");
    freshLevel();
    // The load goes straight to first.dat by path, because the fixture's load() would overwrite
    // level.dat instead.
    EXPECT_EQ(0, g_currentLevel->load((dir + "/first.dat").c_str()));
    std::string second = save("second.dat");
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
  }
}

TEST_F(LevelTest, FileCutInTheGridKeepsTheCellsRead) {
  testing::internal::CaptureStdout();
  // The file stops right after the '#' of row 1. The cells before the cut are kept, and
  // declaredCrystals stays 0 because no keyword line is ever reached.
  ASSERT_EQ(0, load(GRID.substr(0, GRID.find('#') + 1)));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, out.find("ends early"));
  EXPECT_EQ(TYPE_ROCK, g_currentLevel->typeAt(0, 0));
  EXPECT_EQ(1, g_currentLevel->goalRemaining[0]);
  EXPECT_EQ(83, g_currentLevel->typeAt(0, 1));
  EXPECT_EQ(0, g_currentLevel->declaredCrystals);
}

TEST_F(LevelTest, OverlongLinesAreCutAndTheirRestSkipped) {
  // Only the first 20 '*' of row 0 are kept and the rest of that line is skipped, so "0" starts
  // row 1. "LEVEL 5" plus 100 blanks is cut before "CRYSTALS 9", which is skipped, so the later
  // CRYSTALS 4 is what sets the count.
  ASSERT_EQ(0, load("Wide\n" + std::string(100, '*') + "\n0" + std::string(15, '\n') + "LEVEL 5" +
                    std::string(100, ' ') + "CRYSTALS 9\nCRYSTALS 4\n"));
  EXPECT_EQ(TYPE_ROCK, g_currentLevel->typeAt(19, 0));
  EXPECT_EQ(48, g_currentLevel->typeAt(0, 1));  // the rest of row 0 was skipped
  EXPECT_EQ(5, g_levelIndex);
  EXPECT_EQ(4, g_currentLevel->declaredCrystals);
}

TEST_F(LevelTest, RefusedMonstersBlockKeepsTheGridMonsters) {
  testing::internal::CaptureStdout();
  // MONSTERS 40 is followed by no records and is refused. The monster from the 'm' cell stays, and
  // reading goes on to LEVEL 2.
  ASSERT_EQ(0, load(levelText("M", {"m"}, "MONSTERS 40\nLEVEL 2\nCRYSTALS 0\n")));
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(1, g_monsters->count);
  EXPECT_EQ(1, g_monsters->monsters[0].alive);
  EXPECT_EQ(2, g_levelIndex);
}

TEST_F(LevelTest, NumbersThatDoNotParseLeaveTheirFieldsAlone) {
  // LEVEL x keeps the earlier 6. "DECO 1 2" has too few numbers and the other DECO has one that
  // overflows, so neither adds a decoration. FLOATING and CRYSTALS without a number keep their 0.
  ASSERT_EQ(0, load(levelText("N", {},
                              "LEVEL 6\nLEVEL x\nDECO 1 2\nDECO 99999999999 1 2 3\n"
                              "FLOATING\nCRYSTALS\n")));
  EXPECT_EQ(6, g_levelIndex);
  EXPECT_EQ(0, g_currentLevel->decorationCount);
  EXPECT_EQ(0, g_currentLevel->floating);
  EXPECT_EQ(0, g_currentLevel->declaredCrystals);
}
