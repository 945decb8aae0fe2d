// The teleporter: an object that comes to rest directly above it
// is sent to the teleporter's target cell (the level file's TELEPORT line)
// when that cell is free, leaves a vanishing flash where it stood, and rests
// at the target for a while before it may fall or slide.
#include "objects/rule_helpers.h"
#include "platform/input.h"

// At the end of a move. Teleporting needs an object at rest: one that slides
// on is teleported when it arrives above the teleporter.
void GameObject::enterTeleporterBelow() {
  if (level()->typeAt(col, row + 1) == TYPE_TELEPORT && dx == 0) teleportVia(col, row + 1);
}

void GameObject::teleportVia(int col, int row) {
  GameObject* teleporter = g_currentLevel->objectAt(col, row);
  if (!teleporter) return;
  int targetCol = teleporter->teleportCol;
  int targetRow = teleporter->teleportRow;
  if (!isOnGrid(targetCol, targetRow)) return;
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

// Step E: true while the rest after a teleport lasts; the step ends there.
bool GameObject::restsAfterTeleport() {
  if (holdUntil <= 0) return false;
  if (holdUntil > g_ticks) return true;
  holdUntil = 0;
  return false;
}
