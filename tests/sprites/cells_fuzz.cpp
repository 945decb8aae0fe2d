// Fuzz target for the cell table loader: any "cells.txt" loads without a
// fault, and every cell then draws and animates. Two sheets lie beside it,
// "a.bmp" (160x80) and "b.bmp" (40x40), so that sheet lines can cut real
// pictures; SDL runs on its dummy video driver.
#include <cstdint>
#include <cstdlib>

#include "platform/input.h"
#include "sprites/cells.h"
#include "tests/support/fuzz_scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzScratchFolder("cells_fuzz");
  openFuzzScreen();
  writeBlankSheet("a.bmp", 160, 80);
  writeBlankSheet("b.bmp", 40, 40);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFuzzInput("cells.txt", data, size);
  loadCells("cells.txt");
  g_ticks += 1000;
  for (int id = 0; id < MAX_CELLS; id++) {
    g_cells[id].animateCell();
    drawCell(id, id % SCREEN_WIDTH, id % SCREEN_HEIGHT, -1);
  }
  freeCells();
  return 0;
}
