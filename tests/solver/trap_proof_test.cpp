// Every shipped trap play through the solver: from where the trap leaves
// its level, the solver searches within the fixed budget of --trap-budget.
// A solution found there means the trap is only a detour and fails the test;
// traps the budget cannot decide are listed (the suite still replays every
// trap through the game, in the menu tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/solver/solver_run.h"
#include "tests/support/game_runner.h"

namespace {

TEST(TrapProofs, NoTrapIsOnlyADetour) {
  std::vector<std::string> beyondBudget;
  int traps = 0;
  for (const char* pack : SHIPPED_PACKS) {
    for (const std::string& file : shippedLevels(pack)) {
      std::string name = file.substr(file.rfind('/') + 1);
      name = name.substr(0, name.size() - 4);
      std::string trap = sourceDir() + "/data/solutions/" + pack + "/" + name + ".trap.txt";
      if (readWholeFile(trap).empty()) continue;
      traps++;
      SolverRun run = runSolver(file + " --after " + trap + " --trap-budget --jobs 1");
      printf("%s: %s\n", file.c_str(), run.lastLine.c_str());
      EXPECT_EQ(run.lastLine.rfind("SOLVED", 0), std::string::npos)
          << file << ": the solver finds a way on after the trap, so it is only a detour:\n"
          << run.output;
      EXPECT_TRUE(run.exitCode == 1 || run.exitCode == 3 || run.exitCode == 0) << file << ": " << run.output;
      if (run.exitCode == 3) beyondBudget.push_back(file);
    }
  }
  if (traps == 0) GTEST_SKIP() << "no trap plays";
  for (const std::string& file : beyondBudget) printf("trap beyond the budget: %s\n", file.c_str());
}

}  // namespace
