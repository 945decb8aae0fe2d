// Grid objects: walls, rocks, crystals, bombs, springs, teleporters and the
// short animations of things breaking. A type code (also the cell that draws
// it) and a kind decide what an object does. Each mechanic has one file:
//   game_object.cpp  construction, seating, one-cell moves, animation, drawing
//   object_update.cpp  the 20 ms step in order, the arrival at a move's end
//   falling.cpp  falling, landing, rolling off, slippery floors
//   ball.cpp  springs.cpp  teleporters.cpp  bombs.cpp (and explosions)
//   breakables.cpp  fragile block, shell, urn, breaker and breakable wall
//   crystals.cpp  crystals and matching      flip_switch.cpp  soft_ground.cpp
//   removal.cpp  the hit rule, its completion and the player's bump
//   type_rules.cpp  the table of kinds, hits and completions by type code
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
  // Whether update() would leave the object exactly as it is: a solid or soft
  // object at rest, not an extended spring, with nothing due. Most of a grid
  // is walls and earth, so the level's step skips these; a new part of
  // update() that acts on such an object must be reflected here.
  bool staysPutThisStep() const {
    return dx == 0 && dy == 0 && rollDx == 0 && removeAt <= 0 && holdUntil <= 0 && kind < KIND_ROUND &&
           type != TYPE_SPRING_EXTENDED;
  }

  void hit(int delayMs);
  bool bump();  // true when the bump changed the world
  void hold();
  void teleportVia(int col, int row);

 private:
  // The parts of update and of the hit rule, each in the file of its
  // mechanic; update (object_update.cpp) shows the order they run in.
  // object_update.cpp: the arrivals of a one-cell move.
  int32_t arriveVertically();
  void arriveHorizontally();
  void leaveCell(int dc, int dr);
  // falling.cpp: falling, landing, rolling off, sliding on a slippery floor.
  void fall();
  void crushPlayerBelow();
  void playLandingSound(int below);
  void rollOff();
  void slideOnSlippery(int side);
  // ball.cpp.
  void rollBallOn();
  void breakFragileAhead(int side);
  void drawBall();
  // springs.cpp.
  bool isSpring() const;
  void seatSpringArm();
  void runSprings();
  void leaveCellBelowAfterRising();
  void clearSpringArm(int dc, int dr);
  void drawSpring(int frame);
  // teleporters.cpp (and teleportVia, hold above).
  void enterTeleporterBelow();
  bool restsAfterTeleport();
  // bombs.cpp.
  bool setOffBombBelow(int below);
  int32_t explode();
  // breakables.cpp: the fragile block, the shell, the urn, the breaker.
  bool breakFragileBelow(int below);
  void crackShellBelow(int below);
  bool crumblesWhenBumped() const;
  void breakWalls(const int (*neighbours)[2], int count);
  // crystals.cpp.
  void matchCrystals(const int (*neighbours)[2], int count);
  void crystalHit();
  void crystalVanishes();
  // flip_switch.cpp.
  bool turnsWhenBumped() const;
  int32_t turnFlipSwitch(int becomes);
  // removal.cpp (with hit and bump above).
  int32_t completeRemoval();
  void releaseCellLeft();
};
