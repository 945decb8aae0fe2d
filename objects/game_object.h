// Grid objects: walls, rocks, crystals, bombs, springs, teleporters and the
// short animations of things breaking. A type code (also the cell that draws
// it) and a kind decide what an object does.
#pragma once
#include <cstdint>

constexpr int MOVE_STEP = 2;  // pixels per 20 ms step; a one-cell move takes 20 steps

// Kinds.
constexpr int KIND_SOLID = 1;
constexpr int KIND_SOFT = 2;
constexpr int KIND_ROUND = 3;
constexpr int KIND_HEAVY = 4;
constexpr int KIND_CRYSTAL = 5;

// Type codes with rules of their own; every other code is a plain solid object.
constexpr int TYPE_SPRING_ARM = 0;
constexpr int TYPE_FRAGILE_BREAKING = 7;
constexpr int TYPE_SHELL_CRACKING = 14;
constexpr int TYPE_SMASHABLE_BREAKING = 21;
constexpr int TYPE_BALL = 28;
constexpr int TYPE_CRYSTAL_FIRST = 48;
constexpr int TYPE_CRYSTAL_LAST = 57;
constexpr int TYPE_FRAGILE = 66;
constexpr int TYPE_SLIPPERY = 67;
constexpr int TYPE_ROCK = 68;
constexpr int TYPE_SHELL = 69;
constexpr int TYPE_PUSH_BLOCK = 74;
constexpr int TYPE_SMASHABLE = 79;
constexpr int TYPE_TELEPORT = 80;
constexpr int TYPE_BREAKER = 82;
constexpr int TYPE_BREAKABLE_WALL = 83;
constexpr int TYPE_BOMB = 84;
constexpr int TYPE_FLIP_SWITCH = 210;
constexpr int TYPE_FLIP_SWITCH_FLIPPED = 211;
constexpr int TYPE_SPRING = 214;
constexpr int TYPE_SPRING_EXTENDING = 215;
constexpr int TYPE_SPRING_RETRACTING = 216;
constexpr int TYPE_SPRING_EXTENDED = 220;
constexpr int TYPE_VANISH = 344;

constexpr int DEFAULT_REMOVE_MS = 100;
constexpr int TELEPORT_HOLD_MS = 1600 / MOVE_STEP;

// The kind a type code gets when an object is constructed.
int kindOfType(int type);

class GameObject {
 public:
  int32_t kind;
  int32_t x, y;      // pixel position of the picture
  int32_t col, row;  // grid cell; while moving, the cell being moved into
  int32_t type;
  int32_t dx, dy;
  int32_t rollDx;
  int32_t removeAt;
  int32_t holdUntil;
  int32_t frameCount;
  int32_t frame;
  int32_t nextFrameAt;
  int32_t frameDelay;
  int32_t gridChar;
  int32_t teleportCol, teleportRow;

  // Builds the object and seats it on cell (x / 40, y / 40) of g_currentLevel.
  GameObject(int type, int x, int y, int gridChar);
  // The constructor's steps; the hit rule runs them again in place to turn
  // an object into another type on its own cell.
  void construct(int type, int x, int y, int gridChar);

  void seat(int dc, int dr);
  void vacate(int dc, int dr);
  void claim(int dc, int dr);
  void startMoveLeft();
  void startMoveRight();
  void startMoveUp();
  void startMoveDown();
  int32_t isMoving();

  void animate();
  void draw(int frame);
  int32_t update();  // 1 = finished, the level takes it off its cell

  void hit(int delayMs);
  void bump();
  void hold();
  void teleportVia(int col, int row);

 private:
  // Steps of update (object_update.cpp).
  int32_t arriveVertically();
  void arriveHorizontally();
  void runSprings();
  void fallAndRollOn();
  void rollOff();
  void matchCrystals(const int (*neighbours)[2], int count);
  void breakWalls(const int (*neighbours)[2], int count);
  void leaveCell(int dc, int dr);

  // Removal (object_removal.cpp).
  int32_t completeRemoval();
  void releaseCellLeft();
};
