// The player: walking, pushing, clearing soft objects, bumping, dying, and
// the figure's sprites.
#include "objects/player.h"

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "platform/input.h"
#include "sound/sound_bank.h"
#include "sprites/cells.h"

namespace {

// The directions in the order they are tried when several keys are held.
struct Direction {
  SDLKey key;
  int facing;
  int dc, dr;
};
const Direction DIRECTIONS[] = {
    {SDLK_DOWN, FACING_DOWN, 0, 1},
    {SDLK_UP, FACING_UP, 0, -1},
    {SDLK_LEFT, FACING_LEFT, -1, 0},
    {SDLK_RIGHT, FACING_RIGHT, 1, 0},
};

// Sprites by facing (none, left, right, up, down) for the man and the woman.
const int MAN_CELLS[] = {CELL_MAN_RIGHT, CELL_MAN_LEFT, CELL_MAN_RIGHT, CELL_MAN_UP, CELL_MAN_DOWN};
const int WOMAN_CELLS[] = {CELL_WOMAN_RIGHT, CELL_WOMAN_LEFT, CELL_WOMAN_RIGHT, CELL_WOMAN_UP,
                           CELL_WOMAN_DOWN};

void startMove(GameObject* object, int dc, int dr) {
  if (dc < 0) object->startMoveLeft();
  if (dc > 0) object->startMoveRight();
  if (dr < 0) object->startMoveUp();
  if (dr > 0) object->startMoveDown();
}

}  // namespace

Player* g_player = nullptr;
int g_playerFigure = 0;

Player::Player() : x(40), y(40), col(1), row(1), dead(0), dx(0), dy(0), facing(0) {}

Player::~Player() {}

int32_t Player::isAt(int col, int row) { return this->col == col && this->row == row ? 1 : 0; }

void Player::hitAt(int col, int row) {
  if (isAt(col, row)) dead = 1;
}

void Player::update() {
  bumpChangedWorld = false;
  if (g_monsters && g_monsters->isAt(col, row)) {
    dead = 1;
    return;
  }
  bool mayStart = mayStartMove();
  if (dx != 0) {
    x += dx;
    if (x == col * TILE_SIZE)
      dx = 0;
    else
      playCueUnique(SAMPLE_STEP);
  }
  if (dy != 0) {
    y += dy;
    if (y == row * TILE_SIZE)
      dy = 0;
    else
      playCueUnique(SAMPLE_STEP);
  }
  if (!mayStart) return;  // still walking
  for (const Direction& d : DIRECTIONS) {
    if (dx != 0 || dy != 0) break;
    if (!g_keys[d.key] || !isOnGrid(col + d.dc, row + d.dr)) continue;
    facing = d.facing;
    tryDirection(d.dc, d.dr);
  }
}

bool Player::mayStartMove() const {
  bool arrivingX = dx != 0 && x + dx == col * TILE_SIZE;
  bool arrivingY = dy != 0 && y + dy == row * TILE_SIZE;
  return (dx == 0 || arrivingX) && (dy == 0 || arrivingY);
}

// One held direction: push, clear a soft object, walk, or bump.
void Player::tryDirection(int dc, int dr) {
  Level* level = g_currentLevel;
  int nc = col + dc, nr = row + dr;
  int bc = col + 2 * dc, br = row + 2 * dr;
  GameObject* next = level->objectAt(nc, nr);
  int kind = level->kindAt(nc, nr);
  if (kind == 0) {
    walk(dc, dr);
    return;
  }
  if (kind == KIND_SOFT) {
    digSoftGround(dc, dr);
    return;
  }
  bool pushable = kind == KIND_SOLID ? next->type == TYPE_PUSH_BLOCK : dr == 0 || level->floating != 0;
  // Only an object at rest is pushed: a push on a moving one would start a
  // second move on top of the first.
  if (pushable && !next->isMoving() && isOnGrid(bc, br) && level->isEmptyCell(bc, br)) {
    startMove(next, dc, dr);
    walk(dc, dr);
    playCue(SAMPLE_SCRAPE);
    return;
  }
  bumpChangedWorld = next->bump();
}

void Player::walk(int dc, int dr) {
  col += dc;
  row += dr;
  dx = dc * MOVE_STEP;
  dy = dr * MOVE_STEP;
}

void Player::draw() {
  if (dead) {
    drawCell(DEAD_PLAYER_CELL, x, y, -1);
    return;
  }
  int f = facing >= FACING_LEFT && facing <= FACING_DOWN ? facing : 0;
  int cell = g_playerFigure == 0 ? MAN_CELLS[f] : WOMAN_CELLS[f];
  g_cells[cell].animateCell();
  bool standing = dx == 0 && dy == 0;
  drawCell(cell, x, y - 8, standing ? 1 : -1);
}
