// Falling and rolling: objects of kinds 3 to 5 fall into a free cell below,
// crush the player they land on, land with the sound of their kind, roll off
// round things (kinds 3 and 5), and slide on along a slippery floor. None of
// it happens in a floating level. Landing on a bomb, a fragile block or a
// shell, and on a teleporter, are the rules of those objects.
#include "objects/rule_helpers.h"
#include "sound/sound_bank.h"

namespace {

int landingSample(int kind) {
  if (kind == KIND_ROUND) return SAMPLE_THUMP;
  if (kind == KIND_CRYSTAL) return SAMPLE_CLINK;
  if (kind == KIND_HEAVY) return SAMPLE_KNOCK;
  return -1;
}

}  // namespace

// Step F: an object at rest starts to fall into a free cell below.
void GameObject::fall() {
  if (dx == 0 && dy == 0 && level()->isEmptyCell(col, row + 1) && !playerAt(col, row + 1) &&
      !monsterAt(col, row + 1))
    startMoveDown();
}

// A falling object that ends its fall on the player's cell below kills the player.
void GameObject::crushPlayerBelow() { killPlayerAt(col, row + 1); }

// Only a landing on something sounds; the sound tells the object's kind.
void GameObject::playLandingSound(int below) {
  if (below != 0 && landingSample(kind) >= 0) playCue(landingSample(kind));
}

// Step G: off an object of kind 3 or 5, into a free cell whose upper
// neighbour holds nothing that could fall after it.
void GameObject::rollOff() {
  int belowKind = level()->kindAt(col, row + 1);
  bool onRound = belowKind == KIND_ROUND || belowKind == KIND_CRYSTAL;
  if (!onRound || playerAt(col, row + 1)) return;
  for (int side = -1; side <= 1; side += 2) {
    if (dx != 0 || dy != 0) return;
    int c = col + side;
    if (level()->isEmptyCell(c, row) && level()->isEmptyCell(c, row + 1) &&
        level()->kindAtMost2(c, row - 1) && !playerAt(c, row) && !playerAt(c, row + 1) &&
        !monsterAt(c, row) && !monsterAt(c, row + 1)) {
      if (side < 0) startMoveLeft();
      if (side > 0) startMoveRight();
    }
  }
}

// A slippery floor carries an object that ends a sideways move on it one
// cell further in the same direction, while the way is free.
void GameObject::slideOnSlippery(int side) {
  if (level()->typeAt(col, row + 1) != TYPE_SLIPPERY || !level()->isEmptyCell(col + side, row)) return;
  if (side < 0) startMoveLeft();
  if (side > 0) startMoveRight();
}
