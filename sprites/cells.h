// The cell table: every picture the game draws is a cell, a rectangle of a
// sprite sheet addressed by a number 0..499, optionally animated by a list of
// other cells. Cell numbers double as object type codes and level characters.
#pragma once

constexpr int MAX_CELLS = 500;
constexpr int MAX_FRAMES = 24;
constexpr int DEFAULT_FRAME_MS = 100;

struct Cell {
  int id;
  char name[80];
  int sheet;  // index in g_bitmaps; 0 = never drawn
  int x, y, w, h;
  int frames[MAX_FRAMES];
  int frameCount;  // 0 = not animated
  int currentFrame;
  int nextFrameTime;
  int frameMs;

  void drawCellImage(int x, int y);
  void drawCell(int x, int y, int frame);  // frame -1 = currentFrame
  int animateCell();
};

extern Cell g_cells[MAX_CELLS];

extern const char* const CELLS_FILE;  // "data/cells.txt", the game's cell table

// Loads "data/cells.txt"-style files: 0 when END (or end of file) was reached,
// -1 when the file cannot be opened.
int loadCells(const char* fileName);
int freeCells();
// Frees the pieces cells are drawn from (cut again when next drawn).
void freeCellPieces();

// Convenience used everywhere: draws cell `id` (ignored outside 0..499).
void drawCell(int id, int x, int y, int frame);
