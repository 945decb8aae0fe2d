// The rules inside the real game: small level files started with --level and
// played by a script; the state file tells where everything ended up.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_runner.h"

namespace {

// A level file: the name line, 15 grid rows padded to 20 cells, keyword lines.
// Unless the level is to be solved, a lone crystal in the bottom right corner
// keeps it unsolved; a level without a start puts the player out of the way
// in the bottom left corner.
std::string levelFile(const std::vector<std::string>& rows, const std::string& keywords, bool solvable) {
  bool hasStart = false;
  for (const std::string& row : rows) hasStart = hasStart || row.find('S') != std::string::npos;
  std::string text = "Test level\n";
  for (int row = 0; row < 15; row++) {
    std::string line = row < static_cast<int>(rows.size()) ? rows[row] : "";
    line.resize(20, ' ');
    if (row == 14 && !solvable) line[19] = '9';
    if (row == 14 && !hasStart) line[0] = 'S';
    text += line + "\n";
  }
  return text + keywords + "CRYSTALS 0\n";
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

struct GameCase {
  const char* name;
  std::vector<std::string> level;
  std::string keywords;
  std::string script;                 // key events; the state is written at 4000
  std::vector<std::string> expected;  // first grid rows of the state file, cut to their width
  std::string menuLine;
  std::string playerLine;  // "" = not checked
  bool solvable = false;
};

const GameCase CASES[] = {
    {"CrystalPushedOntoItsTwinSolvesLevel",
     {"S0 0", "++++"},
     "",
     "at 100 press right\nat 140 release right\n",
     {" S  ", "++++"},
     "MENU 9",
     "PLAYER 40 0 1 0 0",
     true},
    {"FallingRockKillsPlayer",
     {" *", "  ", " S", "++"},
     "",
     "",
     {"  ", " *", " S", "++"},
     "MENU 3",
     "PLAYER 40 80 1 2 1"},
    {"BallRollsToTheWall",
     {"        ", "SN     +", "++++++++"},
     "",
     "at 100 press right\nat 140 release right\n",
     {"        ", " S    N+"},
     "MENU 0",
     ""},
    {"BombChainClearsItsReach",
     {"   *  ", "      ", "  +TT+", "  ++++"},
     "",
     "",
     {"      ", "      ", "      ", "  +  +"},
     "MENU 0",
     ""},
    {"TeleportedRockFallsAfterHold",
     {" *      ", "        ", " P      ", "++++++++"},
     "TELEPORT 1 2 6 1\n",
     "",
     {"        ", "        ", " P    * ", "++++++++"},
     "MENU 0",
     ""},
};

class RulesInGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(RulesInGame, StateAfterScript) {
  const GameCase& c = GetParam();
  GameSetup setup;
  setup.files.push_back({"x.dat", levelFile(c.level, c.keywords, c.solvable)});
  setup.args = {"--level", "x.dat"};
  GameRun run = runGame(c.script + "at 4000 state s.state\nat 4100 quit\n", setup);
  ASSERT_TRUE(run.exists("s.state")) << run.stdoutText;
  std::vector<std::string> state = lines(run.file("s.state"));
  ASSERT_GE(state.size(), 16u);
  std::vector<std::string> grid;
  for (size_t i = 0; i < c.expected.size(); i++) grid.push_back(state[1 + i].substr(0, c.expected[i].size()));
  EXPECT_EQ(grid, c.expected);
  std::string text = run.file("s.state");
  EXPECT_NE(text.find("\n" + c.menuLine + "\n"), std::string::npos) << text;
  if (!c.playerLine.empty()) {
    EXPECT_NE(text.find("\n" + c.playerLine + "\n"), std::string::npos) << text;
  }
}

void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Rules, RulesInGame, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return info.param.name; });

}  // namespace
