// Every shipped level through the solver, within a budget of stored states:
// a level searched to the end without a solution fails the test, and every
// solution found is played through the real game. The easy pack must be
// solved; levels of the other packs that run out of budget are listed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/solver/solver_run.h"
#include "tests/support/game_runner.h"

namespace {

constexpr long EASY_NODES = 20000;
// Shared by the levels of the other packs, so that the test stays short as the packs grow.
constexpr long OTHER_NODES_IN_ALL = 30000;
constexpr long MOST_NODES_A_LEVEL = 5000;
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

TEST(ShippedLevels, EveryEasyLevelIsSolvedAndReplays) {
  std::vector<std::string> levels = packLevels("easy");
  EXPECT_FALSE(levels.empty());
  for (const std::string& file : levels) {
    std::string verdict = solveShipped(file, EASY_NODES);
    EXPECT_EQ(verdict.rfind("SOLVED", 0), 0u) << file << ": " << verdict;
    printf("%s: %s\n", file.c_str(), verdict.c_str());
  }
}

TEST(ShippedLevels, NoLevelOfTheOtherPacksIsUnsolvable) {
  std::vector<std::string> levels;
  for (const char* pack : OTHER_PACKS)
    for (const std::string& file : packLevels(pack)) levels.push_back(file);
  if (levels.empty()) GTEST_SKIP() << "no other packs";
  long nodes = std::min(MOST_NODES_A_LEVEL, OTHER_NODES_IN_ALL / static_cast<long>(levels.size()));
  std::vector<std::string> beyondBudget;
  for (const std::string& file : levels) {
    std::string verdict = solveShipped(file, nodes);
    printf("%s: %s\n", file.c_str(), verdict.c_str());
    if (verdict.rfind("GAVE UP", 0) == 0) beyondBudget.push_back(file);
  }
  for (const std::string& file : beyondBudget) printf("beyond the budget of %ld states: %s\n", nodes, file.c_str());
}

}  // namespace
