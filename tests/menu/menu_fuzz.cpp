// Fuzz target for the menu reader: any menu file loads without a fault, and
// the menu then draws, moves its selection and finds buttons under the
// pointer. SDL runs on its dummy video driver with blank fonts, and the cell
// table holds one sheet, so buttons and backgrounds really draw.
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdlib>

#include "menu/menu.h"
#include "platform/font.h"
#include "sprites/cells.h"
#include "tests/support/fuzz_scratch.h"

constexpr int FONT_SHEET_SIZE = 512;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzScratchFolder("menu_fuzz");
  openFuzzScreen();
  writeBlankSheet("sheet.bmp", 160, 80);
  for (SDL_Surface*& font : g_fonts) {
    font = SDL_CreateRGBSurface(SDL_SWSURFACE, FONT_SHEET_SIZE, FONT_SHEET_SIZE, 16, 0, 0, 0, 0);
  }
  const uint8_t cells[] = "0 sheet.bmp 40 40 1\n1 sheet.bmp 40 40\n";
  writeFuzzInput("cells.txt", cells, sizeof cells - 1);
  loadCells("cells.txt");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFuzzInput("menu.mnu", data, size);
  Menu* menu = new Menu();
  menu->load("menu.mnu");
  drawMenus(menu);
  for (int step = 0; step < MENU_BUTTONS + 1; step++) menu->selected = menu->selectNext();
  for (int step = 0; step < MENU_BUTTONS + 1; step++) menu->selected = menu->selectPrevious();
  for (int point = 0; point < SCREEN_WIDTH; point += 97)
    menu->buttonAt(point, point * SCREEN_HEIGHT / SCREEN_WIDTH);
  delete menu;
  return 0;
}
