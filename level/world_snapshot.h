// A world snapshot: an exact copy of everything in the running level that
// decides what happens next (the grid with every object and its fields, the
// claimed cells, the effects, the goal counters, the monsters, the player,
// the level's step clock and the game clock), taken and put back in memory.
// The undo key and the solver rest on it.
#pragma once
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"

constexpr int16_t NO_OBJECT = -1;

// The player's fields as plain values.
struct PlayerRecord {
  int32_t x, y;
  int32_t col, row;
  int32_t dead;
  int32_t dx, dy;
  int32_t facing;
  int32_t bumpChangedWorld;
};

struct EffectRecord {
  int32_t x, y;
  int32_t expiresAt;
  int32_t cell;
};

struct WorldSnapshot {
  bool taken = false;
  // Objects on the grid in cell order; an object seated on two cells is kept once.
  std::vector<GameObject> objects;
  int16_t cellObject[GRID_CELLS] = {};  // index into objects, or NO_OBJECT
  uint8_t claimed[GRID_CELLS] = {};
  int32_t goalTypes[GOAL_TYPES] = {};
  int32_t goalRemaining[GOAL_TYPES] = {};
  int32_t nextStepTime = 0;
  int32_t floating = 0;
  bool hasEffects = false;
  std::vector<EffectRecord> effects;
  bool hasMonsters = false;
  Monster monsters[MAX_MONSTERS] = {};
  int32_t monsterCount = 0;
  bool hasPlayer = false;
  PlayerRecord player = {};
  int32_t ticks = 0;     // the game clock when it was taken
  int32_t crystals = 0;  // crystals collected so far
};

// Copies the running world into snapshot. Take it between two level steps:
// objects already taken off the grid and waiting to be freed are not part of
// the world. Returns false (and prints why) when there is no level.
bool takeSnapshot(WorldSnapshot* snapshot);

// Puts the world back exactly as it was taken, the game clock included. The
// current level's objects, effects and monsters are freed and replaced; its
// fields from the level file (name, help, decorations, music) stay. Returns
// false (and prints why) when there is no level or nothing was taken.
bool restoreSnapshot(const WorldSnapshot& snapshot);

// As restoreSnapshot, but the game clock stays at now: every due time in the
// world (removals, rests after teleports, animation frames, effects, the next
// step) moves on by the time passed since the snapshot, so the world goes on
// from that moment as it would have then.
bool restoreSnapshotAt(const WorldSnapshot& snapshot, int now);
