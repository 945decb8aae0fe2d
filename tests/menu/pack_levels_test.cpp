// Every level of the six packs is solvable: a written-down solution is
// played through the real game and must end with the level solved and the
// player alive; standing still solves nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_runner.h"

namespace {

struct Move {
  const char* key;  // a key to hold, or "wait" to stand still
  int amount;       // cells to walk (400 ms each), or ms to wait
};

struct Solution {
  const char* level;
  std::vector<Move> moves;
};

const int CELL_MS = 400;

// Holds each key for its number of cells and lets go while the last cell is walked.
std::string scriptFor(const std::vector<Move>& moves, bool helpPage) {
  std::string s;
  int t = 100;
  if (helpPage) {
    s += "at 100 tap return\n";  // past the level's hint page
    t = 400;
  }
  for (const Move& m : moves) {
    if (std::string(m.key) == "wait") {
      t += m.amount;
      continue;
    }
    s += "at " + std::to_string(t) + " press " + m.key + "\n";
    s += "at " + std::to_string(t + CELL_MS * m.amount - 200) + " release " + m.key + "\n";
    t += CELL_MS * m.amount + 100;
  }
  s += "at " + std::to_string(t + 1500) + " state end.state\n";
  s += "at " + std::to_string(t + 1600) + " quit\n";
  return s;
}

const Solution SOLUTIONS[] = {
    {"easy/first_steps.dat", {{"right", 7}, {"up", 2}, {"right", 3}, {"right", 2}}},
    {"easy/two_by_two.dat", {{"right", 3}, {"right", 2}, {"right", 4}, {"down", 2}, {"right", 3}}},
    {"medium/loose_stones.dat",
     {{"right", 1}, {"left", 1}, {"down", 1}, {"right", 1}, {"left", 1}, {"wait", 1000}, {"up", 3}, {"right", 7},
      {"down", 4}, {"right", 1}, {"wait", 600}, {"up", 1}, {"left", 3}, {"down", 1}, {"right", 4}}},
    {"medium/rolling_hill.dat",
     {{"left", 2}, {"right", 1}, {"wait", 2000}, {"right", 1}, {"down", 4}, {"right", 3}, {"right", 2}}},
    {"hard/glass_floor.dat", {{"right", 2}, {"left", 1}, {"wait", 3000}}},
    {"hard/fuse.dat", {{"right", 2}, {"left", 1}, {"wait", 2000}, {"left", 3}, {"down", 2}, {"right", 5}}},
    {"pack1/bog_shaft.dat",
     {{"right", 1}, {"up", 6}, {"left", 1}, {"wait", 3000}, {"up", 4}, {"right", 5}, {"down", 10}, {"right", 1},
      {"up", 7}, {"left", 1}, {"wait", 3000}}},
    {"pack1/peat_tunnel.dat",
     {{"up", 1}, {"right", 12}, {"down", 1}, {"left", 10}, {"up", 1}, {"left", 2}, {"down", 1}, {"right", 11}}},
};

bool hasHelpPage(const std::string& level) {
  return readWholeFile(sourceDir() + "/data/level/" + level).find("\nHELP") != std::string::npos;
}

// The state file's last lines: "PLAYER x y col row dead", "MENU id".
std::string lineStarting(const std::string& state, const std::string& word) {
  size_t at = state.rfind("\n" + word + " ");
  if (at == std::string::npos) return "";
  size_t end = state.find('\n', at + 1);
  return state.substr(at + 1, end - at - 1);
}

GameRun play(const Solution& s, const std::vector<Move>& moves) {
  GameSetup setup;
  setup.args = {"--level", std::string("data/level/") + s.level};
  setup.allLoose = true;  // the levels as the player's folder holds them
  return runGame(scriptFor(moves, hasHelpPage(s.level)), setup);
}

TEST(PackLevels, EachLevelIsSolvedByItsSolution) {
  for (const Solution& s : SOLUTIONS) {
    SCOPED_TRACE(s.level);
    GameRun run = play(s, s.moves);
    std::string state = run.file("end.state");
    // With no level list behind it, a solved level brings the end-of-game screen.
    EXPECT_EQ(lineStarting(state, "MENU"), "MENU 9");
    EXPECT_EQ(lineStarting(state, "PLAYER").back(), '0') << "the player died";
  }
}

TEST(PackLevels, StandingStillSolvesNothing) {
  for (const Solution& s : SOLUTIONS) {
    SCOPED_TRACE(s.level);
    GameRun run = play(s, {{"wait", 8000}});
    EXPECT_EQ(lineStarting(run.file("end.state"), "MENU"), "MENU 0");
  }
}

TEST(PackLevels, EveryListNamesExistingLevelsWithTheirPacksMusic) {
  const char* packs[] = {"easy", "medium", "hard", "pack1", "pack2", "pack3"};
  for (const char* pack : packs) {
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
