// The 20 ms step of a grid object: moving on, arriving with its contact
// rules, springs, removal, the rest after a teleport, falling, the ball and
// rolling off. Cells are named relative to the object's current cell:
// L, R, U, D and the corners LU, RU, LD, RD.
#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/input.h"
#include "shell/game_state.h"
#include "sound/sound_bank.h"

namespace {


// Neighbour lists of the crystal match and the breaker rule, in test order.
const int L_R_D_U[][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
const int L_R_U[][2] = {{-1, 0}, {1, 0}, {0, -1}};
const int L_R_D[][2] = {{-1, 0}, {1, 0}, {0, 1}};

Level* level() { return g_currentLevel; }

bool playerAt(int col, int row) { return g_player && g_player->isAt(col, row); }

bool monsterAt(int col, int row) { return g_monsters && g_monsters->isAt(col, row); }

void killPlayerAt(int col, int row) {
  if (g_player) g_player->hitAt(col, row);
}

void hitObjectAt(int col, int row) {
  GameObject* object = level()->objectAt(col, row);
  if (object) object->hit(0);
}

bool isLiftingSpring(int type) {
  return type == TYPE_SPRING || type == TYPE_SPRING_EXTENDING || type == TYPE_SPRING_EXTENDED;
}

int landingSample(int kind) {
  if (kind == KIND_ROUND) return SAMPLE_THUMP;
  if (kind == KIND_CRYSTAL) return SAMPLE_CLINK;
  if (kind == KIND_HEAVY) return SAMPLE_KNOCK;
  return -1;
}

}  // namespace

int32_t GameObject::update() {
  // A. Vertical move; an arrival may end the step (landing on a bomb or a
  // fragile block).
  if (dy != 0 && arriveVertically()) return 0;
  // B. Horizontal move.
  if (dx != 0) arriveHorizontally();
  // C. Springs launch what rests on them and retract when freed.
  if (dx == 0 && dy == 0) runSprings();
  // D. Removal: wait for it, then complete it.
  if (removeAt > 0) {
    if (removeAt > g_ticks) return 0;
    return completeRemoval();
  }
  // E. Rest after a teleport.
  if (holdUntil > 0) {
    if (holdUntil > g_ticks) return 0;
    holdUntil = 0;
  }
  // F. Falling and the rolling ball.
  if (kind >= KIND_ROUND && level()->floating == 0) fallAndRollOn();
  // G. Rolling off round things, left first.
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
    // An object lifted by a spring keeps the spring arm below it.
    if (!isLiftingSpring(level()->typeAt(col, row + 2))) leaveCell(0, 1);
    return 0;
  }
  killPlayerAt(col, row + 1);
  dy = 0;
  leaveCell(0, -1);
  int below = level()->typeAt(col, row + 1);
  if (below != 0 && landingSample(kind) >= 0) playCue(landingSample(kind));
  // A bomb is set off by anything; a fragile block is not broken by a push block.
  if (below == TYPE_BOMB || (below == TYPE_FRAGILE && type != TYPE_PUSH_BLOCK)) {
    hitObjectAt(col, row + 1);
    playCue(SAMPLE_SHATTER);
    return 1;
  }
  if (below == TYPE_SHELL && type != TYPE_PUSH_BLOCK) {
    playCue(SAMPLE_CRACK);
    hitObjectAt(col, row + 1);
  }
  if (below == TYPE_TELEPORT) teleportVia(col, row + 1);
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
  // A slippery floor carries the object on.
  if (level()->typeAt(col, row + 1) == TYPE_SLIPPERY && level()->isEmptyCell(col + side, row)) {
    if (side < 0) startMoveLeft();
    if (side > 0) startMoveRight();
  }
  if (type == TYPE_BALL && level()->typeAt(col + side, row) == TYPE_FRAGILE) {
    hitObjectAt(col + side, row);
    playCue(SAMPLE_SHATTER);
  }
  // Teleporting needs an object at rest: one that slides on is teleported
  // when it arrives above the teleporter.
  if (level()->typeAt(col, row + 1) == TYPE_TELEPORT && dx == 0) teleportVia(col, row + 1);
  breakWalls(L_R_D_U, 4);
  matchCrystals(L_R_D_U, 4);
}

// Step C.
void GameObject::runSprings() {
  if (kind >= KIND_ROUND && kind <= KIND_CRYSTAL && level()->typeAt(col, row + 1) == TYPE_SPRING &&
      level()->isEmptyCell(col, row - 1) && !playerAt(col, row - 1) && !monsterAt(col, row - 1)) {
    hitObjectAt(col, row + 1);
    startMoveUp();
    level()->placeObject(col, row + 1, TYPE_SPRING_ARM);
  }
  if (type == TYPE_SPRING_EXTENDED && level()->objectAt(col, row - 2) == nullptr && removeAt == 0) {
    hit(0);
    // Only the arm goes: an explosion may have taken it already, and then
    // the cell above may hold something else, even an object falling in.
    GameObject* above = level()->objectAt(col, row - 1);
    if (above && above->type == TYPE_SPRING_ARM) level()->clearCell(col, row - 1);
  }
}

// Step F.
void GameObject::fallAndRollOn() {
  if (dx == 0 && dy == 0 && level()->isEmptyCell(col, row + 1) && !playerAt(col, row + 1) &&
      !monsterAt(col, row + 1))
    startMoveDown();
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

void GameObject::matchCrystals(const int (*neighbours)[2], int count) {
  if (kind != KIND_CRYSTAL) return;
  for (int i = 0; i < count; i++) {
    int c = col + neighbours[i][0];
    int r = row + neighbours[i][1];
    if (level()->typeAt(c, r) != type) continue;
    hitObjectAt(c, r);
    hit(0);
  }
}

// A breaker that is hit turns into its vanishing animation, so it takes at
// most one wall with it.
void GameObject::breakWalls(const int (*neighbours)[2], int count) {
  for (int i = 0; i < count && type == TYPE_BREAKER; i++) {
    int c = col + neighbours[i][0];
    int r = row + neighbours[i][1];
    if (level()->typeAt(c, r) != TYPE_BREAKABLE_WALL) continue;
    hitObjectAt(c, r);
    hit(0);
  }
}

// Frees the cell the object has just left. It is normally only reserved; a
// spring arm found there (the object was lifted) is taken off through the
// level, which frees it. Any other object there is not the mover's to remove.
void GameObject::leaveCell(int dc, int dr) {
  GameObject* left = level()->objectAt(col + dc, row + dr);
  if (!left)
    vacate(dc, dr);
  else if (left->type == TYPE_SPRING_ARM)
    level()->clearCell(col + dc, row + dr);
}
