// The bomb (heavy: it falls) and the explosion. Anything that lands
// on a bomb sets it off; 250 ms later (the type table's fixed delay,
// type_rules.cpp) it explodes: a puff on its cell and on each of its four
// neighbours, which are hit as an explosion hits them (Level::hitCell): the
// object there is hit and the player standing there dies.
#include "objects/rule_helpers.h"
#include "sound/sound_bank.h"

// At the end of a fall; true when the falling object's step ends here.
bool GameObject::setOffBombBelow(int below) {
  if (below != TYPE_BOMB) return false;
  hitObjectAt(col, row + 1);
  playCue(SAMPLE_SHATTER);
  return true;
}

// The bomb's removal completes: it explodes and is finished.
int32_t GameObject::explode() {
  playCue(SAMPLE_BOOM);
  g_currentLevel->explodeAt(col, row);
  return 1;
}

void Level::hitCell(int col, int row) {
  Level* level = g_currentLevel;
  if (!level) return;
  GameObject* object = level->objectAt(col, row);
  if (object) object->hit(0);
  if (g_player) g_player->hitAt(col, row);
}

// A blast hits the four neighbours of its cell, except that one in column 1
// misses column 0 and one in row 1 misses row 0; column 19 and row 14 are hit.
bool blastReaches(int bombCol, int bombRow, int col, int row) {
  if (row == bombRow && col == bombCol - 1) return bombCol > 1;
  if (row == bombRow && col == bombCol + 1) return bombCol < GRID_COLS - 1;
  if (col == bombCol && row == bombRow - 1) return bombRow > 1;
  if (col == bombCol && row == bombRow + 1) return bombRow < GRID_ROWS - 1;
  return false;
}

void Level::explodeAt(int col, int row) {
  Level* level = g_currentLevel;
  if (!level) return;
  addEffect(EFFECT_CELL, EFFECT_MS, col * TILE_SIZE, row * TILE_SIZE);
  static const int NEIGHBOURS[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& n : NEIGHBOURS) {
    if (!blastReaches(col, row, col + n[0], row + n[1])) continue;
    level->hitCell(col + n[0], row + n[1]);
    addEffect(EFFECT_CELL, EFFECT_MS, (col + n[0]) * TILE_SIZE, (row + n[1]) * TILE_SIZE);
  }
}
