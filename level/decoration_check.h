// The level checker's rule that decorations never hide play: a picture
// drawn in front of the figures stands only over lasting walls, and no
// decoration shows a picture of a wall, of earth or of a block (a cell of the
// grid, as it were) over a cell that holds no wall.
//
// A lasting wall is a cell of a plain wall (no rule of its own) that no
// blast can reach. Bombs only come from the level's grid, and any cell that
// is not a wall may one day hold one, so with n bombs a wall lasts when it
// lies more than n blast steps from every cell that is not a wall (each
// bomb can open at most the walls beside its cell). In a level with a flip
// switch the grid also shows upside down while decorations stay put, so the
// cell a decoration covers must pass in both images, and blasts count in
// both. A DECOXY decoration covers every cell its picture overlaps.
#pragma once
#include <string>
#include <vector>

#include "level/level.h"
#include "level/level_check.h"

struct PlacedDecoration {
  int line;        // of its DECO or DECOXY line
  int x, y, w, h;  // the pixels its picture covers where the level draws it
  int cell;        // the picture
  int layer;       // 0 behind the figures, 1 in front
};

// The faults of the decorations over a grid of 15 rows of 20 cell bytes.
std::vector<LevelFault> decorationFaults(const std::string (&grid)[GRID_ROWS],
                                         const std::vector<PlacedDecoration>& decorations);
