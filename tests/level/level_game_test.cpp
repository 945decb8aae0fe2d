// The level inside the running game: the state file carries the level as the
// saved game writes it, and Ctrl+N completes the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/level_fixture.h"
#include "tests/support/game_runner.h"

namespace {

GameSetup inLevel(const std::string& level) {
  GameSetup setup;
  setup.files.push_back({"play.dat", level});
  setup.args = {"--level", "play.dat"};
  return setup;
}

const std::vector<std::string> ROWS = {"++++", "+S 0", "++++", "", "", "", "",    "",
                                       "",     "",     "",     "", "", "", "   0"};
const std::string LEVEL = levelText("In game", ROWS, "TELEPORT 3 1 5 5\nFLOATING 1\nCRYSTALS 2\n");

}  // namespace

TEST(LevelInGame, StateFileHoldsTheSavedLevel) {
  GameRun run = runGame("at 100 state s.state\n", inLevel(LEVEL));
  std::string state = run.file("s.state");
  std::string grid = levelText("In game", ROWS, "");
  EXPECT_EQ(0u, state.find(grid + "TELEPORT 3 1 5 5\nMONSTERS 0\n\nSCENARIO 0\nLEVEL 0\nGOTCRYSTALS 0\n"
                                  "FLOATING 1\nCRYSTALS 2\nPLAYER 40 40 1 1 0\nMENU 0\n"))
      << state;
}

TEST(LevelInGame, CtrlNCompletesTheLevel) {
  GameRun run = runGame(
      "at 100 press lctrl\nat 100 press n\nat 140 release n\nat 140 release lctrl\n"
      "at 300 state s.state\n",
      inLevel(LEVEL));
  std::string state = run.file("s.state");
  // No level list: the end-of-game menu (9) opens.
  EXPECT_NE(std::string::npos, state.find("MENU 9\n")) << state;
}
