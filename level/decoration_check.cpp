// Decorations that would hide play (the rule is explained in the header).
#include "level/decoration_check.h"

#include <array>
#include <cstring>

#include "level/grid_chars.h"
#include "objects/game_object.h"
#include "objects/object_names.h"

namespace {

using CellSet = std::array<bool, GRID_CELLS>;

int cellIndex(int col, int row) { return col + row * GRID_COLS; }
int cellOf(int pixel) { return pixel >= 0 ? pixel / TILE_SIZE : -1 - (-1 - pixel) / TILE_SIZE; }
int flippedRow(int row) { return GRID_ROWS - 1 - row; }

const int NEIGHBOURS[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

struct Grid {
  const std::string (&rows)[GRID_ROWS];

  // The type code of the object on a cell; -1 when the cell holds none.
  int typeAt(int col, int row) const {
    unsigned char byte = static_cast<unsigned char>(rows[row][col]);
    return gridCharRole(byte) == GRID_OBJECT ? gridCharType(byte) : -1;
  }
  bool isWall(int col, int row) const {
    int type = typeAt(col, row);
    return type >= 0 && strcmp(objectName(type), "wall") == 0;
  }
  int count(int type) const {
    int n = 0;
    for (int row = 0; row < GRID_ROWS; row++)
      for (int col = 0; col < GRID_COLS; col++) n += typeAt(col, row) == type;
    return n;
  }
};

// A blast from one cell reaches another, upright or, when the level turns
// over, upside down.
bool blastCrosses(int fromCol, int fromRow, int col, int row, bool turns) {
  return blastReaches(fromCol, fromRow, col, row) ||
         (turns && blastReaches(fromCol, flippedRow(fromRow), col, flippedRow(row)));
}

// The walls no bomb of the level can ever open.
CellSet lastingWalls(const Grid& grid, bool turns) {
  CellSet open;  // cells a bomb may come to rest on
  for (int row = 0; row < GRID_ROWS; row++)
    for (int col = 0; col < GRID_COLS; col++) open[cellIndex(col, row)] = !grid.isWall(col, row);
  for (int bomb = grid.count(TYPE_BOMB); bomb > 0; bomb--) {
    CellSet next = open;
    for (int row = 0; row < GRID_ROWS; row++) {
      for (int col = 0; col < GRID_COLS; col++) {
        for (const auto& n : NEIGHBOURS) {
          int c = col + n[0], r = row + n[1];
          if (isOnGrid(c, r) && open[cellIndex(c, r)] && blastCrosses(c, r, col, row, turns))
            next[cellIndex(col, row)] = true;
        }
      }
    }
    if (next == open) break;
    open = next;
  }
  CellSet lasting;
  for (int i = 0; i < GRID_CELLS; i++) lasting[i] = !open[i];
  return lasting;
}

std::string withArticle(const std::string& name) { return name == "earth" ? name : "a " + name; }

// What a cell that is no wall holds, for a message.
std::string contents(const Grid& grid, int col, int row) {
  int type = grid.typeAt(col, row);
  return type < 0 ? "it is open" : "it holds " + withArticle(objectName(type));
}

std::string cellText(int col, int row) {
  return "(" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

// The cells a decoration covers on the screen.
std::vector<std::pair<int, int>> coveredCells(const PlacedDecoration& d) {
  std::vector<std::pair<int, int>> cells;
  for (int row = cellOf(d.y); row <= cellOf(d.y + d.h - 1); row++)
    for (int col = cellOf(d.x); col <= cellOf(d.x + d.w - 1); col++)
      if (isOnGrid(col, row)) cells.push_back({col, row});
  return cells;
}

// The name of the grid thing a picture shows when it looks like a cell of
// the grid (a wall, earth, or a block that fills a cell as a wall does);
// null for any other picture.
const char* gridLikeName(int cell) {
  for (int set = 0; set < GRAPHIC_SETS; set++) {
    for (const LegendPicture& p : legendPictures(set)) {
      if (p.cell != cell) continue;
      for (const char* name : {"wall", "earth", "salt wall", "glass block", "ice"})
        if (strcmp(p.name, name) == 0) return name;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<LevelFault> decorationFaults(const std::string (&rows)[GRID_ROWS],
                                         const std::vector<PlacedDecoration>& decorations) {
  Grid grid{rows};
  bool turns = grid.count(TYPE_FLIP_SWITCH) > 0;
  CellSet lasting = lastingWalls(grid, turns);
  std::vector<LevelFault> faults;
  for (const PlacedDecoration& d : decorations) {
    const char* looksLike = gridLikeName(d.cell);
    for (const auto& [col, row] : coveredCells(d)) {
      // Upright first; upside down only when the level turns over.
      for (int image = 0; image < (turns ? 2 : 1); image++) {
        int gridRow = image ? flippedRow(row) : row;
        std::string when = image ? "upside down " : "";
        bool wall = grid.isWall(col, gridRow);
        std::string why = when + (wall ? "a bomb's blast can reach it" : contents(grid, col, gridRow));
        std::string where = cellText(col, row);
        std::string fault;
        if (d.layer == 1 && !lasting[cellIndex(col, gridRow)])
          fault = "front decoration " + std::to_string(d.cell) + " covers " + where +
                  ", which is no lasting wall: " + why;
        else if (looksLike && !wall)
          fault = "decoration " + std::to_string(d.cell) + " shows " + withArticle(looksLike) + " over " +
                  where + ", but " + why;
        if (fault.empty()) continue;
        faults.push_back({d.line, col, row, fault});
        break;
      }
    }
  }
  return faults;
}
