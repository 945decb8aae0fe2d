// The level checker: a sound level passes; each broken fixture gives its
// message on the right line and, in the grid, on the right cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_check.h"
#include "tests/support/game_runner.h"

namespace {

const int NO_PICTURE = 250;       // a byte whose type has no picture
const int SET1_NO_PICTURE = 251;  // what graphic set 1 makes of 'e' (101)

struct LevelFixture {
  std::string name = "BASE";
  std::vector<std::string> rows = {"++++++++++++++++++++", "+                  +", "+                  +",
                                   "+                  +", "+                  +", "+                  +",
                                   "+                  +", "+                  +", "+                  +",
                                   "+                  +", "+                  +", "+                  +",
                                   "+  S  1   1  0 E   +", "++++++++++++++++++++", "++++++++++++++++++++"};
  std::vector<std::string> keywords = {"MUSIC music/easy.mid", "HELP PUSH A CRYSTAL AGAINST ITS TWIN.",
                                       "HELPICON 48"};
  std::string end = "CRYSTALS 3";

  // An empty end leaves out the last line and its newline, giving a file with no CRYSTALS line.
  std::string text() const {
    std::string t = name + "\n";
    for (const std::string& row : rows) t += row + "\n";
    for (const std::string& line : keywords) t += line + "\n";
    return t + end + (end.empty() ? "" : "\n");
  }
};

class LevelCheck : public testing::Test {
 protected:
  LevelCheckSetup setup;

