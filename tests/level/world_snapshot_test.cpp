// World snapshots on random busy levels with random keys: a world restored
// from a snapshot runs the same steps exactly as it did the first time, also
// when restored at a later clock; restoring into a replaced level or over
// freed objects leaks nothing (ASan watches).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/world_snapshot.h"
#include "objects/player.h"
#include "platform/input.h"
#include "tests/objects/board.h"
#include "tests/support/game_runner.h"

namespace {

const char PIECES[] = "    ****00112233+++##@@TTBBCCEEJJNNOO%%--PP&mn";
const SDLKey KEYS[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
constexpr int SEEDS = 40;
constexpr int STEPS_AFTER_SNAPSHOT = 150;
constexpr int MOST_STEPS_BEFORE = 250;
constexpr int STEPS_A_KEY = 15;

struct RandomRun {
  std::mt19937 random;
  std::vector<int> keys;  // the key held in each step, -1 for none
};

void buildRandomLevel(unsigned seed, RandomRun* run) {
  run->random.seed(seed);
  std::vector<std::string> rows(GRID_ROWS, std::string(GRID_COLS, ' '));
  for (std::string& row : rows)
    for (char& c : row) c = PIECES[run->random() % (sizeof PIECES - 1)];
  rows[run->random() % GRID_ROWS][run->random() % GRID_COLS] = 'S';
  buildBoard(rows, seed % 4 == 0);
  for (GridCell& cell : g_currentLevel->cells) {
    if (!cell.object || cell.object->type != TYPE_TELEPORT) continue;
    // Targets on free cells, so that teleports happen.
    for (int tries = 0; tries < GRID_CELLS; tries++) {
      cell.object->teleportCol = static_cast<int>(run->random() % GRID_COLS);
      cell.object->teleportRow = static_cast<int>(run->random() % GRID_ROWS);
      if (g_currentLevel->isEmptyCell(cell.object->teleportCol, cell.object->teleportRow)) break;
    }
  }
  int key = -1;
  for (int step = 0; step < MOST_STEPS_BEFORE + STEPS_AFTER_SNAPSHOT; step++) {
    if (step % STEPS_A_KEY == 0) key = static_cast<int>(run->random() % 5) - 1;
    run->keys.push_back(key);
  }
}

enum Pending { HOLDING, REMOVING };

bool anyObject(Pending pending) {
  for (const GridCell& cell : g_currentLevel->cells) {
    const GameObject* o = cell.object;
    if (o && (pending == HOLDING ? o->holdUntil : o->removeAt) > g_ticks) return true;
  }
  return false;
}

void stepWithKey(int key) {
  for (SDLKey k : KEYS) g_keys[k] = 0;
  if (key >= 0) g_keys[KEYS[key]] = 1;
  stepBoard();
}

// Every field of the world, due times relative to the clock (so that a world
// restored at a later clock reads the same).
std::string describeWorld() {
  std::string d;
  auto add = [&d](int v) { d += std::to_string(v) + ' '; };
  auto due = [](int t) { return t == 0 ? 0 : t - g_ticks; };
  for (const GridCell& cell : g_currentLevel->cells) {
    add(cell.claimed);
    if (const GameObject* o = cell.object) {
      for (int v : {o->kind, o->x, o->y, o->col, o->row, o->type, o->dx, o->dy, o->rollDx, due(o->removeAt),
                    due(o->holdUntil), o->frameCount, o->frame, due(o->nextFrameAt), o->frameDelay,
                    o->gridChar, o->teleportCol, o->teleportRow})
        add(v);
    }
    d += '|';
  }
  if (g_player)
    for (int v : {g_player->x, g_player->y, g_player->col, g_player->row, g_player->dead, g_player->dx,
                  g_player->dy, g_player->facing})
      add(v);
  for (int i = 0; g_monsters && i < g_monsters->count; i++) {
    const Monster& m = g_monsters->monsters[i];
    for (int v : {m.x, m.y, m.col, m.row, m.dx, m.dy, m.variant, m.alive, m.lastDx, m.lastDy}) add(v);
  }
  for (int v : g_currentLevel->goalRemaining) add(v);
  for (const Effect* e = g_effects ? g_effects->next : nullptr; e; e = e->next)
    for (int v : {e->x, e->y, e->expiresAt - g_ticks, e->cell}) add(v);
  add(g_currentLevel->nextStepTime - g_ticks);
  add(g_crystals);
  return d;
}

std::string savedLevelBytes(const std::string& dir) {
  std::string path = dir + "/level.dat";
  g_currentLevel->save(path.c_str());
  return readWholeFile(path);
}

// Runs the steps after the snapshot: the world after each, then the saved level.
std::vector<std::string> runAfterSnapshot(const RandomRun& run, int from, const std::string& dir) {
  std::vector<std::string> trace;
  for (int step = from; step < from + STEPS_AFTER_SNAPSHOT; step++) {
    stepWithKey(run.keys[step]);
    trace.push_back(describeWorld());
  }
  trace.push_back(savedLevelBytes(dir));
  return trace;
}

// The first step at which two runs part, or -1.
int firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); i++)
    if (a[i] != b[i]) return static_cast<int>(i);
  return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

