// The .mnu reader: every keyword, the failure rules, and the per-menu
// adjustments made when a menu is opened.
#include <gtest/gtest.h>

#include <cstring>

#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "objects/player.h"
#include "tests/menu/menu_test_support.h"

namespace {

// Writes the text to test.mnu in the scratch folder and loads it into a menu whose id is set
// first, because load makes per-menu changes that depend on the id, such as the option labels and
// the level cursor below.
Menu readMenu(const ScratchDir& dir, const std::string& text, MenuId id = MENU_MAIN) {
  dir.write("test.mnu", text);
  Menu m;
  m.id = id;
  m.load("test.mnu");
  return m;
}

// SIZE, NAME and FONT lines fill the button declared by the BUTTON line just before them, so the
// two NAME lines land in slots 2 and 4.
TEST(MenuFile, EveryKeywordFillsItsField) {
  ScratchDir dir;
  Menu m = readMenu(dir,
                    "MENUTYPE 1\n"
                    "POSITION 30 -40\n"
                    "BACKGROUND 350 140 120 520 420\n"
                    "BACKGROUND 351 160 10 480 110\n"
                    "BUTTON 2 100 200 356\n"
                    "SIZE 260 36\n"
                    "NAME  OPTIONS\n"
                    "FONT 3\n"
                    "ACTIVE 0\n"
                    "SELECTED 2\n"
                    "BUTTON 4 10 20 -1\n"
                    "NAME QUIT\n"
                    "END\n");
  EXPECT_EQ(m.type, 1);
  EXPECT_EQ(m.x, 30);
  EXPECT_EQ(m.y, -40);
  ASSERT_EQ(m.backgroundCount, 2);
  EXPECT_EQ(m.backgrounds[0].cell, 350);
  EXPECT_EQ(m.backgrounds[0].x, 140);
  EXPECT_EQ(m.backgrounds[0].y, 120);
  EXPECT_EQ(m.backgrounds[0].width, 520);
  EXPECT_EQ(m.backgrounds[0].height, 420);
  EXPECT_EQ(m.backgrounds[1].cell, 351);
  const MenuButton& b = m.buttons[2];
  EXPECT_TRUE(b.declared);
  EXPECT_EQ(b.x, 100);
  EXPECT_EQ(b.y, 200);
  EXPECT_EQ(b.cell, 356);
  EXPECT_EQ(b.width, 260);
  EXPECT_EQ(b.height, 36);
  EXPECT_STREQ(b.label, " OPTIONS");  // everything after one separator
  EXPECT_EQ(b.font, 3);
  EXPECT_STREQ(m.buttons[4].label, "QUIT");
  EXPECT_EQ(m.buttons[4].cell, -1);
  // Slot 4 has no FONT line and keeps font 1, the value every declared button starts with.
  EXPECT_EQ(m.buttons[4].font, 1);
  EXPECT_FALSE(m.buttons[1].declared);
  // Slots that no BUTTON line names stay undeclared, with cell -1.
  EXPECT_EQ(m.buttons[1].cell, -1);
  EXPECT_EQ(m.selected, 2);  // the first declared slot, whatever SELECTED says
}

// Both a file holding only END and a file that cannot be opened leave the menu with no
// backgrounds, no declared slots and selected 0, which means nothing is selected.
TEST(MenuFile, EmptyOrMissingFileGivesAnEmptyMenu) {
  ScratchDir dir;
  Menu onlyEnd = readMenu(dir, "END\n");
  EXPECT_EQ(onlyEnd.backgroundCount, 0);
  EXPECT_EQ(onlyEnd.selected, 0);
  Menu missing;
  missing.load("no/such.mnu");
  EXPECT_EQ(missing.backgroundCount, 0);
  EXPECT_EQ(missing.selected, 0);
  for (const MenuButton& b : missing.buttons) EXPECT_FALSE(b.declared);
}

TEST(MenuFile, BrokenLinesAreIgnored) {
  ScratchDir dir;
  std::string text =
      "SIZE 5 6\nNAME EARLY\nFONT 2\n"      // before any BUTTON
      "BUTTON 10 1 2 3\nBUTTON -1 1 2 3\n"  // slots outside 0..9
      "BUTTON 3 1 2\n"                      // a number missing
      "BACKGROUND 1 2 3 4\n"                // a number missing
      "POSITION 7 x\n"                      // the second number unreadable: x is still read
      "MENUTYPE x\n"
      "button 5 1 2 3\n"  // keywords are case-sensitive: a comment
      "BUTTON 6 1 2 3\nNAME\nNAME \nSIZE 9 x\nFONT x\n";
  // The malformed BACKGROUND line above is not stored, so these 17 lines are the only backgrounds
  // offered, and the reader keeps just the first MENU_BACKGROUNDS of them.
  for (int i = 0; i < 17; i++) text += "BACKGROUND " + std::to_string(i) + " 0 0 0 0\n";
  // Reading stops at END, so the BUTTON 7 line after it never declares slot 7.
  Menu m = readMenu(dir, text + "END\nBUTTON 7 1 2 3\n");
  for (int slot : {3, 5, 7}) EXPECT_FALSE(m.buttons[slot].declared) << slot;
  EXPECT_TRUE(m.buttons[6].declared);
  EXPECT_STREQ(m.buttons[6].label, "");
  // "SIZE 9 x" keeps the width it could read and leaves the height at 0, the same partial read as
  // "POSITION 7 x".
  EXPECT_EQ(m.buttons[6].width, 9);
  EXPECT_EQ(m.buttons[6].height, 0);
  EXPECT_EQ(m.buttons[6].font, 1);
  EXPECT_EQ(m.x, 7);
  EXPECT_EQ(m.y, 0);
  EXPECT_EQ(m.type, 0);
  EXPECT_EQ(m.backgroundCount, MENU_BACKGROUNDS);
  EXPECT_EQ(m.backgrounds[14].cell, 14);
  // Slot 6 is the only button that survived the broken lines, so it is the first one the menu can
  // select.
  EXPECT_EQ(m.selected, 6);
}

// Huge positions and sizes are held near the screen, so finding the button
// under the pointer and drawing cannot overflow.
TEST(MenuFile, HugeNumbersAreHeldNearTheScreen) {
  ScratchDir dir;
  Menu m = readMenu(dir,
                    "POSITION 2147483647 -2147483648\n"
                    "BACKGROUND 1 2147483647 -2147483648 2147483647 5\n"
                    "BUTTON 1 2147483647 2147483647 0\nSIZE 2147483647 2147483647\n");
  // Positions and sizes are clamped to the range -10000 to 10000; the background height of 5
  // already lies inside it and is kept.
  EXPECT_EQ(m.x, 10000);
  EXPECT_EQ(m.y, -10000);
  EXPECT_EQ(m.buttons[1].x, 10000);
  EXPECT_EQ(m.buttons[1].height, 10000);
  EXPECT_EQ(m.backgrounds[0].y, -10000);
  EXPECT_EQ(m.backgrounds[0].height, 5);
  // The clamped button starts at x 10000, far to the right of the point (400, 300), so no button
  // is found there and the result is 0.
  EXPECT_EQ(m.buttonAt(400, 300), 0);
}

TEST(MenuFile, FileWithoutEndAndLongLines) {
  ScratchDir dir;
  std::string longName(100, 'A');
  // The file has no END line and its last line has no line break, so reading ends at the end of
  // the file.
  Menu m = readMenu(dir, "BUTTON 1 0 0 0\nNAME " + longName + "\nBUTTON 2 0 0 0\nNAME LAST");
  // The long line is read in pieces; the second piece is a comment line.
  EXPECT_EQ(strlen(m.buttons[1].label), 74u);
  EXPECT_STREQ(m.buttons[2].label, "LAST");  // no line break to drop at the end of the file
}

TEST(MenuFile, OnlySlotZeroLeavesNothingSelected) {
  ScratchDir dir;
  Menu m = readMenu(dir, "BUTTON 0 10 10 0\nNAME TITLE\nEND\n");
  EXPECT_TRUE(m.buttons[0].declared);
  // Slot 0 is declared but can never be selected, so with no other button the selection stays 0.
  EXPECT_EQ(m.selected, 0);
}

// A second openMenu links the new menu as g_menu->next and leaves g_menu on the first one opened;
// the ids come from the caller, since "MENU 7" in the file does not change the id.
TEST(MenuFile, OpenMenuKeepsTheRequestedIdAndChains) {
  ScratchDir dir;
  dir.write("data/menu/about.mnu", "MENU 7\nBUTTON 1 0 0 0\nEND\n");
  dir.write("data/menu/gameover.mnu", "BUTTON 2 0 0 0\nEND\n");
  openMenu(MENU_ABOUT);
  openMenu(99);  // unknown ids use the game-over file
  ASSERT_NE(g_menu, nullptr);
  EXPECT_EQ(g_menu->id, MENU_ABOUT);
  ASSERT_NE(g_menu->next, nullptr);
  EXPECT_EQ(g_menu->next->id, 99);
  EXPECT_EQ(g_menu->next->selected, 2);
  deleteMenuChain();
  EXPECT_EQ(g_menu, nullptr);
}

// For MENU_OPTION, load replaces the labels of slots 1 to 3 with text built from g_playerFigure,
// g_musicOn and g_fullscreen.
TEST(MenuFile, OptionLabelsFollowTheSettings) {
  ScratchDir dir;
  const std::string text =
      "BUTTON 1 0 0 0\nNAME FIGURE\nBUTTON 2 0 0 0\nNAME X\nBUTTON 3 0 0 0\nNAME Y\nEND\n";
  g_musicOn = 1;
  g_fullscreen = 0;
  g_playerFigure = 1;
  Menu m = readMenu(dir, text, MENU_OPTION);
  EXPECT_STREQ(m.buttons[1].label, "PLAYER: WOMAN");
  EXPECT_STREQ(m.buttons[2].label, "MUSIC ON");
  EXPECT_STREQ(m.buttons[3].label, "FULLSCREEN NO");
  g_musicOn = 0;
  g_fullscreen = 1;
  g_playerFigure = 0;
  m = readMenu(dir, text, MENU_OPTION);
  EXPECT_STREQ(m.buttons[1].label, "PLAYER: MAN");
  EXPECT_STREQ(m.buttons[2].label, "MUSIC OFF");
  EXPECT_STREQ(m.buttons[3].label, "FULLSCREEN YES");
  // g_fullscreen is shared global state, so the windowed setting is put back before the next read.
  g_fullscreen = 0;
  // Other menus keep the file's labels.
  EXPECT_STREQ(readMenu(dir, text).buttons[2].label, "X");
}

// Loading MENU_SELECTLEVEL moves g_levelCursor from 77 to the first unsolved entry; for {1, 1, 0,
// 0} that is index 2, and an empty list gives 0.
TEST(MenuFile, LevelSelectionStartsOnTheFirstUnsolvedEntry) {
  ScratchDir dir;
  struct Case {
    std::vector<int> solved;
    int cursor;
  } cases[] = {
      {{1, 1, 0, 0}, 2}, {{0, 1, 0}, 0}, {{1, 1, 1, 0}, 3}, {{1, 1, 1, 1}, 3},  // all solved: the last entry
      {{1}, 0},          {{}, 0},
  };
  for (const Case& c : cases) {
    g_levelCount = static_cast<int>(c.solved.size());
    for (int i = 0; i < g_levelCount; i++) g_levelList[i].solved = c.solved[i];
    g_levelCursor = 77;
    Menu m = readMenu(dir, "BUTTON 1 0 0 354\nBUTTON 2 0 0 355\nEND\n", MENU_SELECTLEVEL);
    EXPECT_EQ(g_levelCursor, c.cursor) << "entries " << g_levelCount;
    // Selected is 3 in every case, even though the file declares only slots 1 and 2.
    EXPECT_EQ(m.selected, 3);
  }
  // The entry count is global, so it is emptied again for the tests that follow.
  g_levelCount = 0;
}

}  // namespace
