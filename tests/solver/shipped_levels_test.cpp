// Every shipped level through the solver's best-first search, within a fixed
// budget of stored states a level and no time limit, so that the verdict is
// the same on every machine and quick under the sanitizers: a level searched
// to the end without a solution fails the test, and every solution found is
// played through the real game. Levels that run out of budget are listed.
// The long searches, which prove the shortest solutions, belong to
// tools/levels/solveall and bench/, not to the suite. One test a pack, so
// that the packs run side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/solver/solver_run.h"
#include "tests/support/game_runner.h"

namespace {

constexpr long NODES_A_LEVEL = 2000;

// Solves one level within the budget; returns the verdict line.
std::string solveShipped(const std::string& file) {
  std::string script = makeTempDir("shipped") + "/solution.txt";
  SolverRun run = runSolver(file + " --best-first --jobs 1 --max-nodes " + std::to_string(NODES_A_LEVEL) +
                            " --out " + script);
  EXPECT_NE(run.exitCode, 2) << file << ": " << run.output;
  EXPECT_NE(run.exitCode, 1) << file << " was searched through and has no solution";
  if (run.exitCode == 0) {
    std::string why;
    EXPECT_TRUE(replaySolves(file, "", readWholeFile(script), &why)) << file << ": " << why;
  }
  return run.lastLine;
}

class ShippedLevels : public testing::TestWithParam<const char*> {};

TEST_P(ShippedLevels, NoLevelIsUnsolvable) {
  std::vector<std::string> levels = shippedLevels(GetParam());
  if (levels.empty()) GTEST_SKIP() << "no levels in " << GetParam();
  std::vector<std::string> beyondBudget;
  for (const std::string& file : levels) {
    std::string verdict = solveShipped(file);
    printf("%s: %s\n", file.c_str(), verdict.c_str());
    if (verdict.rfind("GAVE UP", 0) == 0) beyondBudget.push_back(file);
  }
  for (const std::string& file : beyondBudget)
    printf("beyond the budget of %ld states: %s\n", NODES_A_LEVEL, file.c_str());
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedLevels, testing::ValuesIn(SHIPPED_PACKS),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