  void SetUp() override {
    // Every cell type has a picture except types 0, NO_PICTURE and SET1_NO_PICTURE.
    for (bool& picture : setup.cellHasPicture) picture = true;
    setup.cellHasPicture[0] = false;
    setup.cellHasPicture[NO_PICTURE] = false;
    setup.cellHasPicture[SET1_NO_PICTURE] = false;
    // The fixture's MUSIC line is looked up under this root, so the file must exist for the
    // default level to pass.
    setup.musicRoot = makeTempDir("levelcheck");
    writeWholeFile(setup.musicRoot + "/music/easy.mid", "MThd");
  }
};

TEST_F(LevelCheck, ASoundLevelHasNoFault) {
  LevelFixture level;
  // Putting 'P' at rows[5][4] makes (4, 5) a teleporter, and the TELEPORT line gives it a target.
  // Without that line the level fails, as the "teleporter without a target" case shows.
  level.rows[5][4] = 'P';
  level.keywords.push_back("TELEPORT 4 5 10 2");
  level.keywords.push_back("DECO 0 1 3 1");
  level.keywords.push_back("IDEA A crystal pushed against its twin clears both.");
  std::vector<LevelFault> faults = checkLevel(level.text(), setup);
  for (const LevelFault& f : faults) ADD_FAILURE() << f.line << ": " << f.message;
}

struct BrokenCase {
  const char* what;
  void (*breakIt)(LevelFixture&, LevelCheckSetup&);
  const char* message;  // a part of the expected message
  int line, col, row;
};

const BrokenCase BROKEN[] = {
    {"short grid row", [](LevelFixture& l, LevelCheckSetup&) { l.rows[3] = "+  +"; },
     "grid row 3 has 4 cells", 5, 4, 3},
    {"grid cut short",
     [](LevelFixture& l, LevelCheckSetup&) { l.rows.resize(10), l.keywords.clear(), l.end = ""; },
     "ends after 10 of the 15 grid rows", 11, -1, -1},
    {"byte without a picture",
     [](LevelFixture& l, LevelCheckSetup&) { l.rows[5][7] = static_cast<char>(NO_PICTURE); },
     "byte \\xfa makes type 250, which has no picture", 7, 7, 5},
    {"graphic set without a picture",
     [](LevelFixture& l, LevelCheckSetup&) { l.rows[2][2] = 'e', l.keywords.push_back("GRAPHIC 1"); },
     "byte 'e' makes type 251", 4, 2, 2},
    {"control byte", [](LevelFixture& l, LevelCheckSetup&) { l.rows[4][9] = '\t'; }, "control byte \\x09", 6,
     9, 4},
    {"no start", [](LevelFixture& l, LevelCheckSetup&) { l.rows[12][3] = ' '; }, "no start 'S'", 0, -1, -1},
    {"two starts", [](LevelFixture& l, LevelCheckSetup&) { l.rows[6][11] = 'S'; }, "a second start", 14, 3,
     12},
    {"start in the hub", [](LevelFixture&, LevelCheckSetup& s) { s.isHub = true; }, "hub level has no player",
     14, 3, 12},
    {"teleport line on a wall",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("TELEPORT 0 0 5 5"); },
     "TELEPORT names (0, 0), which holds no teleporter", 20, 0, 0},
    {"teleport target off the grid",
     [](LevelFixture& l, LevelCheckSetup&) { l.rows[5][4] = 'P', l.keywords.push_back("TELEPORT 4 5 20 3"); },
     "TELEPORT target (20, 3) is off the grid", 20, 4, 5},
    {"teleporter without a target", [](LevelFixture& l, LevelCheckSetup&) { l.rows[5][4] = 'P'; },
     "teleporter (4, 5) has no TELEPORT line", 7, 4, 5},
    {"teleport line short of numbers",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("TELEPORT 4 5 6"); },
     "TELEPORT needs 4 numbers", 20, -1, -1},
    {"name too long for the title",
     [](LevelFixture& l, LevelCheckSetup&) { l.name = "A NAME FAR TOO LONG FOR THE TITLE LINE OF LEVEL"; },
     "the title line of level 99 shows 42", 1, -1, -1},
    {"help text too wide",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("HELP " + std::string(51, 'W')); },
     "help text has 51 characters", 20, -1, -1},
    {"too many help lines",
     [](LevelFixture& l, LevelCheckSetup&) {
       for (int i = 0; i < 10; i++) l.keywords.push_back("HELP MORE");
     },
     "more than 9 help lines", 27, -1, -1},
    {"help icon without a picture",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("HELPICON 250"); },
     "HELPICON cell 250 has no picture", 20, -1, -1},
    {"missing music", [](LevelFixture& l, LevelCheckSetup&) { l.keywords[0] = "MUSIC music/nowhere.mid"; },
     "MUSIC file music/nowhere.mid does not exist", 17, -1, -1},
    {"no CRYSTALS line", [](LevelFixture& l, LevelCheckSetup&) { l.end = ""; }, "no CRYSTALS line", 0, -1,
     -1},
    {"keyword after CRYSTALS", [](LevelFixture& l, LevelCheckSetup&) { l.end = "CRYSTALS 3\nDECO 1 1 3 0"; },
     "DECO after CRYSTALS is never read", 21, -1, -1},
    {"a lone crystal", [](LevelFixture& l, LevelCheckSetup&) { l.rows[12][10] = ' '; },
     "only one crystal '1'", 0, -1, -1},
    {"no crystal at all", [](LevelFixture& l, LevelCheckSetup&) { l.rows[12] = "+  S              +"; },
     "no crystal in the grid", 0, -1, -1},
    {"decoration never drawn",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("DECO 1 1 3 2"); },
     "DECO layer 2 is never drawn", 20, -1, -1},
    {"decoration off the grid",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("DECO 20 1 3 0"); },
     "DECO cell (20, 1) is off the grid", 20, -1, -1},
    {"line too long",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("NOTE " + std::string(74, 'x')); },
     "line has 79 characters; at most 78", 20, -1, -1},
    {"front decoration over an open cell",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("DECO 5 5 3 1"); },
     "front decoration 3 covers (5, 5), which is no lasting wall: it is open", 20, 5, 5},
    {"front decoration over a rock",
     [](LevelFixture& l, LevelCheckSetup&) { l.rows[5][5] = '*', l.keywords.push_back("DECO 5 5 3 1"); },
     "covers (5, 5), which is no lasting wall: it holds a rock", 20, 5, 5},
    {"front decoration over a wall a blast can reach",
     [](LevelFixture& l, LevelCheckSetup&) { l.rows[11][18] = 'T', l.keywords.push_back("DECO 19 11 3 1"); },
     "covers (19, 11), which is no lasting wall: a bomb's blast can reach it", 20, 19, 11},
    {"front decoration over a wall that is open upside down",
     [](LevelFixture& l, LevelCheckSetup&) { l.rows[12][17] = '&', l.keywords.push_back("DECO 5 13 3 1"); },
     "covers (5, 13), which is no lasting wall: upside down it is open", 20, 5, 13},
    {"wall picture behind, over an open cell",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("DECO 5 5 3 0"); },
     "decoration 3 shows a wall over (5, 5), but it is open", 20, 5, 5},
    {"earth picture over a crystal",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("DECO 6 12 73 0"); },
     "decoration 73 shows earth over (6, 12), but it holds a crystal", 20, 6, 12},
    {"DECOXY over every cell it overlaps",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("DECOXY 60 20 3 0"); },
     "decoration 3 shows a wall over (2, 1), but it is open", 20, 2, 1},
    {"idea too long",
     [](LevelFixture& l, LevelCheckSetup&) { l.keywords.push_back("IDEA " + std::string(71, 'x')); },
     "IDEA sentence has more than 70", 20, -1, -1},
};

