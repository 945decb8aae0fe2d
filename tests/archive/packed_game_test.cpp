// The real game started from "game.dat" plus its loose files shows the same
// first screen, and says the same things, as with every data file loose.
#include <gtest/gtest.h>

#include "tests/support/game_runner.h"

TEST(PackedGame, FirstScreenMatchesAllLooseFiles) {
  const char* script = "at 1000 screenshot first.bmp\nat 1100 quit\n";
  GameRun packed = runGame(script);
  GameSetup looseSetup;
  looseSetup.allLoose = true;
  GameRun loose = runGame(script, looseSetup);

  EXPECT_TRUE(packed.exists("game.dat"));
  EXPECT_FALSE(loose.exists("game.dat"));
  ASSERT_EQ(packed.exitCode, 0);
  ASSERT_EQ(loose.exitCode, 0);
  ASSERT_TRUE(packed.exists("first.bmp"));
  EXPECT_TRUE(packed.file("first.bmp") == loose.file("first.bmp"));
  EXPECT_EQ(packed.stdoutText, loose.stdoutText);
}
