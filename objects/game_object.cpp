// Grid objects: construction, seating on the grid, one-cell moves, the
// object's own animation and its drawing.
#include "objects/game_object.h"

#include "level/level.h"
#include "platform/input.h"
#include "sprites/cells.h"

GameObject::GameObject(int type, int x, int y, int gridChar) { construct(type, x, y, gridChar); }

void GameObject::construct(int type, int x, int y, int gridChar) {
  this->x = x;
  this->y = y;
  col = x / TILE_SIZE;
  row = y / TILE_SIZE;
  dx = 0;
  dy = 0;
  seat(0, 0);
  teleportCol = -1;
  teleportRow = -1;
  this->gridChar = gridChar;
  rollDx = 0;
  removeAt = 0;
  holdUntil = 0;
  kind = kindOfType(type);
  this->type = type;
  // An extended spring covers the cell above itself with its arm (springs.cpp).
  if (type == TYPE_SPRING_EXTENDED) seatSpringArm();
  bool knownCell = type >= 0 && type < MAX_CELLS;
  frameCount = knownCell ? g_cells[type].frameCount : 0;
  frameDelay = knownCell ? g_cells[type].frameMs : 0;
  frame = 0;
  nextFrameAt = 0;
}

static GridCell* cellAt(int col, int row) {
  if (!isOnGrid(col, row)) return nullptr;
  return &g_currentLevel->cells[col + row * GRID_COLS];
}

void GameObject::seat(int dc, int dr) {
  GridCell* cell = cellAt(col + dc, row + dr);
  if (!cell) return;
  cell->object = this;
  cell->claimed = 1;
}

void GameObject::vacate(int dc, int dr) {
  GridCell* cell = cellAt(col + dc, row + dr);
  if (!cell) return;
  cell->object = nullptr;
  cell->claimed = 0;
}

void GameObject::claim(int dc, int dr) {
  GridCell* cell = cellAt(col + dc, row + dr);
  if (cell) cell->claimed = 1;
}

// A move seats the object on its target cell at once; the cell it leaves
// stays claimed, without an object, until the move ends.
void GameObject::startMoveLeft() {
  dx = -MOVE_STEP;
  vacate(0, 0);
  claim(0, 0);
  col -= 1;
  seat(0, 0);
}

void GameObject::startMoveRight() {
  dx = MOVE_STEP;
  vacate(0, 0);
  claim(0, 0);
  col += 1;
  seat(0, 0);
}

void GameObject::startMoveUp() {
  dy = -MOVE_STEP;
  vacate(0, 0);
  claim(0, 0);
  row -= 1;
  seat(0, 0);
}

void GameObject::startMoveDown() {
  dy = MOVE_STEP;
  vacate(0, 0);
  claim(0, 0);
  row += 1;
  seat(0, 0);
}

int32_t GameObject::isMoving() { return dx != 0 || dy != 0 ? 1 : 0; }

void GameObject::animate() {
  if (frameCount == 0 || nextFrameAt >= g_ticks) return;
  nextFrameAt = g_ticks + frameDelay;
  frame += 1;
  if (frame >= frameCount) frame = 0;
}

// The ball and the spring are drawn by their own rules (ball.cpp, springs.cpp).
void GameObject::draw(int frame) {
  int ownFrame = frame == -1 ? this->frame : frame;
  if (type == TYPE_BALL)
    drawBall();
  else if (isSpring())
    drawSpring(ownFrame);
  else
    drawCell(type, x, y, ownFrame);
}
