// Taking and restoring world snapshots. Objects are copied by value and
// their cells remembered by index. A restore copies the snapshot's objects
// over the level's own (the grid is the only holder of object pointers, so
// which object gets which copy does not matter) and makes or frees only the
// difference: the solver restores a world for every move it tries.
#include "level/world_snapshot.h"

#include <algorithm>
#include <cstdio>

#include "level/level.h"
#include "objects/player.h"
#include "platform/input.h"

namespace {

constexpr int32_t NO_STEP_YET = -1;  // nextStepTime of a level that has not ticked

// A field added to Player makes it larger than its record: copy it in both
// functions below and add it to PlayerRecord, and this holds again.
static_assert(sizeof(Player) == sizeof(PlayerRecord), "Player changed: copy the new field in its record");

PlayerRecord recordOf(const Player& p) {
  return PlayerRecord{p.x, p.y, p.col, p.row, p.dead, p.dx, p.dy, p.facing, p.bumpChangedWorld};
}

void applyRecord(const PlayerRecord& r, Player* p) {
  p->x = r.x;
  p->y = r.y;
  p->col = r.col;
  p->row = r.row;
  p->dead = r.dead;
  p->dx = r.dx;
  p->dy = r.dy;
  p->facing = r.facing;
  p->bumpChangedWorld = r.bumpChangedWorld;
}

void copyGrid(Level* level, WorldSnapshot* s) {
  s->objects.clear();
  std::vector<const GameObject*> seen;
  for (int i = 0; i < GRID_CELLS; i++) {
    const GridCell& cell = level->cells[i];
    s->claimed[i] = static_cast<uint8_t>(cell.claimed);
    s->cellObject[i] = NO_OBJECT;
    if (!cell.object) continue;
    auto found = std::find(seen.begin(), seen.end(), cell.object);
    if (found != seen.end()) {
      s->cellObject[i] = static_cast<int16_t>(found - seen.begin());
      continue;
    }
    s->cellObject[i] = static_cast<int16_t>(s->objects.size());
    s->objects.push_back(*cell.object);
    seen.push_back(cell.object);
  }
}

void copyEffects(WorldSnapshot* s) {
  s->effects.clear();
  s->hasEffects = g_effects != nullptr;
  if (!g_effects) return;
  for (const Effect* e = g_effects->next; e; e = e->next)
    s->effects.push_back(EffectRecord{e->x, e->y, e->expiresAt, e->cell});
}

// Takes every object of the level off the grid and the released list, once
// each, into spare: a restore reuses them.
void takeAllObjects(Level* level, std::vector<GameObject*>* spare) {
  spare->assign(level->released.begin(), level->released.end());
  level->released.clear();
  for (GridCell& cell : level->cells) {
    if (cell.object) spare->push_back(cell.object);
    cell = GridCell{0, nullptr};
  }
  std::sort(spare->begin(), spare->end());
  spare->erase(std::unique(spare->begin(), spare->end()), spare->end());
}

// A due time moved on by shift; 0 (nothing due) stays 0 and a due time never reaches 0.
int32_t shifted(int32_t due, int32_t shift) {
  if (due == 0) return 0;
  int32_t moved = due + shift;
  return moved > 0 ? moved : 1;
}

// A copy of an object of the snapshot in one of the spare objects, or in a new one.
GameObject* restoredObject(const GameObject& copy, int32_t shift, std::vector<GameObject*>* spare) {
  GameObject* object = nullptr;
  if (spare->empty()) {
    object = new GameObject(copy);
  } else {
    object = spare->back();
    spare->pop_back();
    *object = copy;
  }
  object->removeAt = shifted(object->removeAt, shift);
  object->holdUntil = shifted(object->holdUntil, shift);
  object->nextFrameAt = shifted(object->nextFrameAt, shift);
  return object;
}

void restoreGrid(const WorldSnapshot& s, Level* level, int32_t shift) {
  // Kept between restores, so that a restore allocates nothing once warm.
  static std::vector<GameObject*> spare;
  static std::vector<GameObject*> made;
  takeAllObjects(level, &spare);
  // Objects are made when a cell names them, so one that no cell names is never made.
  made.assign(s.objects.size(), nullptr);
  for (int i = 0; i < GRID_CELLS; i++) {
    level->cells[i].claimed = s.claimed[i];
    int16_t index = s.cellObject[i];
    if (index < 0 || index >= static_cast<int>(made.size())) continue;
    if (!made[index]) made[index] = restoredObject(s.objects[index], shift, &spare);
    level->cells[i].object = made[index];
  }
  for (GameObject* object : spare) delete object;
  spare.clear();
}

void restoreEffects(const WorldSnapshot& s, int32_t shift) {
  if (!s.hasEffects) {
    destroyEffects();
    return;
  }
  createEffects();
  Effect* tail = g_effects;
  for (const EffectRecord& e : s.effects) {
    tail->next = new Effect{e.x, e.y, e.expiresAt + shift, e.cell, nullptr};
    tail = tail->next;
  }
}

void restoreMonsters(const WorldSnapshot& s) {
  if (!s.hasMonsters) {
    delete g_monsters;
    g_monsters = nullptr;
    return;
  }
  if (!g_monsters) g_monsters = new MonsterList();
  std::copy(std::begin(s.monsters), std::end(s.monsters), std::begin(g_monsters->monsters));
  g_monsters->count = s.monsterCount;
}

void restorePlayer(const WorldSnapshot& s) {
  if (!s.hasPlayer) {
    delete g_player;
    g_player = nullptr;
    return;
  }
  if (!g_player) g_player = new Player();
  applyRecord(s.player, g_player);
}

bool restoreWorld(const WorldSnapshot& s, int32_t now) {
  Level* level = g_currentLevel;
  if (!level || !s.taken) {
    printf("Cannot restore the world: %s\n", level ? "no snapshot was taken" : "there is no level");
    return false;
  }
  int32_t shift = now - s.ticks;
  restoreGrid(s, level, shift);
  std::copy(std::begin(s.goalTypes), std::end(s.goalTypes), std::begin(level->goalTypes));
  std::copy(std::begin(s.goalRemaining), std::end(s.goalRemaining), std::begin(level->goalRemaining));
  level->nextStepTime = s.nextStepTime == NO_STEP_YET ? NO_STEP_YET : s.nextStepTime + shift;
  level->floating = s.floating;
  restoreEffects(s, shift);
  restoreMonsters(s);
  restorePlayer(s);
  g_crystals = s.crystals;
  g_ticks = now;
  return true;
}

}  // namespace

bool takeSnapshot(WorldSnapshot* s) {
  Level* level = g_currentLevel;
  if (!level) {
    printf("Cannot take a snapshot: there is no level\n");
    return false;
  }
  copyGrid(level, s);
  std::copy(std::begin(level->goalTypes), std::end(level->goalTypes), std::begin(s->goalTypes));
  std::copy(std::begin(level->goalRemaining), std::end(level->goalRemaining), std::begin(s->goalRemaining));
  s->nextStepTime = level->nextStepTime;
  s->floating = level->floating;
  copyEffects(s);
  s->hasMonsters = g_monsters != nullptr;
  if (g_monsters) {
    std::copy(std::begin(g_monsters->monsters), std::end(g_monsters->monsters), std::begin(s->monsters));
    s->monsterCount = g_monsters->count;
  }
  s->hasPlayer = g_player != nullptr;
  if (g_player) s->player = recordOf(*g_player);
  s->ticks = g_ticks;
  s->crystals = g_crystals;
  s->taken = true;
  return true;
}

bool restoreSnapshot(const WorldSnapshot& s) { return restoreWorld(s, s.ticks); }

bool restoreSnapshotAt(const WorldSnapshot& s, int now) { return restoreWorld(s, now); }
