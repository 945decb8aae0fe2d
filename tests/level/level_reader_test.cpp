// Reading level files: grid characters, keywords, the MONSTERS block,
// graphic sets and goal counters.
#include <cstdlib>
#include <cstring>

#include "level/level.h"
#include "level/level_list.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "tests/level/level_fixture.h"

// Row 0 has one of each object character, among them a letter with no special meaning ('A') and
// the byte 200, which both become solid objects typed by their own code. Row 1 holds the start,
// five monster letters and two markers, and row 2 has a NUL byte between two letters. The Player
// must exist before loading so that 'S' has something to place.
TEST_F(LevelTest, GridCharactersGiveTheirObjects) {
  g_player = new Player();
  std::string row0 = "#%&()*+-/@NXZ0Ae";
  row0 += static_cast<char>(200);
  row0 += "9";
  // The length 3 keeps the NUL byte; a plain literal would end the row at it.
  ASSERT_EQ(0, load(levelText("Grid", {row0, "S m n<>o p q", std::string("a\0b", 3)}, "CRYSTALS 2\n")));

  const struct {
    int col;
    int type;
    int kind;
  } expected[] = {
      {0, TYPE_BREAKABLE_WALL, KIND_SOLID},
      {1, TYPE_SPRING, KIND_SOLID},
      {2, TYPE_FLIP_SWITCH, KIND_SOLID},
      {3, CELL_LOG_LEFT, KIND_SOLID},
      {4, CELL_LOG_RIGHT, KIND_SOLID},
      {5, TYPE_ROCK, KIND_ROUND},
      {6, CELL_STEEL, KIND_SOLID},
      {7, CELL_SOFT_PEAT, KIND_SOFT},
      {8, CELL_MARBLE, KIND_SOLID},
      {9, TYPE_BREAKER, KIND_HEAVY},
      {10, TYPE_BALL, KIND_ROUND},
      {11, CELL_GRATE, KIND_SOLID},
      {12, CELL_ZIGZAG, KIND_SOLID},
      {13, CELL_CRYSTAL_0, KIND_CRYSTAL},
      {14, 'A', KIND_SOLID},
      {15, CELL_MOOR_BLOCK, KIND_SOLID},
      {16, 200, KIND_SOLID},
      {17, CELL_CRYSTAL_9, KIND_CRYSTAL},
  };
  Level* level = g_currentLevel;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.col);
    GameObject* object = level->objectAt(e.col, 0);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(e.type, object->type);
    EXPECT_EQ(e.kind, object->kind);
    // The byte is kept in gridChar as unsigned, so 200 stays 200 rather than turning negative.
    EXPECT_EQ(static_cast<unsigned char>(row0[e.col]), object->gridChar);
    // Row 0 cells sit at index col, and each placed object marks its cell as claimed.
    EXPECT_EQ(1, level->cells[e.col].claimed);
  }
  // Row 1: the start, monsters and markers leave empty cells.
  for (int col = 0; col < GRID_COLS; col++) {
    EXPECT_EQ(nullptr, level->objectAt(col, 1)) << col;
    EXPECT_EQ(0, level->cells[col + GRID_COLS].claimed) << col;
  }
  // The player takes the start cell: column 0, row 1, pixel y 40.
  EXPECT_EQ(0, g_player->col);
  EXPECT_EQ(1, g_player->row);
  EXPECT_EQ(40, g_player->y);
  // In "S m n<>o p q" the monsters run from m at column 2 to q at column 11; m gives variant 1, q
  // variant 5, and x is the column times TILE_SIZE.
  ASSERT_EQ(5, g_monsters->count);
  EXPECT_EQ(2, g_monsters->monsters[0].col);
  EXPECT_EQ(1, g_monsters->monsters[0].variant);
  EXPECT_EQ(5, g_monsters->monsters[4].variant);
  EXPECT_EQ(11 * TILE_SIZE, g_monsters->monsters[4].x);
  // A NUL byte is an empty cell.
  EXPECT_EQ(97, level->typeAt(0, 2));
  EXPECT_EQ(nullptr, level->objectAt(1, 2));
  EXPECT_EQ(98, level->typeAt(2, 2));
}

