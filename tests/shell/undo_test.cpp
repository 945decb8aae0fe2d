// Undo through the real binary: Backspace puts back the world from the start
// of the player's last move, step by step, with the clock running on; a
// loaded game starts a new history.
#include <gtest/gtest.h>

#include "tests/support/game_runner.h"

namespace {

// The player walks one cell right, then pushes the rock off the ledge into the hole.
const char LEDGE_LEVEL[] =
    "LEDGE\n"
    "++++++++++++++++++++\n"
    "+                  +\n"
    "+                  +\n"
    "+                  +\n"
    "+                  +\n"
    "+                  +\n"
    "+                  +\n"
    "+                  +\n"
    "+                  +\n"
    "+                  +\n"
    "+               1  +\n"
    "+  S *          ++ +\n"
    "++++++ +++++++++++++\n"
    "++++++ +++++++++++++\n"
    "++++++++++++++++++++\n"
    "CRYSTALS 1\n";

GameSetup onLedge() {
  GameSetup setup;
  setup.files.push_back({"ledge.dat", LEDGE_LEVEL});
  setup.args = {"--level", "ledge.dat"};
  return setup;
}

// A state file without its TICKS line.
std::string withoutTicks(const std::string& state) {
  size_t at = state.rfind("TICKS ");
  return at == std::string::npos ? state : state.substr(0, at);
}

int ticksOf(const std::string& state) {
  size_t at = state.rfind("TICKS ");
  return at == std::string::npos ? -1 : atoi(state.c_str() + at + 6);
}

// The walk takes 200 to 600, the push 800 to 1200; the rock leaves the
// ledge at 1200 and lands in the hole by 2000.
const char WALK_PUSH_FALL[] =
    "at 100 state start.state\n"
    "at 200 press right\nat 500 release right\n"
    "at 700 state walked.state\n"
    "at 800 press right\nat 1100 release right\n"
    "at 2400 state fallen.state\n";

TEST(Undo, StepsBackToTheStartOfEachMoveWithTheClockRunning) {
  GameRun run = runGame(std::string(WALK_PUSH_FALL) +
                            "at 2500 tap backspace\nat 2600 state one.state\n"
                            "at 2700 tap backspace\nat 2800 state two.state\n"
                            "at 2900 tap backspace\nat 3000 state three.state\nat 3100 quit\n",
                        onLedge());
  std::string fallen = run.file("fallen.state");
  ASSERT_NE(fallen, "");
  EXPECT_NE(withoutTicks(fallen), withoutTicks(run.file("start.state")));  // the rock has moved
  EXPECT_EQ(withoutTicks(run.file("one.state")), withoutTicks(run.file("walked.state")));
  EXPECT_EQ(withoutTicks(run.file("two.state")), withoutTicks(run.file("start.state")));
  // Nothing older to undo: the level stays as it is.
  EXPECT_EQ(withoutTicks(run.file("three.state")), withoutTicks(run.file("start.state")));
  EXPECT_EQ(ticksOf(run.file("two.state")), ticksOf(fallen) + 400);
}

TEST(Undo, WorksOnlyWithoutAMenuAndNotAcrossALoadedGame) {
  // Ctrl+S at the start, then Ctrl+L after the push: the loaded level has no history.
  GameRun loaded = runGame(
      "at 60 press lctrl\nat 60 press s\nat 80 release s\nat 80 release lctrl\n"
      "at 200 press right\nat 500 release right\nat 600 press right\nat 900 release right\n"
      "at 2000 press lctrl\nat 2000 press l\nat 2020 release l\nat 2020 release lctrl\n"
      "at 2500 state loaded.state\nat 2600 tap backspace\nat 2700 state undone.state\nat 2800 quit\n",
      onLedge());
  ASSERT_NE(loaded.file("loaded.state"), "");
  EXPECT_EQ(withoutTicks(loaded.file("undone.state")), withoutTicks(loaded.file("loaded.state")));

  // Backspace with the game menu open does nothing, in the menu or after it.
  GameRun inMenu = runGame(std::string(WALK_PUSH_FALL) +
                               "at 2500 tap escape\nat 2800 tap backspace\nat 3000 state menu.state\n"
                               "at 3100 quit\n",
                           onLedge());
  std::string menu = inMenu.file("menu.state");
  ASSERT_NE(menu, "");
  EXPECT_EQ(menu.substr(0, menu.find("PLAYER")), inMenu.file("fallen.state").substr(0, menu.find("PLAYER")));
  EXPECT_EQ(menu.find("MENU 0"), std::string::npos);
}

// One cell's walk, then a bump against the flip switch: the room turns
// half a second later. A wall keeps the crystals apart whichever way up.
const char SWITCH_LEVEL[] =
    "SWITCH\n"
    "++++++++++++++++++++\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+             +    +\n"
    "+  S &     1  +  1 +\n"
    "++++++++++++++++++++\n"
    "++++++++++++++++++++\n"
    "++++++++++++++++++++\n"
    "CRYSTALS 2\n";

// A bump that changes the world is a step of its own: one Backspace takes
// back the turn and keeps the walk before it.
TEST(Undo, ABumpThatTurnsTheRoomIsAStepOfItsOwn) {
  GameSetup setup;
  setup.files.push_back({"switch.dat", SWITCH_LEVEL});
  setup.args = {"--level", "switch.dat"};
  GameRun run = runGame(
      "at 200 press right\nat 500 release right\nat 700 state walked.state\n"
      "at 800 press right\nat 900 release right\nat 2000 state turned.state\n"
      "at 2100 tap backspace\nat 2200 state undone.state\nat 2300 quit\n",
      setup);
  std::string walked = run.file("walked.state");
  ASSERT_NE(walked, "");
  EXPECT_NE(withoutTicks(run.file("turned.state")), withoutTicks(walked));  // the room has turned
  EXPECT_EQ(withoutTicks(run.file("undone.state")), withoutTicks(walked));
}

}  // namespace
