// The intro in the real game through the script seam: it runs before the
// main menu opens, for a little over ten seconds or until Space.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_runner.h"

namespace {

// The "MENU id" line of a state file, -1 when missing.
int menuOf(const std::string& state) {
  size_t at = state.find("MENU ");
  return at == std::string::npos ? -1 : atoi(state.c_str() + at + 5);
}

GameSetup withIntro(bool on) {
  GameSetup setup;
  setup.files.push_back({"game.cfg", on ? "PLAY_DEMO 1\n" : "PLAY_DEMO 0\n"});
  return setup;
}

}  // namespace

TEST(IntroGame, RunsBeforeTheMainMenuForTenSeconds) {
  GameRun run = runGame(
      "at 3000 screenshot logo.bmp\n"
      "at 9900 state during.state\n"
      "at 10300 state after.state\n"
      "at 10500 quit\n",
      withIntro(true));
  EXPECT_EQ(0, run.exitCode);
  EXPECT_EQ(0, menuOf(run.file("during.state")));
  EXPECT_GT(menuOf(run.file("after.state")), 0);
  EXPECT_TRUE(run.exists("logo.bmp"));
}

TEST(IntroGame, SpaceSkipsItAndWithoutPlayDemoThereIsNone) {
  GameRun skipped = runGame("at 2000 tap space\nat 2200 state s.state\nat 2300 quit\n", withIntro(true));
  EXPECT_GT(menuOf(skipped.file("s.state")), 0);
  GameRun none = runGame("at 100 state s.state\nat 200 quit\n", withIntro(false));
  EXPECT_GT(menuOf(none.file("s.state")), 0);
}
