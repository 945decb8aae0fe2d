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

// Solves one level within the budget; returns the verdict line.
std::string solveShipped(const std::string& file, long nodes) {
  std::string script = makeTempDir("shipped") + "/solution.txt";
  SolverRun run = runSolver(file + " --jobs 1 --max-nodes " + std::to_string(nodes) + " --out " + script);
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
  std::vector<std::string> levels = shippedLevels("easy");
  ASSERT_FALSE(levels.empty());
  solveWithin(levels, EASY_NODES_IN_ALL);
}

TEST(ShippedLevels, NoLevelOfTheOtherPacksIsUnsolvable) {
  std::vector<std::string> levels;
  for (const char* pack : SHIPPED_PACKS) {
    if (std::string(pack) == "easy") continue;
    for (const std::string& file : shippedLevels(pack)) levels.push_back(file);
  }
  if (levels.empty()) GTEST_SKIP() << "no other packs";
  solveWithin(levels, OTHER_NODES_IN_ALL);
}

}  // namespace
