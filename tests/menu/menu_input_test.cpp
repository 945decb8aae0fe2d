// Moving the selection: arrows, mouse hit areas, the level-list cursor and
// the clock set back when the menus close.
#include <gtest/gtest.h>

#include <cstring>

#include "level/level_list.h"
#include "menu/menu.h"
#include "platform/input.h"
#include "sprites/cells.h"

namespace {

Menu menuWithSlots(std::initializer_list<int> slots) {
  Menu m;
  for (int s : slots) m.buttons[s].declared = true;
  m.selected = m.firstSelectable();
  return m;
}

void clearInput() {
  memset(g_keys, 0, sizeof g_keys);
  g_mouseLeft = 0;
}

TEST(MenuSelection, NextAndPreviousSkipUndeclaredSlotsAndWrap) {
  Menu m = menuWithSlots({1, 2, 5});
  std::vector<int> down, up;
  for (int i = 0; i < 4; i++) down.push_back(m.selected = m.selectNext());
  EXPECT_EQ(down, (std::vector<int>{2, 5, 1, 2}));
  m.selected = 1;
  for (int i = 0; i < 4; i++) up.push_back(m.selected = m.selectPrevious());
  EXPECT_EQ(up, (std::vector<int>{5, 2, 1, 5}));

  Menu empty = menuWithSlots({});
  EXPECT_EQ(empty.selectNext(), 0);
  EXPECT_EQ(empty.selectPrevious(), 0);
  Menu zeroOnly = menuWithSlots({0});
  EXPECT_EQ(zeroOnly.selectNext(), 0);  // slot 0 is never selected
}

TEST(MenuSelection, ArrowsRepeatEvery160MsAndUpWins) {
  clearInput();
  Menu m = menuWithSlots({1, 2, 5});
  g_ticks = 1000;
  g_menuRepeatAt = 0;
  g_keys[SDLK_DOWN] = 1;
  g_keys[SDLK_UP] = 1;
  m.handleInput();
  EXPECT_EQ(m.selected, 5);  // only the upward move
  g_keys[SDLK_UP] = 0;
  g_ticks = 1100;
  m.handleInput();
  EXPECT_EQ(m.selected, 5);  // still inside the repeat time
  g_ticks = 1161;
  m.handleInput();
  EXPECT_EQ(m.selected, 1);
  // A deadline far ahead (the clock was set back) is dropped.
  g_menuRepeatAt = 5000;
  m.handleInput();
  EXPECT_EQ(m.selected, 2);
  clearInput();
}

TEST(MenuSelection, MouseSelectsOnlyInsideAndOnlyWhenMoving) {
  clearInput();
  Menu m = menuWithSlots({1, 2, 3});
  m.x = 10;
  m.buttons[1].cell = 0;
  m.buttons[1].x = 100;
  m.buttons[1].y = 100;
  m.buttons[1].width = 50;
  m.buttons[1].height = 20;
  m.buttons[2].cell = 354;  // the hit area of the cell's own size
  g_cells[354].w = 40;
  g_cells[354].h = 40;
  m.buttons[2].x = 300;
  m.buttons[2].y = 300;
  m.buttons[3].cell = -1;  // no image: never taken by the mouse
  m.selected = 3;
  struct Case {
    int x, y, expected;
  } cases[] = {
      {110, 100, 3}, {110, 120, 3}, {111, 101, 1}, {159, 119, 1}, {160, 110, 1},  // 160 is the edge
      {111, 111, 1}, {320, 320, 2}, {340, 320, 2}, {339, 339, 2}, {5, 5, 2},
  };
  g_lastMouseX = g_lastMouseY = -1;
  for (const Case& c : cases) {
    g_mouseX = c.x;
    g_mouseY = c.y;
    m.handleInput();
    EXPECT_EQ(m.selected, c.expected) << c.x << "," << c.y;
  }
  // A resting pointer does not take the selection back.
  m.selected = 3;
  m.handleInput();
  EXPECT_EQ(m.selected, 3);
  EXPECT_EQ(m.buttonAt(115, 105), 1);
  m.type = 1;  // this type ignores the mouse
  g_mouseX = 115;
  g_mouseY = 105;
  m.handleInput();
  EXPECT_EQ(m.selected, 3);
}

TEST(LevelCursor, StepsAndWrapsAroundTheList) {
  struct Case {
    int cursor;
    bool up, down, pageUp, pageDown;
    int expected;
  } cases[] = {
      {9, true, false, false, false, 0}, {0, false, true, false, false, 9}, {7, false, false, true, false, 9},
      {2, false, false, false, true, 0}, {4, true, false, false, false, 5}, {4, false, false, true, false, 9},
      {8, false, false, false, true, 2}, {5, true, true, false, false, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepLevelCursor(c.cursor, 10, c.up, c.down, c.pageUp, c.pageDown), c.expected) << c.cursor;
  EXPECT_EQ(stepLevelCursor(0, 0, false, true, false, false), 0);
}

TEST(LevelCursor, ArrowsInTheLevelSelectionMoveTheCursor) {
  clearInput();
  Menu m = menuWithSlots({1, 2, 3});
  m.id = MENU_SELECTLEVEL;
  m.selected = 1;
  g_levelCount = 10;
  g_levelCursor = 9;
  g_menuRepeatAt = 0;
  g_ticks = 50000;
  g_keys[SDLK_UP] = 1;
  m.handleInput();
  EXPECT_EQ(g_levelCursor, 0);
  EXPECT_EQ(m.selected, 3);
  g_keys[SDLK_UP] = 0;
  g_keys[SDLK_PAGEDOWN] = 1;
  g_levelCursor = 2;
  m.handleInput();
  EXPECT_EQ(g_levelCursor, 0);
  g_levelCount = 0;
  clearInput();
}

TEST(MenuChain, ClosingSetsTheClockBack) {
  clearInput();
  g_ticks = 700;
  openMenu(MENU_GAME);  // no file: an empty menu
  g_ticks = 5000;
  runMenus();
  ASSERT_NE(g_menu, nullptr);  // no input: stays open
  g_keys[SDLK_ESCAPE] = 1;     // Esc in the game menu resumes play
  runMenus();
  EXPECT_EQ(g_menu, nullptr);
  EXPECT_EQ(g_ticks, 700);
  clearInput();
}

TEST(MenuChain, FreeFollowersDeletesTheRest) {
  openMenu(MENU_ENDOFLEVEL);
  openMenu(MENU_GAMEOVER);
  openMenu(MENU_QUIT);
  g_menu->freeFollowers();
  EXPECT_EQ(g_menu->next, nullptr);
  deleteMenuChain();
}

}  // namespace
