// The level grid: queries with neutral answers off the grid, the changes the
// object rules make (clear, place, spawn, flip), and the list of objects that
// have left the grid and wait to be freed. Hitting a cell and the explosion
// are the bomb's rules (objects/bombs.cpp).
#include <algorithm>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/player.h"

static GridCell* cellOf(Level* level, int col, int row) {
  if (!level || !isOnGrid(col, row)) return nullptr;
  return &level->cells[col + row * GRID_COLS];
}

GameObject* Level::objectAt(int col, int row) {
  GridCell* cell = cellOf(this, col, row);
  return cell ? cell->object : nullptr;
}

int Level::typeAt(int col, int row) {
  GameObject* object = objectAt(col, row);
  return object ? object->type : 0;
}

int Level::kindAt(int col, int row) {
  GameObject* object = objectAt(col, row);
  return object ? object->kind : 0;
}

int Level::isEmptyCell(int col, int row) {
  GridCell* cell = cellOf(this, col, row);
  return cell && !cell->object && cell->claimed == 0;
}

int Level::kindAtMost2(int col, int row) {
  GridCell* cell = cellOf(this, col, row);
  return cell && (!cell->object || cell->object->kind <= KIND_SOFT);
}

void Level::clearCell(int col, int row) {
  Level* level = g_currentLevel;
  GridCell* cell = cellOf(level, col, row);
  if (!cell || !cell->object) return;
  level->releaseObject(cell->object);
  cell->object = nullptr;
  cell->claimed = 0;
}

void Level::placeObject(int col, int row, int type) {
  Level* level = g_currentLevel;
  if (!cellOf(level, col, row)) return;
  level->clearCell(col, row);
  if (type == -1) return;
  // A crystal made during play (out of a cracking shell) is a crystal to
  // clear like those of the file: it counts toward its goal, so clearing it
  // with a partner solves the level instead of driving the counter below 0.
  level->addGoal(type, 1);
  new GameObject(type, col * TILE_SIZE, row * TILE_SIZE, 0);
}

void Level::spawnObject(int col, int row, int type) {
  Level* level = g_currentLevel;
  GridCell* cell = cellOf(level, col, row);
  if (!cell) return;
  // The new object seats itself over whatever stood here; keep that one freeable.
  if (cell->object) level->releaseObject(cell->object);
  new GameObject(type, col * TILE_SIZE, row * TILE_SIZE, 0);
}

void Level::flipVertical() {
  Level* level = g_currentLevel;
  if (!level) return;
  for (int r = 0; r < GRID_ROWS / 2; r++) {
    for (int col = 0; col < GRID_COLS; col++) {
      std::swap(level->cells[col + r * GRID_COLS], level->cells[col + (GRID_ROWS - 1 - r) * GRID_COLS]);
    }
  }
  for (int row = 0; row < GRID_ROWS; row++) {
    for (int col = 0; col < GRID_COLS; col++) {
      GridCell& cell = level->cells[col + row * GRID_COLS];
      GameObject* object = cell.object;
      cell.claimed = object ? 1 : 0;
      if (!object) continue;
      object->x = col * TILE_SIZE;
      object->y = row * TILE_SIZE;
      object->col = col;
      object->row = row;
      object->dx = 0;
      object->dy = 0;
    }
  }
}

void Level::releaseObject(GameObject* object) {
  if (!object) return;
  if (std::find(released.begin(), released.end(), object) != released.end()) return;
  released.push_back(object);
}

// An object released and then seated again (for instance put back by a rule)
// is on the grid once more and is not freed.
void Level::freeReleasedObjects() {
  for (GameObject* object : released) {
    GridCell* cell = cellOf(this, object->col, object->row);
    if (cell && cell->object == object) continue;
    delete object;
  }
  released.clear();
}
