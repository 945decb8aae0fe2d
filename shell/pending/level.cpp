// Placeholder until the level arrives: no level is ever loaded, but the grid
// operations the object rules use work on g_currentLevel so that the rules
// link and can be driven directly.
#include <vector>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/player.h"
#include "shell/game_state.h"

Effect* g_effects = nullptr;
void replaceLevel(const char*) {}
void Level::draw() {}
void Level::drawHelp() {}
int32_t Level::load(const char*) { return 1; }
int Level::tick() { return 0; }
int Level::goalsMet() {
  for (int i = 0; i < GOAL_TYPES; i++)
    if (goalRemaining[i] != 0) return 0;
  return 1;
}
void Level::resetGoals() {
  for (int i = 0; i < GOAL_TYPES; i++) {
    goalTypes[i] = 48 + i;
    goalRemaining[i] = 0;
  }
}
void Level::addGoal(int type, int n) {
  if (type >= 48 && type <= 57) goalRemaining[type - 48] += n;
}
void Level::removeGoal(int type, int n) { addGoal(type, -n); }
void Level::save(const char*) {}

// Objects taken off the grid, freed with the level.
static std::vector<GameObject*> s_offGrid;

static GridCell* gridCell(int col, int row) {
  if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return nullptr;
  return &g_currentLevel->cells[col + row * GRID_COLS];
}
GameObject* Level::objectAt(int col, int row) {
  if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return nullptr;
  return cells[col + row * GRID_COLS].object;
}
int Level::typeAt(int col, int row) { return objectAt(col, row) ? objectAt(col, row)->type : 0; }
int Level::kindAt(int col, int row) { return objectAt(col, row) ? objectAt(col, row)->kind : 0; }
int Level::isEmptyCell(int col, int row) {
  if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return 0;
  const GridCell& c = cells[col + row * GRID_COLS];
  return !c.object && !c.claimed;
}
int Level::kindAtMost2(int col, int row) {
  if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return 0;
  return !objectAt(col, row) || objectAt(col, row)->kind <= 2;
}
void Level::clearCell(int col, int row) {
  GridCell* c = gridCell(col, row);
  if (!c || !c->object) return;
  s_offGrid.push_back(c->object);
  c->object = nullptr;
  c->claimed = 0;
}
void Level::placeObject(int col, int row, int type) {
  if (!gridCell(col, row)) return;
  clearCell(col, row);
  if (type != -1) new GameObject(type, col * TILE_SIZE, row * TILE_SIZE, 0);
}
void Level::spawnObject(int col, int row, int type) {
  new GameObject(type, col * TILE_SIZE, row * TILE_SIZE, 0);
}
void Level::flipVertical() {
  for (int r = 0; r < 7; r++)
    for (int c = 0; c < GRID_COLS; c++) {
      GridCell t = *gridCell(c, r);
      *gridCell(c, r) = *gridCell(c, 14 - r);
      *gridCell(c, 14 - r) = t;
    }
  for (int r = 0; r < GRID_ROWS; r++)
    for (int c = 0; c < GRID_COLS; c++) {
      GridCell* cell = gridCell(c, r);
      cell->claimed = cell->object != nullptr;
      if (!cell->object) continue;
      GameObject* o = cell->object;
      o->x = c * TILE_SIZE;
      o->y = r * TILE_SIZE;
      o->col = c;
      o->row = r;
      o->dx = o->dy = 0;
    }
}
void Level::hitCell(int col, int row) {
  if (objectAt(col, row)) objectAt(col, row)->hit(0);
  if (g_player) g_player->hitAt(col, row);
}
void Level::explodeAt(int col, int row) {
  addEffect(EFFECT_CELL, EFFECT_MS, col * TILE_SIZE, row * TILE_SIZE);
  const int reach[4][3] = {{-1, 0, col > 1}, {1, 0, col < 19}, {0, -1, row > 1}, {0, 1, row < 14}};
  for (const auto& n : reach) {
    if (!n[2]) continue;
    hitCell(col + n[0], row + n[1]);
    addEffect(EFFECT_CELL, EFFECT_MS, (col + n[0]) * TILE_SIZE, (row + n[1]) * TILE_SIZE);
  }
}
void Level::destroy() {
  for (GridCell& c : cells) {
    delete c.object;
    c = GridCell{0, nullptr};
  }
  for (GameObject* o : s_offGrid) delete o;
  s_offGrid.clear();
}
void addEffect(int, int, int, int) {}
