// Run by runner_test, never by ctest on its own: each test runs the game (or
// makes a folder), prints what it made and passes or fails as asked.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/game_runner.h"

namespace {

bool askedToFail() { return getenv("RUNNER_PROBE_FAIL") != nullptr; }

TEST(Probe, RunsTheGame) {
  GameRun run = runGame("at 100 quit\n");
  printf("MADE %s\n", run.dir.c_str());
  std::string folder = makeTempDir("probe");
  printf("MADE %s\n", folder.c_str());
  EXPECT_EQ(run.exitCode, 0);
  if (askedToFail()) ADD_FAILURE() << "failing as asked";
}

}  // namespace