TEST(WorldSnapshot, RestoredWorldRunsTheSameStepsAgain) {
  std::string dir = makeTempDir("snapshot");
  for (unsigned seed = 1; seed <= SEEDS; seed++) {
    RandomRun run;
    buildRandomLevel(seed, &run);
    // The snapshot is taken once an object waits out a due time, if one
    // comes: the rest after a teleport for half of the levels, a removal for the others.
    int before = static_cast<int>(run.random() % MOST_STEPS_BEFORE);
    for (int step = 0; step < before; step++) stepWithKey(run.keys[step]);
    Pending pending = seed % 2 ? HOLDING : REMOVING;
    while (!anyObject(pending) && before < MOST_STEPS_BEFORE) stepWithKey(run.keys[before++]);
    WorldSnapshot snapshot;
    ASSERT_TRUE(takeSnapshot(&snapshot));
    int ticks = g_ticks;
    std::vector<std::string> first = runAfterSnapshot(run, before, dir);

    ASSERT_TRUE(restoreSnapshot(snapshot));
    EXPECT_EQ(g_ticks, ticks);
    std::vector<std::string> again = runAfterSnapshot(run, before, dir);
    EXPECT_EQ(firstDifference(first, again), -1) << "seed " << seed << ", snapshot after step " << before;

    // Restored at a later clock, the world goes on as it did.
    ASSERT_TRUE(restoreSnapshotAt(snapshot, g_ticks + 12340));
    std::vector<std::string> later = runAfterSnapshot(run, before, dir);
    EXPECT_EQ(firstDifference(first, later), -1) << "seed " << seed << " at a later clock";
    clearBoard();
  }
}

TEST(WorldSnapshot, RestoresIntoAReplacedLevelOrOverFreedObjects) {
  RandomRun run;
  buildRandomLevel(7, &run);
  for (int step = 0; step < 60; step++) stepWithKey(run.keys[step]);
  WorldSnapshot snapshot;
  ASSERT_TRUE(takeSnapshot(&snapshot));
  std::string taken = describeWorld();

  // Another level in its place, with objects waiting in its released list.
  RandomRun other;
  buildRandomLevel(8, &other);
  for (int step = 0; step < 30; step++) stepWithKey(other.keys[step]);
  g_currentLevel->clearCell(3, 3);
  g_currentLevel->clearCell(4, 4);
  ASSERT_TRUE(restoreSnapshot(snapshot));
  EXPECT_EQ(describeWorld(), taken);

  // The level's objects and monsters freed, the level itself kept.
  g_currentLevel->destroy();
  ASSERT_TRUE(restoreSnapshot(snapshot));
  EXPECT_EQ(describeWorld(), taken);
  clearBoard();

  // No level at all: nothing to restore into.
  EXPECT_FALSE(restoreSnapshot(snapshot));
  WorldSnapshot empty;
  buildRandomLevel(9, &run);
  EXPECT_FALSE(restoreSnapshot(empty));
  clearBoard();
}

}  // namespace
