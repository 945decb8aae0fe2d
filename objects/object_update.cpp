// The 20 ms step of a grid object, in the order its parts run, and the
// arrival at the end of a one-cell move, which hands over to the contact
// rules of each mechanic. Cells are named relative to the object's current
// cell: L, R, U, D and the corners LU, RU, LD, RD.
#include "objects/rule_helpers.h"
#include "platform/input.h"

namespace {

// Neighbour lists of the crystal match and the breaker rule, in test order.
const int L_R_D_U[][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
const int L_R_U[][2] = {{-1, 0}, {1, 0}, {0, -1}};
const int L_R_D[][2] = {{-1, 0}, {1, 0}, {0, 1}};

}  // namespace

// An object for which no part below does anything is skipped by the level's
// step without a call (staysPutThisStep in game_object.h): keep the two in step.
int32_t GameObject::update() {
  // A. Vertical move; an arrival may end the step (landing on a bomb or a
  // fragile block).
  if (dy != 0 && arriveVertically()) return 0;
  // B. Horizontal move.
  if (dx != 0) arriveHorizontally();
  // C. Springs launch what rests on them and retract when freed (springs.cpp).
  if (dx == 0 && dy == 0) runSprings();
  // D. Removal: wait for it, then complete it (removal.cpp).
  if (removeAt > 0) {
    if (removeAt > g_ticks) return 0;
    return completeRemoval();
  }
  // E. Rest after a teleport (teleporters.cpp).
  if (restsAfterTeleport()) return 0;
  // F. Falling (falling.cpp) and the rolling ball (ball.cpp).
  if (kind >= KIND_ROUND && level()->floating == 0) {
    fall();
    rollBallOn();
  }
  // G. Rolling off round things, left first (falling.cpp).
  if (level()->floating == 0 && kind >= KIND_ROUND && kind <= KIND_CRYSTAL && dx == 0) rollOff();
  // H. Only the ball remembers its rolling direction.
  if (type != TYPE_BALL) rollDx = 0;
  return 0;
}

// Step A. Returns 1 when the object's step ends here.
int32_t GameObject::arriveVertically() {
  y += dy;
  if (y != row * TILE_SIZE) return 0;
  if (dy < 0) {
    dy = 0;
    matchCrystals(L_R_D_U, 4);
    breakWalls(L_R_U, 3);
    leaveCellBelowAfterRising();
    return 0;
  }
  crushPlayerBelow();
  dy = 0;
  leaveCell(0, -1);
  int below = level()->typeAt(col, row + 1);
  playLandingSound(below);
  if (setOffBombBelow(below) || breakFragileBelow(below)) return 1;
  crackShellBelow(below);
  enterTeleporterBelow();
  breakWalls(L_R_D, 3);
  matchCrystals(L_R_D_U, 4);
  return 0;
}

// Step B.
void GameObject::arriveHorizontally() {
  rollDx = dx;
  x += dx;
  if (x != col * TILE_SIZE) return;
  int step = dx;
  dx = 0;
  int side = step < 0 ? -1 : 1;
  leaveCell(-side, 0);
  slideOnSlippery(side);
  breakFragileAhead(side);
  enterTeleporterBelow();
  breakWalls(L_R_D_U, 4);
  matchCrystals(L_R_D_U, 4);
}

// Frees the cell the object has just left. It is normally only reserved; a
// spring arm found there (the object was lifted) is taken off through the
// level, which frees it. Any other object there is not the mover's to remove.
void GameObject::leaveCell(int dc, int dr) {
  if (!level()->objectAt(col + dc, row + dr))
    vacate(dc, dr);
  else
    clearSpringArm(dc, dr);
}
