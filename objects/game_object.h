// Grid objects: walls, rocks, crystals, bombs, springs, teleporters and the
// short animations of things breaking. A type code (also the cell that draws
// it) and a kind decide what an object does.
#pragma once
#include <cstdint>

#include "sprites/cell_ids.h"

constexpr int MOVE_STEP = 2;  // pixels per 20 ms step; a one-cell move takes 20 steps

// Kinds.
constexpr int KIND_SOLID = 1;
constexpr int KIND_SOFT = 2;
constexpr int KIND_ROUND = 3;
constexpr int KIND_HEAVY = 4;
constexpr int KIND_CRYSTAL = 5;

// Type codes with rules of their own; every other code is a plain solid object.
// A type code is the cell that draws the object.
constexpr int TYPE_SPRING_ARM = CELL_SPRING_ARM;
constexpr int TYPE_FRAGILE_BREAKING = CELL_FRAGILE_BREAKING;
constexpr int TYPE_SHELL_CRACKING = CELL_SHELL_CRACKING;
constexpr int TYPE_SMASHABLE_BREAKING = CELL_URN_BREAKING;
constexpr int TYPE_BALL = CELL_BALL;
constexpr int TYPE_CRYSTAL_FIRST = CELL_CRYSTAL_0;
constexpr int TYPE_CRYSTAL_LAST = CELL_CRYSTAL_9;
constexpr int TYPE_FRAGILE = CELL_FRAGILE;
constexpr int TYPE_SLIPPERY = CELL_SLIPPERY;
constexpr int TYPE_ROCK = CELL_ROCK;
constexpr int TYPE_SHELL = CELL_SHELL;
constexpr int TYPE_PUSH_BLOCK = CELL_PUSH_BLOCK;
constexpr int TYPE_SMASHABLE = CELL_URN;
constexpr int TYPE_TELEPORT = CELL_TELEPORTER;
constexpr int TYPE_BREAKER = CELL_BREAKER;
constexpr int TYPE_BREAKABLE_WALL = CELL_BREAKABLE_WALL;
constexpr int TYPE_BOMB = CELL_BOMB;
constexpr int TYPE_FLIP_SWITCH = CELL_FLIP_SWITCH;
constexpr int TYPE_FLIP_SWITCH_FLIPPED = CELL_FLIP_SWITCH_TURNED;
constexpr int TYPE_SPRING = CELL_SPRING;
constexpr int TYPE_SPRING_EXTENDING = CELL_SPRING_EXTENDING;
constexpr int TYPE_SPRING_RETRACTING = CELL_SPRING_RETRACTING;
constexpr int TYPE_SPRING_EXTENDED = CELL_SPRING_EXTENDED;
constexpr int TYPE_VANISH = CELL_VANISH;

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