TEST_F(LevelCheck, EachBrokenFixtureGivesItsFault) {
  for (const BrokenCase& c : BROKEN) {
    SCOPED_TRACE(c.what);
    LevelFixture level;
    // Each case gets its own copy of the setup, so a change such as isHub = true does not carry
    // into later cases.
    LevelCheckSetup broken = setup;
    c.breakIt(level, broken);
    std::vector<LevelFault> faults = checkLevel(level.text(), broken);
    const LevelFault* found = nullptr;
    // When several faults match, the last one is the one checked.
    for (const LevelFault& f : faults) {
      if (f.message.find(c.message) != std::string::npos) found = &f;
    }
    ASSERT_NE(found, nullptr) << "expected \"" << c.message << "\" among " << faults.size() << " faults"
                              << (faults.empty() ? "" : ", first: " + faults[0].message);
    EXPECT_EQ(found->line, c.line);
    EXPECT_EQ(found->col, c.col);
    EXPECT_EQ(found->row, c.row);
  }
}

// A blast opens one layer of wall a bomb, and never reaches column 0 from column 1.
TEST_F(LevelCheck, AFrontDecorationStandsOnWallsNoBombCanOpen) {
  LevelFixture level;
  level.rows[11][18] = 'T';
  level.keywords.push_back("DECO 5 14 3 1");  // two walls deep
  level.keywords.push_back("DECO 0 5 3 1");   // beside an open cell in column 1
  // Neither the decoration two walls deep at (5, 14) nor the one in column 0 beside open column 1
  // is faulted. A second bomb at (17, 11) then gives exactly one fault, at (5, 14).
  EXPECT_TRUE(checkLevel(level.text(), setup).empty());
  level.rows[11][17] = 'T';
  std::vector<LevelFault> faults = checkLevel(level.text(), setup);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].message.find("covers (5, 14)"), std::string::npos) << faults[0].message;
}

// A tall picture covers the cell below its top one too.
TEST_F(LevelCheck, ADecorationCoversEveryCellOfItsPicture) {
  // Height 80 makes picture 214 reach into row 1, so the wall at (5, 0) passes and only the open
  // cell below is reported.
  setup.cellHeight[214] = 80;
  LevelFixture level;
  level.keywords.push_back("DECO 5 0 214 1");  // over the wall at (5, 0) and the open cell below
  std::vector<LevelFault> faults = checkLevel(level.text(), setup);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].row, 1);
}

TEST_F(LevelCheck, AShellGivesALoneRedCrystalItsPartner) {
  // The shell makes the single '0' a pair. Clearing the shell at (15, 12) must then give a message
  // that begins with the lone-crystal text.
  LevelFixture level;  // one '0' crystal and one shell 'E'
  for (const LevelFault& f : checkLevel(level.text(), setup))
    EXPECT_EQ(f.message.find("crystal"), std::string::npos);
  level.rows[12][15] = ' ';
  bool lone = false;
  for (const LevelFault& f : checkLevel(level.text(), setup))
    lone |= f.message.find("only one crystal '0'") == 0;
  EXPECT_TRUE(lone);
}

