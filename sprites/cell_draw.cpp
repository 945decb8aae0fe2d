// Drawing and animating cells: every sprite reaches the screen here. The
// animation state belongs to the cell, so everything showing one cell shows
// the same frame. Each cell is drawn from its own piece of its sheet (its
// pixels with the spans to copy), cut on first use; a sheet given surface
// alpha (the intro's fading logo) is drawn from the sheet itself.
#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/video.h"
#include "sprites/cells.h"

namespace {

// A cell's piece and what it was cut from, so a piece never outlives a change of its cell.
struct CellPiece {
  Piece* piece;
  SDL_Surface* sheet;
  int x, y, w, h;
};

CellPiece s_pieces[MAX_CELLS];

bool pieceMatches(const CellPiece& piece, const Cell& cell, SDL_Surface* sheet) {
  return piece.sheet == sheet && piece.x == cell.x && piece.y == cell.y && piece.w == cell.w &&
         piece.h == cell.h;
}

// The cell's piece, cut when first asked for; null when it has none (a failed
// cut is not retried while the cell stays the same).
const Piece* pieceOf(const Cell& cell, SDL_Surface* sheet) {
  if (cell.id < 0 || cell.id >= MAX_CELLS) return nullptr;
  CellPiece& entry = s_pieces[cell.id];
  if (!pieceMatches(entry, cell, sheet)) {
    delete entry.piece;
    entry = {cutPiece(sheet, cell.x, cell.y, cell.w, cell.h), sheet, cell.x, cell.y, cell.w, cell.h};
  }
  return entry.piece;
}

}  // namespace

void freeCellPieces() {
  for (CellPiece& entry : s_pieces) {
    delete entry.piece;
    entry = CellPiece();
  }
}

void Cell::drawCellImage(int drawX, int drawY) {
  if (sheet <= 0 || sheet >= MAX_BITMAPS) return;
  SDL_Surface* sheetImage = g_bitmaps[sheet].surface;
  if (!sheetImage) return;
  const Piece* piece = (sheetImage->flags & SDL_SRCALPHA) ? nullptr : pieceOf(*this, sheetImage);
  if (piece && blitPiece(*piece, drawX, drawY, g_screen)) return;
  blitSurface(sheetImage, x, y, w, h, drawX, drawY, g_screen);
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
