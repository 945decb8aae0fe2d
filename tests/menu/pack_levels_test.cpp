// Every level of the six packs is solvable: its solution file,
// data/solutions/<pack>/<name>.txt, is played through the real game and must
// end with the level solved and the player alive; standing still as long
// solves nothing. A level's trap play, <name>.trap.txt beside its solution,
// is the tempting wrong play: played the same way it must leave the level
// unsolved (a dead player counts as unsolved). The levels come from the packs'
// lists, so a new level, its list line and its solution file need nothing
// else. The state is taken SETTLE_MS after the last event, as
// tools/levels/replay does.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_runner.h"

namespace {

const char* const PACKS[] = {"easy", "medium", "hard", "pack1", "pack2", "pack3"};
const int SETTLE_MS = 3000;
const int MENU_END_OF_LEVEL = 8;
const int MENU_END_OF_GAME = 9;

struct PackLevel {
  std::string pack;
  std::string name;  // the file name without .dat

  std::string levelPath() const { return "data/level/" + pack + "/" + name + ".dat"; }
  std::string solutionPath() const { return sourceDir() + "/data/solutions/" + pack + "/" + name + ".txt"; }
  std::string trapPath() const { return sourceDir() + "/data/solutions/" + pack + "/" + name + ".trap.txt"; }
};

// Names the level in test output.
void PrintTo(const PackLevel& level, std::ostream* out) { *out << level.pack << "/" << level.name; }

// The levels a pack's list names, in order, up to its END line.
std::vector<PackLevel> listedLevels() {
  std::vector<PackLevel> levels;
  for (const char* pack : PACKS) {
    std::istringstream list(readWholeFile(sourceDir() + "/data/levels_" + pack + ".txt"));
    std::string line;
    while (std::getline(list, line) && line.compare(0, 3, "END") != 0) {
      std::istringstream words(line);
      std::string check, path;
      words >> check >> path;
      std::string prefix = std::string("data/level/") + pack + "/";
      if (path.compare(0, prefix.size(), prefix) != 0 || path.size() < prefix.size() + 5) {
        levels.push_back(PackLevel{pack, "outside_its_pack_folder"});  // fails with a clear name
        continue;
      }
      levels.push_back(PackLevel{pack, path.substr(prefix.size(), path.size() - prefix.size() - 4)});
    }
  }
  return levels;
}

int lastEventTime(const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  int last = 0;
  while (std::getline(lines, line)) {
    int at;
    if (sscanf(line.c_str(), " at %d", &at) == 1 && at > last) last = at;
  }
  return last;
}

// The state file's last lines: "PLAYER x y col row dead", "MENU id".
std::string lineStarting(const std::string& state, const std::string& word) {
  size_t at = state.rfind("\n" + word + " ");
  if (at == std::string::npos) return "";
  size_t end = state.find('\n', at + 1);
  return state.substr(at + 1, end - at - 1);
}

int menuOf(const std::string& state) {
  int menu = -1;
  sscanf(lineStarting(state, "MENU").c_str(), "MENU %d", &menu);
  return menu;
}

bool solvedMenu(int menu) { return menu == MENU_END_OF_LEVEL || menu == MENU_END_OF_GAME; }

// Plays `script` on the level (as the player's folder holds it) and gives the
// state `endMs` into the game.
std::string stateAfter(const PackLevel& level, const std::string& script, int endMs) {
  GameSetup setup;
  setup.args = {"--level", level.levelPath()};
  setup.allLoose = true;
  std::string full = script + "at " + std::to_string(endMs) + " state end.state\n" + "at " +
                     std::to_string(endMs + 100) + " quit\n";
  return runGame(full, setup).file("end.state");
}

class PackLevelTest : public testing::TestWithParam<PackLevel> {};

TEST_P(PackLevelTest, IsSolvedByItsSolutionAndNotByStandingStill) {
  const PackLevel& level = GetParam();
  std::string solution = readWholeFile(level.solutionPath());
  ASSERT_FALSE(solution.empty()) << "no solution file " << level.solutionPath();
  int endMs = lastEventTime(solution) + SETTLE_MS;

  std::string solved = stateAfter(level, solution, endMs);
  EXPECT_TRUE(solvedMenu(menuOf(solved))) << "not solved: " << lineStarting(solved, "MENU");
  std::string player = lineStarting(solved, "PLAYER");
  ASSERT_FALSE(player.empty());
  EXPECT_EQ(player.back(), '0') << "the player died";

  bool helpPage = readWholeFile(sourceDir() + "/" + level.levelPath()).find("\nHELP") != std::string::npos;
  std::string still = stateAfter(level, helpPage ? "at 100 tap return\n" : "", endMs);
  EXPECT_FALSE(solvedMenu(menuOf(still))) << "standing still solves it";
}

TEST_P(PackLevelTest, IsNotSolvedByItsTrapPlay) {
  const PackLevel& level = GetParam();
  std::string trap = readWholeFile(level.trapPath());
  if (trap.empty()) GTEST_SKIP() << "no trap play (a tutorial or warm-up level)";
  std::string after = stateAfter(level, trap, lastEventTime(trap) + SETTLE_MS);
  ASSERT_FALSE(lineStarting(after, "MENU").empty()) << "the trap play did not run";
  EXPECT_FALSE(solvedMenu(menuOf(after))) << "the trap play solves the level";
}

std::string levelTestName(const testing::TestParamInfo<PackLevel>& info) {
  std::string name = info.param.pack + "_" + info.param.name;
  for (char& c : name) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Packs, PackLevelTest, testing::ValuesIn(listedLevels()), levelTestName);

TEST(PackLevels, EveryListNamesExistingLevelsWithTheirPacksMusic) {
  for (const char* pack : PACKS) {
    SCOPED_TRACE(pack);
    std::string list = readWholeFile(sourceDir() + "/data/levels_" + pack + ".txt");
    ASSERT_NE(list.find("\nEND\n"), std::string::npos);
    int levels = 0;
    for (size_t at = 0; (at = list.find("data/level/", at)) != std::string::npos; at++) {
      std::string path = list.substr(at, list.find(' ', at) - at);
      std::string level = readWholeFile(sourceDir() + "/" + path);
      ASSERT_FALSE(level.empty()) << path;
      EXPECT_NE(level.find(std::string("\nMUSIC music/") + pack + ".mid\n"), std::string::npos) << path;
      levels++;
    }
    EXPECT_GE(levels, 2);
  }
}

}  // namespace
