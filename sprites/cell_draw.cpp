// Drawing and animating cells: every sprite reaches the screen here. The
// animation state belongs to the cell, so everything showing one cell shows
// the same frame.
#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/video.h"
#include "sprites/cells.h"

void Cell::drawCellImage(int drawX, int drawY) {
  if (sheet <= 0 || sheet >= MAX_BITMAPS) return;
  blitSurface(g_bitmaps[sheet].surface, x, y, w, h, drawX, drawY, g_screen);
}

void Cell::drawCell(int drawX, int drawY, int frame) {
  if (sheet <= 0) return;
  int f = frame == -1 ? currentFrame : frame;
  // Frame numbers outside the list show the cell's own picture.
  int shown = (f >= 0 && f < MAX_FRAMES) ? frames[f] : 0;
  if (shown <= 0 || shown >= MAX_CELLS) {
    drawCellImage(drawX, drawY);
  } else {
    g_cells[shown].drawCellImage(drawX, drawY);
  }
}

int Cell::animateCell() {
  // A due time more than one frame ahead means the clock was set back.
  if (nextFrameTime > g_ticks + frameMs) nextFrameTime = g_ticks;
  if (frameCount != 0 && nextFrameTime <= g_ticks) {
    nextFrameTime = g_ticks + frameMs;
    currentFrame++;
    if (currentFrame >= frameCount) currentFrame = 0;
  }
  return 0;
}

void drawCell(int id, int x, int y, int frame) {
  if (id < 0 || id >= MAX_CELLS) return;
  g_cells[id].drawCell(x, y, frame);
}
