// Removal of grid objects (the hit rule and its completion), the player's
// bump, and teleporting with the rest that follows it.
#include "level/level.h"
#include "objects/game_object.h"
#include "objects/type_rules.h"
#include "platform/input.h"
#include "shell/game_state.h"
#include "sound/sound_bank.h"
#include "sprites/cells.h"

namespace {


int cellFrames(int type) { return type >= 0 && type < MAX_CELLS ? g_cells[type].frameCount : 0; }

int cellFrameMs(int type) { return type >= 0 && type < MAX_CELLS ? g_cells[type].frameMs : 0; }

// The due time of a removal. A cell without frames would give a negative
// delay, and a due time of 0 or less would read as "not being removed".
int dueTime(int delayMs) {
  int due = g_ticks + (delayMs > 0 ? delayMs : 0);
  return due > 0 ? due : 1;
}

}  // namespace

void GameObject::hit(int delayMs) {
  if (removeAt != 0) return;
  int delay = delayMs != 0 ? delayMs : DEFAULT_REMOVE_MS;
  if (kind == KIND_CRYSTAL) playCue(SAMPLE_SPARKLE);
  const TypeRule& rule = typeRule(type);
  if (rule.hitBecomes >= 0) {
    int becomes = rule.hitBecomes;
    // The animation stops the object on the cell it was moving into; the
    // cell it was leaving is released now, or it would stay reserved.
    releaseCellLeft();
    construct(becomes, col * TILE_SIZE, row * TILE_SIZE, 0);
    if (rule.hitSample >= 0) playCue(rule.hitSample);
    removeAt = dueTime((cellFrames(becomes) - 1) * cellFrameMs(becomes));
  } else if (rule.hitFixedMs > 0) {
    removeAt = dueTime(rule.hitFixedMs);
  } else {
    removeAt = dueTime(delay);
  }
}

// Step D of update once the removal time has come; returns the update's result.
int32_t GameObject::completeRemoval() {
  if (kind == KIND_CRYSTAL) {
    g_crystals += 1;
    addEffect(EFFECT_CELL, EFFECT_MS, x, y);
    g_currentLevel->removeGoal(type, 1);
  }
  releaseCellLeft();
  const TypeRule& rule = typeRule(type);
  switch (rule.completion) {
    case COMPLETE_EXPLODE:
      playCue(SAMPLE_BOOM);
      g_currentLevel->explodeAt(col, row);
      return 1;
    case COMPLETE_REPLACE:
      g_currentLevel->placeObject(col, row, rule.becomes);
      return 0;
    case COMPLETE_REPLACE_AND_FLIP:
      g_currentLevel->placeObject(col, row, rule.becomes);
      g_currentLevel->flipVertical();
      playCue(SAMPLE_BOING);
      return 0;
    case COMPLETE_FINISH:
      break;
  }
  return 1;
}

// Frees the cell a moving object is leaving. Only a reserved cell (claimed,
// no object) is freed: a spring that launched the object has put its arm there.
void GameObject::releaseCellLeft() {
  int dc = dx > 0 ? -1 : dx < 0 ? 1 : 0;
  int dr = dy > 0 ? -1 : dy < 0 ? 1 : 0;
  if (dc == 0 && dr == 0) return;
  if (g_currentLevel->objectAt(col + dc, row + dr) == nullptr) vacate(dc, dr);
}

void GameObject::bump() {
  if (isMoving() || removeAt != 0) return;
  if (type == TYPE_SMASHABLE || type == TYPE_FLIP_SWITCH || type == TYPE_FLIP_SWITCH_FLIPPED)
    hit(0);
  playCueUnique(SAMPLE_BUMP);
}

void GameObject::teleportVia(int col, int row) {
  GameObject* teleporter = g_currentLevel->objectAt(col, row);
  if (!teleporter) return;
  int targetCol = teleporter->teleportCol;
  int targetRow = teleporter->teleportRow;
  if (targetCol < 0 || targetCol >= GRID_COLS || targetRow < 0 || targetRow >= GRID_ROWS) return;
  const GridCell& target = g_currentLevel->cells[targetCol + targetRow * GRID_COLS];
  if (target.object || target.claimed) return;
  vacate(0, 0);
  g_currentLevel->spawnObject(this->col, this->row, TYPE_VANISH);
  GameObject* flash = g_currentLevel->objectAt(this->col, this->row);
  if (flash) flash->hit(cellFrames(TYPE_VANISH) * cellFrameMs(TYPE_VANISH));
  this->col = targetCol;
  this->row = targetRow;
  x = targetCol * TILE_SIZE;
  y = targetRow * TILE_SIZE;
  seat(0, 0);
  hold();
}

void GameObject::hold() {
  if (holdUntil == 0) holdUntil = g_ticks + TELEPORT_HOLD_MS;
}
