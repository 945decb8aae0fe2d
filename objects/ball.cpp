// The ball: a round object (kind 3) that keeps rolling sideways in the
// direction of its last move while the way is free, runs over the player,
// breaks a fragile block it rolls against, and plays its rolling frames
// forwards to the right and backwards to the left. Only the ball keeps its
// rolling direction (rollDx) from one step to the next (object_update.cpp).
#include "objects/rule_helpers.h"
#include "sound/sound_bank.h"

// Step F, after falling: a ball at rest rolls on.
void GameObject::rollBallOn() {
  if (type != TYPE_BALL || dx != 0) return;
  if (dy == 0) {
    if (rollDx == MOVE_STEP && level()->isEmptyCell(col + 1, row)) {
      startMoveRight();
      killPlayerAt(col, row);
    }
    if (rollDx == -MOVE_STEP && level()->isEmptyCell(col - 1, row)) {
      startMoveLeft();
      killPlayerAt(col, row);
    }
  }
  if (dx == 0 && dy == 0) rollDx = 0;
}

// At the end of a sideways move, a fragile block ahead breaks.
void GameObject::breakFragileAhead(int side) {
  if (type != TYPE_BALL || level()->typeAt(col + side, row) != TYPE_FRAGILE) return;
  hitObjectAt(col + side, row);
  playCue(SAMPLE_SHATTER);
}

// The ball's animation runs backwards while it rolls left, and stands still at rest.
void GameObject::drawBall() {
  int ballFrame = 0;
  if (dx > 0) ballFrame = frame;
  if (dx < 0) ballFrame = frameCount - 1 - frame;
  drawCell(TYPE_BALL, x, y, ballFrame);
}
