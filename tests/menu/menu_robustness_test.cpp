// Every menu takes any input without harm: the screens that nothing in the
// game opens, and long random walks through the real game's menus.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <random>
#include <string>

#include "menu/menu.h"
#include "platform/input.h"
#include "tests/menu/flow_script.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/game_runner.h"

namespace {

// Runs f with the repository as the working directory, where data/menu lies.
template <typename F>
void inSourceTree(F f) {
  // The caller's working directory is saved here so it can be restored after f has run.
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(sourceDir().c_str()), 0);
  f();
  ASSERT_EQ(chdir(cwd), 0);
}

// Slot 0 is never selected, so a selection above 0 means each file declares at least one button in
// slots 1 and up; id 17 is not checked.
TEST(MenuRobustness, EveryMenuFileHasAButton) {
  inSourceTree([] {
    for (MenuId id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}) {
      ASSERT_EQ(access(menuFile(id), R_OK), 0) << menuFile(id);
      openMenu(id);
      EXPECT_GT(g_menu->selected, 0) << menuFile(id);
      deleteMenuChain();
    }
  });
}

// dispatchAction reads g_keys directly, so each key is pressed only for its own call and released
// before the next one.
TEST(MenuRobustness, ScreensOutsideTheFlowOnlyClose) {
  struct Case {
    MenuId id;
    int onEnter, onEscape;
  } cases[] = {{MENU_PLAYER, 0, -1},
               {MENU_NEWGAME, 0, -1},
               {MENU_TOPTEN, 0, MENU_MAIN},
               {MENU_LEVELCODE, 0, MENU_MAIN},
               {MENU_HELP, MENU_MAIN, MENU_MAIN},
               {MENU_NEWTOPSCORE, 0, -1}};
  inSourceTree([&] {
    for (const Case& c : cases) {
      openMenu(c.id);
      for (int slot = 0; slot < MENU_BUTTONS; slot++) {
        g_menu->selected = slot;
        g_keys[SDLK_RETURN] = 1;
        EXPECT_EQ(g_menu->dispatchAction(), c.onEnter) << c.id << " slot " << slot;
        g_keys[SDLK_RETURN] = 0;
      }
      g_keys[SDLK_ESCAPE] = 1;
      EXPECT_EQ(g_menu->dispatchAction(), c.onEscape) << c.id;
      g_keys[SDLK_ESCAPE] = 0;
      deleteMenuChain();
    }
  });
}

// Random keys, clicks and waits; the same seed gives the same walk.
std::string randomWalk(unsigned seed, int steps) {
  // Return appears three times, so Enter makes up 3 of the 11 possible key taps.
  static const char* const KEYS[] = {"up",     "down",   "left",   "right",    "return", "return",
                                     "return", "escape", "pageup", "pagedown", "space"};
  std::mt19937 random(seed);
  std::string s;
  int t = 200;
  for (int i = 0; i < steps; i++) {
    // Values 0 to 10 tap a key, 11 and 12 move the mouse and click 40 ms later, and 13 adds a 2000
    // ms wait; every step then advances the clock by 120 to 419 ms.
    int what = random() % 14;
    if (what < 11) {
      s += "at " + std::to_string(t) + " tap " + KEYS[what] + "\n";
    } else if (what < 13) {
      s += "at " + std::to_string(t) + " mouse " + std::to_string(random() % 800) + " " +
           std::to_string(random() % 600) + "\nat " + std::to_string(t + 40) + " click\n";
    } else {
      t += 2000;  // let the level run
    }
    t += 120 + random() % 300;
  }
  // The run ends with a quit 200 ms after the last step.
  return s + "at " + std::to_string(t + 200) + " quit\n";
}

// Eight fixed seeds give eight repeatable walks of 300 steps each; each walk must exit with code
// 0, print no sanitizer or runtime-error report and print the quit message.
TEST(MenuRobustness, RandomWalksThroughTheMenusEndCleanly) {
  for (unsigned seed = 1; seed <= 8; seed++) {
    SCOPED_TRACE("walk " + std::to_string(seed));
    GameRun run = runGame(randomWalk(seed, 300), withFakeOpener());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.stderrText.find("Sanitizer"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("runtime error"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stdoutText.find("Quiting....\n"), std::string::npos);
  }
}

}  // namespace