TEST_F(LevelCheck, TheTitleRoomShrinksWithTheLevelNumber) {
  // Room for the name shrinks as the level number grows. A 43-character name fits at level 9 but
  // gives one fault at level 10.
  EXPECT_EQ(longestTitleName(9), 44);
  EXPECT_EQ(longestTitleName(12), 42);
  LevelFixture level;
  level.name = std::string(43, 'N');
  setup.titleNumber = 9;
  EXPECT_TRUE(checkLevel(level.text(), setup).empty());
  setup.titleNumber = 10;
  EXPECT_EQ(checkLevel(level.text(), setup).size(), 1u);
}

// A folder with one level, its solution and a list that names it.
class LevelListCheck : public testing::Test {
 protected:
  LevelListCheckSetup setup;

  void SetUp() override {
    setup.levelRoot = makeTempDir("levelcheck_list");
    setup.solutionsDir = setup.levelRoot + "/solutions";
    // The level sits under data/level/easy, so its solution is looked for at
    // solutionsDir/easy/here.txt.
    writeWholeFile(setup.levelRoot + "/data/level/easy/here.dat", LevelFixture().text());
    writeWholeFile(setup.solutionsDir + "/easy/here.txt", "# moves: R\n");
  }
  // The levels the list names are copied out only when the caller asks for them.
  std::vector<LevelFault> check(const std::string& list, std::vector<ListedLevel>* named = nullptr) {
    std::vector<ListedLevel> levels;
    std::vector<LevelFault> faults = checkLevelList(list, setup, levels);
    if (named) *named = levels;
    return faults;
  }
};

TEST_F(LevelListCheck, ASoundListNamesItsLevels) {
  std::vector<ListedLevel> levels;
  EXPECT_TRUE(check("0 data/level/easy/here.dat 0\nEND\n", &levels).empty());
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].line, 1);
  EXPECT_EQ(levels[0].file, "data/level/easy/here.dat");
}

TEST_F(LevelListCheck, EachBrokenListGivesItsFault) {
  struct Case {
    const char* list;
    const char* message;
    int line;
  };
  const Case cases[] = {
      {"0 data/level/easy/here.dat 0\n0 data/level/easy/gone.dat 0\nEND\n",
       "level file data/level/easy/gone.dat does not exist", 2},
      {"0 data/level/easy/here.dat 0\n", "the list has no END line", 0},
      {"0 data/level/easy/here.dat 0\nFIRST LEVEL\nEND\n", "a list line reads: check-number level-file 0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    std::vector<LevelFault> faults = check(c.list);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << faults[0].message;
    EXPECT_EQ(faults[0].line, c.line);
  }
}

TEST_F(LevelListCheck, ALevelWithoutASolutionIsNamed) {
  writeWholeFile(setup.levelRoot + "/data/level/easy/unsolved.dat", LevelFixture().text());
  std::vector<LevelFault> faults = check("0 data/level/easy/unsolved.dat 0\nEND\n");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].message, "no solution file " + setup.solutionsDir + "/easy/unsolved.txt");
  // An empty solutions folder turns the solution check off.
  setup.solutionsDir = "";  // no solutions folder: not checked
  EXPECT_TRUE(check("0 data/level/easy/unsolved.dat 0\nEND\n").empty());
}

TEST(LevelListText, IsToldFromALevelByItsFirstLine) {
  EXPECT_TRUE(isLevelListText("0 data/level/easy/a.dat 0\nEND\n"));
  EXPECT_TRUE(isLevelListText("END\n"));
  EXPECT_FALSE(isLevelListText("FIRST STEPS\n++++\n"));
  // A leading number is not enough to make a list, as "12 MONKEYS" shows.
  EXPECT_FALSE(isLevelListText("12 MONKEYS\n"));
}

}  // namespace