// With no Player created, 'S' places nothing; a level without crystals counts its goals as met.
TEST_F(LevelTest, StartCharacterWithoutPlayerLeavesAnEmptyCell) {
  ASSERT_EQ(0, load(levelText("Hub", {"S"}, "CRYSTALS 0\n")));
  EXPECT_EQ(nullptr, g_currentLevel->objectAt(0, 0));
  EXPECT_EQ(1, g_currentLevel->goalsMet());
}

// Rows "3 3" and "  3 7" hold three crystals of digit 3 and one of digit 7; goalTypes[i] is the
// character code of digit i, and goalRemaining counts the crystals of each.
TEST_F(LevelTest, GoalCountersCountTheCrystalsOfTheGrid) {
  ASSERT_EQ(0, load(levelText("Goals", {"3 3", "", "  3 7"}, "GOTCRYSTALS 4\nCRYSTALS 4\n")));
  Level* level = g_currentLevel;
  for (int i = 0; i < GOAL_TYPES; i++) {
    EXPECT_EQ(48 + i, level->goalTypes[i]);
    EXPECT_EQ(i == 3 ? 3 : i == 7 ? 1 : 0, level->goalRemaining[i]) << i;
  }
  EXPECT_EQ(0, level->goalsMet());
  EXPECT_EQ(4, g_crystals);  // reset by loading, then set by GOTCRYSTALS
  EXPECT_EQ(4, level->declaredCrystals);
}

// Each keyword once, with CRYSTALS ending the header so the LEVEL 99 after it stays unread. Row 4
// puts a teleporter at (3, 4) for the first TELEPORT line. Music is switched off first so that
// BACKGROUNDMUSIC only records its sample.
TEST_F(LevelTest, EveryKeywordSetsItsField) {
  g_musicOn = 0;
  std::string keywords =
      "TELEPORT 3 4 10 2\n"
      "TELEPORT 5 5 1 1\n"  // an empty cell: no effect
      "DEMO\n"
      "MUSIC song.mid\n"
      "BACKGROUNDMUSIC 5\n"
      "DECO 2 3 100 0\n"
      "DECOXY 17 19 101 1\n"
      "LEVEL 7\n"
      "SCENARIO 3\n"
      "GOTCRYSTALS 12\n"
      "GRAPHIC 1\n"
      "HELP Push the rocks\n"
      "HELP\n"
      "HELPICON 48\n"
      "FLOATING 1\n"
      "STARTSOUND 0\n"
      "just a comment line\n"
      "levels are fun DEMO\n"
      "CRYSTALS 6\n"
      "LEVEL 99\n";
  ASSERT_EQ(0, load(levelText("All keywords", {"", "", "", "", "   P"}, keywords)));
  Level* level = g_currentLevel;
  EXPECT_STREQ("All keywords\n", level->name);
  GameObject* teleporter = level->objectAt(3, 4);
  ASSERT_NE(nullptr, teleporter);
  EXPECT_EQ(10, teleporter->teleportCol);
  EXPECT_EQ(2, teleporter->teleportRow);
  EXPECT_EQ(1, level->demo);
  EXPECT_STREQ("song.mid", level->musicFile);
  EXPECT_EQ(1, level->hasMusic);
  EXPECT_EQ(5, level->ambientSample);
  EXPECT_EQ(0, level->ambientSource);  // music is off: nothing started
  ASSERT_EQ(2, level->decorationCount);
  // DECO gives a cell scaled by 40 (column 2 gives x 80, row 3 gives y 120), while DECOXY gives
  // pixels as they stand.
  EXPECT_EQ(80, level->decorations[0].x);
  EXPECT_EQ(120, level->decorations[0].y);
  EXPECT_EQ(100, level->decorations[0].cell);
  EXPECT_EQ(0, level->decorations[0].layer);
  EXPECT_EQ(17, level->decorations[1].x);
  EXPECT_EQ(19, level->decorations[1].y);
  EXPECT_EQ(1, level->decorations[1].layer);
  EXPECT_EQ(7, g_levelIndex);  // the LEVEL line after CRYSTALS is never read
  EXPECT_EQ(3, g_scenario);
  EXPECT_EQ(12, g_crystals);
  EXPECT_EQ(1, level->graphicSet);
  // An empty HELP line still adds an entry, and HELPICON adds a third entry of its own with empty
  // text and icon 48.
  ASSERT_EQ(3, level->helpCount);
  EXPECT_STREQ("Push the rocks\n", level->helpLines[0].text);
  EXPECT_EQ(0, level->helpLines[0].icon);
  EXPECT_STREQ("", level->helpLines[1].text);
  EXPECT_STREQ("", level->helpLines[2].text);
  EXPECT_EQ(48, level->helpLines[2].icon);
  EXPECT_EQ(1, level->floating);
  EXPECT_EQ(0, level->startSound);
  EXPECT_EQ(6, level->declaredCrystals);
  // No tick has run yet, so the step clock is still unset.
  EXPECT_EQ(-1, level->nextStepTime);
}

