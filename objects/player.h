// The player: steered with the arrow keys, walks cell by cell, pushes,
// clears soft objects, bumps, and dies. Not a grid object.
#pragma once
#include <cstdint>

#include "sprites/cell_ids.h"

constexpr int FACING_LEFT = 1;
constexpr int FACING_RIGHT = 2;
constexpr int FACING_UP = 3;
constexpr int FACING_DOWN = 4;
constexpr int DEAD_PLAYER_CELL = CELL_DEAD_PLAYER;

class Player {
 public:
  int32_t x, y;
  int32_t col, row;
  int32_t dead;
  int32_t dx, dy;
  int32_t facing;
  // Set by the last update when a bump changed the world (an urn crumbled, a
  // switch turned): a step of its own for the undo key, as a move is.
  int32_t bumpChangedWorld = 0;  // a flag, kept as int32_t like the fields its record copies

  Player();
  ~Player();
  void update();
  // At rest, or arriving on its cell in the coming step: a held key then
  // starts the next move in that step.
  bool mayStartMove() const;
  void draw();
  int32_t isAt(int col, int row);
  void hitAt(int col, int row);

 private:
  void tryDirection(int dc, int dr);
  void walk(int dc, int dr);
  void digSoftGround(int dc, int dr);  // soft_ground.cpp
};

extern Player* g_player;
// The PLAYER setting of game.cfg: 0 = the man's figure, 1 = the woman's.
extern int g_playerFigure;
