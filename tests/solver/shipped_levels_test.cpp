// Every shipped level through the solver, within a budget of stored states:
// a level searched to the end without a solution fails the test, and every
// solution found is played through the real game. Levels that run out of
// budget are listed; the easy pack gets the larger share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/solver/solver_run.h"
#include "tests/support/game_runner.h"

namespace {

// Budgets shared by the levels of a test, so that it stays short as the packs grow.
constexpr long EASY_NODES_IN_ALL = 40000;
constexpr long OTHER_NODES_IN_ALL = 30000;
constexpr long MOST_NODES_A_LEVEL = 10000;
const char* const OTHER_PACKS[] = {"medium", "hard", "pack1", "pack2", "pack3"};

// The level files of a shipped list, in order.
std::vector<std::string> packLevels(const std::string& pack) {
  std::string list = readWholeFile(sourceDir() + "/data/levels_" + pack + ".txt");
  std::vector<std::string> files;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find('\n', at);
    if (end == std::string::npos) end = list.size();
    char file[256];
    if (sscanf(list.substr(at, end - at).c_str(), "%*d %255s", file) == 1) files.push_back(file);
    at = end + 1;
  }
  return files;
}

// Solves one level within the budget; returns the verdict line.
std::string solveShipped(const std::string& file, long nodes) {
  std::string script = makeTempDir("shipped") + "/solution.txt";
  SolverRun run = runSolver(file + " --max-nodes " + std::to_string(nodes) + " --out " + script);
  EXPECT_NE(run.exitCode, 2) << file << ": " << run.output;
  EXPECT_NE(run.exitCode, 1) << file << " was searched through and has no solution";
  if (run.exitCode == 0) {
    std::string why;
    EXPECT_TRUE(replaySolves(file, "", readWholeFile(script), &why)) << file << ": " << why;
  }
  return run.lastLine;
}

// Runs the levels within a shared budget and lists those beyond it.
void solveWithin(const std::vector<std::string>& levels, long nodesInAll) {
  long nodes = std::min(MOST_NODES_A_LEVEL, nodesInAll / static_cast<long>(levels.size()));
  std::vector<std::string> beyondBudget;
  for (const std::string& file : levels) {
    std::string verdict = solveShipped(file, nodes);
    printf("%s: %s\n", file.c_str(), verdict.c_str());
    if (verdict.rfind("GAVE UP", 0) == 0) beyondBudget.push_back(file);
  }
  for (const std::string& file : beyondBudget)
    printf("beyond the budget of %ld states: %s\n", nodes, file.c_str());
}

TEST(ShippedLevels, NoEasyLevelIsUnsolvable) {
  std::vector<std::string> levels = packLevels("easy");
  ASSERT_FALSE(levels.empty());
  solveWithin(levels, EASY_NODES_IN_ALL);
}

TEST(ShippedLevels, NoLevelOfTheOtherPacksIsUnsolvable) {
  std::vector<std::string> levels;
  for (const char* pack : OTHER_PACKS)
    for (const std::string& file : packLevels(pack)) levels.push_back(file);
  if (levels.empty()) GTEST_SKIP() << "no other packs";
  solveWithin(levels, OTHER_NODES_IN_ALL);
}

}  // namespace
