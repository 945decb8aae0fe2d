// Monsters: wall-following enemies kept in one list beside the grid.
// A Monster is also the 40-byte record of a MONSTERS block in level files.
#pragma once
#include <cstdint>
#include <cstdio>

#include "archive/pak.h"

constexpr int MAX_MONSTERS = 32;
constexpr int GRID_MONSTER_LIMIT = 31;  // the grid characters fill at most this many slots
constexpr int MONSTER_RECORD_BYTES = 40;

struct Monster {
  int32_t x, y;
  int32_t col, row;
  int32_t dx, dy;
  int32_t variant;  // look 1..5
  int32_t alive;
  int32_t lastDx, lastDy;
};

class MonsterList {
 public:
  Monster monsters[MAX_MONSTERS];
  int32_t count;

  MonsterList();
  ~MonsterList();
  void add(int col, int row, int variant);
  void update();
  void draw();
  int32_t isAt(int col, int row);
  // Replaces the list by n records that follow a MONSTERS line; refuses a
  // count outside 0..32 (returns -1) without touching the slots.
  int read(PakFile* file, int n);
  void write(FILE* file);
};

extern MonsterList* g_monsters;
