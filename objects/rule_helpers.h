// Small questions and actions the object rules share: who stands on a cell,
// hitting what stands there, and the frames of a cell. Used only inside objects/.
#pragma once
#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "sprites/cells.h"

static inline Level* level() { return g_currentLevel; }

static inline bool playerAt(int col, int row) { return g_player && g_player->isAt(col, row); }

static inline bool monsterAt(int col, int row) { return g_monsters && g_monsters->isAt(col, row); }

static inline void killPlayerAt(int col, int row) {
  if (g_player) g_player->hitAt(col, row);
}

static inline void hitObjectAt(int col, int row) {
  GameObject* object = level()->objectAt(col, row);
  if (object) object->hit(0);
}

static inline int cellFrames(int type) {
  return type >= 0 && type < MAX_CELLS ? g_cells[type].frameCount : 0;
}

static inline int cellFrameMs(int type) { return type >= 0 && type < MAX_CELLS ? g_cells[type].frameMs : 0; }
