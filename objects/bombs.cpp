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

// An explosion never reaches column 0 or row 0, but does reach column 19 and row 14.
void Level::explodeAt(int col, int row) {
  Level* level = g_currentLevel;
  if (!level) return;
  addEffect(EFFECT_CELL, EFFECT_MS, col * TILE_SIZE, row * TILE_SIZE);
  const struct {
    bool reached;
    int dc, dr;
  } neighbours[] = {
      {col > 1, -1, 0},
      {col < GRID_COLS - 1, 1, 0},
      {row > 1, 0, -1},
      {row < GRID_ROWS - 1, 0, 1},
  };
  for (const auto& n : neighbours) {
    if (!n.reached) continue;
    level->hitCell(col + n.dc, row + n.dr);
    addEffect(EFFECT_CELL, EFFECT_MS, (col + n.dc) * TILE_SIZE, (row + n.dr) * TILE_SIZE);
  }
}
