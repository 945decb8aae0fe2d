// The cell list of data/art/cells.art: which sheet each cell is cut from,
// what it shows and how it is painted, and the animations.
#pragma once
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/painters.h"

struct ArtCell {
  int id;
  std::string painter;
  PaintArgs args;
  std::string description;
};

struct ArtSheet {
  std::string file;  // in-game path, e.g. data/gfx/walls_moor.bmp
  int cellW, cellH;  // 0 0 = one picture of the sheet's full size
  int columns;
  int imageW, imageH;          // for a whole-sheet picture
  std::vector<ArtCell> cells;  // consecutive ids; gaps are filled with blank cells
};

struct CellName {
  std::string name;  // without the CELL_ prefix
  int id;
};

struct ArtList {
  std::vector<ArtSheet> sheets;
  std::vector<std::string> animationLines;  // ready for cells.txt
  std::vector<CellName> names;              // in the order of the list
};

// Reads the list; false (after messages naming file and line) when it is broken.
bool readArtList(const std::string& path, ArtList& list);
// Paints every sheet.
Canvas paintSheet(const ArtSheet& sheet);
// The text of data/cells.txt.
std::string cellsText(const ArtList& list);
// The text of the generated header sprites/cell_ids.h: one CELL_ constant a name.
std::string cellIdsText(const ArtList& list);
// One picture per cell, numbered, for looking over the whole set.
Canvas contactSheet(const ArtList& list);