// With no optional keywords a load leaves every field at its reset value and an effects list with
// nothing after its head.
TEST_F(LevelTest, FreshLoadHasTheResetValues) {
  ASSERT_EQ(0, load(levelText("Plain", {}, "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  EXPECT_EQ(0, level->demo);
  EXPECT_EQ(0, level->hasMusic);
  EXPECT_STREQ("", level->musicFile);
  EXPECT_EQ(DEFAULT_START_SOUND, level->startSound);
  EXPECT_EQ(0, level->decorationCount);
  EXPECT_EQ(0, level->helpCount);
  EXPECT_EQ(0, level->graphicSet);
  EXPECT_EQ(0, level->floating);
  EXPECT_EQ(1, level->goalsMet());
  ASSERT_NE(nullptr, g_effects);
  EXPECT_EQ(nullptr, g_effects->next);
}

// A file that cannot be opened returns 1 and prints a message, and g_monsters still points at the
// list that was there before.
TEST_F(LevelTest, MissingFileLeavesAnEmptyLevelAndTheMonsterList) {
  MonsterList* previous = new MonsterList();
  g_monsters = previous;
  testing::internal::CaptureStdout();
  EXPECT_EQ(1, g_currentLevel->load((dir + "/nothing.dat").c_str()));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, out.find("I cannot read level file " + dir + "/nothing.dat\n"));
  EXPECT_EQ(previous, g_monsters);
  EXPECT_EQ(1, g_currentLevel->goalsMet());
  EXPECT_STREQ("", g_currentLevel->name);
}

// The block's two records replace the monsters of grid letters m, n and o; the second record comes
// back not alive, and slot 2, once held by o, is cleared.
TEST_F(LevelTest, MonstersBlockReplacesTheGridMonsters) {
  std::string block = "MONSTERS 2\n" + monsterRecord(60, 120, 2, 3, 2, 0, 3, 1, 2, 0) +
                      monsterRecord(200, 40, 5, 1, 0, 0, 1, 0, 0, 0) + "\nLEVEL 4\nCRYSTALS 0\n";
  ASSERT_EQ(0, load(levelText("Monsters", {"m  n  o"}, block)));
  ASSERT_EQ(2, g_monsters->count);
  const Monster& m = g_monsters->monsters[0];
  EXPECT_EQ(60, m.x);
  EXPECT_EQ(120, m.y);
  EXPECT_EQ(2, m.dx);
  EXPECT_EQ(3, m.variant);
  EXPECT_EQ(1, m.alive);
  EXPECT_EQ(0, g_monsters->monsters[1].alive);
  EXPECT_EQ(0, g_monsters->monsters[2].alive);
  EXPECT_EQ(4, g_levelIndex);  // reading goes on after the block's line end
}

// Each row gives the types of grid letters e, d, h, v and y under one set. Set 1 adds 150 to set
// 0's types (101 to 251) and set 2 adds 172 (101 to 273), while d stays 100; set 3 gives set 0's
// types.
TEST_F(LevelTest, GraphicSetsReplaceThirteenTypes) {
  const struct {
    const char* line;
    int e, d, h, v, y;
  } cases[] = {
      {"GRAPHIC 0\n", 101, 100, 104, 118, 121},
      {"GRAPHIC 1\n", 251, 100, 254, 268, 271},
      {"GRAPHIC 2\n", 273, 100, 276, 290, 293},
      {"GRAPHIC 3\n", 101, 100, 104, 118, 121},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Each set loads into an emptied level so the previous case leaves nothing behind.
    freshLevel();
    ASSERT_EQ(0, load(levelText("Sets", {"edhvy"}, std::string(c.line) + "CRYSTALS 0\n")));
    Level* level = g_currentLevel;
    EXPECT_EQ(c.e, level->typeAt(0, 0));
    EXPECT_EQ(c.d, level->typeAt(1, 0));
    EXPECT_EQ(c.h, level->typeAt(2, 0));
    EXPECT_EQ(c.v, level->typeAt(3, 0));
    EXPECT_EQ(c.y, level->typeAt(4, 0));
    EXPECT_EQ('e', level->objectAt(0, 0)->gridChar);
  }
}

// Reseeding with 7 and drawing two values first predicts the set each of the next two loads picks,
// one rand() % 3 per load.
TEST_F(LevelTest, RandomGraphicDrawsFromTheSeededGenerator) {
  srand(7);
  int first = rand() % 3;
  int second = rand() % 3;
  srand(7);
  ASSERT_EQ(0, load(levelText("Random", {}, "RANDOM_GRAPHIC 3\nCRYSTALS 0\n")));
  EXPECT_EQ(first, g_currentLevel->graphicSet);
  freshLevel();
  ASSERT_EQ(0, load(levelText("Random", {}, "RANDOM_GRAPHIC 3\nCRYSTALS 0\n")));
  EXPECT_EQ(second, g_currentLevel->graphicSet);
  // A set count below 1 is ignored.
  freshLevel();
  // Zero and negative counts leave the set from GRAPHIC 2 in place.
  ASSERT_EQ(0, load(levelText("Random", {}, "GRAPHIC 2\nRANDOM_GRAPHIC 0\nRANDOM_GRAPHIC -4\nCRYSTALS 0\n")));
  EXPECT_EQ(2, g_currentLevel->graphicSet);
}

// More DECO and HELP lines than the tables hold: the counts stop at their limits and the entries
// kept retain their order, decoration 30 holding cell 30.
TEST_F(LevelTest, TablesKeepTheirLimits) {
  std::string keywords;
  for (int i = 0; i < 32; i++) keywords += "DECO 1 1 " + std::to_string(i) + " 0\n";
  for (int i = 0; i < 30; i++) keywords += "HELP line " + std::to_string(i) + "\n";
  ASSERT_EQ(0, load(levelText("Limits", {}, keywords + "CRYSTALS 0\n")));
  EXPECT_EQ(MAX_DECORATIONS, g_currentLevel->decorationCount);
  EXPECT_EQ(30, g_currentLevel->decorations[30].cell);
  EXPECT_EQ(MAX_HELP_LINES, g_currentLevel->helpCount);
  EXPECT_STREQ("line 23\n", g_currentLevel->helpLines[23].text);
}

// A 120-character name is cut to 78 characters plus its line end, and a 70-character help text to
// 58 plus its line end.
TEST_F(LevelTest, LongTextsAreCutToFitWithTheirLineEnd) {
  std::string longName(120, 'N');
  std::string longHelp = "HELP " + std::string(70, 'h') + "\n";
  ASSERT_EQ(0, load(levelText(longName, {"*"}, longHelp + "CRYSTALS 3\n")));
  Level* level = g_currentLevel;
  EXPECT_EQ(std::string(78, 'N') + "\n", level->name);
  EXPECT_EQ(TYPE_ROCK, level->typeAt(0, 0));  // the grid starts on the next line
  ASSERT_EQ(1, level->helpCount);
  EXPECT_EQ(std::string(58, 'h') + "\n", level->helpLines[0].text);
  EXPECT_EQ(3, level->declaredCrystals);
}
