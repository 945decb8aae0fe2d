// The level's per-frame update: music keep-alive, effects, animations, and
// the game rules in fixed 20 ms steps; and the ten goal counters.
#include "level/level.h"
#include "level/undo_history.h"
#include "music/music.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/input.h"
#include "sprites/cells.h"

int Level::tick() {
  if (g_musicOn && hasMusic && !isMusicPlaying()) playMusic(nullptr);
  expireEffects();
  for (GridCell& cell : cells) {
    if (cell.object) cell.object->animate();
  }
  for (int i = 0; i < decorationCount; i++) {
    int cell = decorations[i].cell;
    if (cell >= 0 && cell < MAX_CELLS) g_cells[cell].animateCell();
  }
  runSteps(g_ticks, g_undoHistory.stepHooks());
  return 0;
}

void Level::runSteps(int32_t now, const StepHooks& hooks) {
  if (nextStepTime == -1) nextStepTime = now;
  while (nextStepTime < now) {
    nextStepTime += LEVEL_STEP_MS;
    if (hooks.before) hooks.before(hooks.context);
    step();
    freeReleasedObjects();
    if (hooks.after && !hooks.after(hooks.context)) return;
  }
}

// Rows from the bottom up, so an object that falls into the row below is not
// met again in this step. Each cell is read when the loop reaches it.
void Level::step() {
  for (int row = GRID_ROWS - 1; row >= 0; row--) {
    for (int col = 0; col < GRID_COLS; col++) {
      GameObject* object = cells[col + row * GRID_COLS].object;
      if (!object || object->staysPutThisStep() || object->update() != 1) continue;
      // The object is finished. It may have left the cell it was found on
      // within its update (a teleport leaves a flash there): take it off the
      // cell it now stands on.
      if (objectAt(col, row) == object) {
        clearCell(col, row);
      } else if (objectAt(object->col, object->row) == object) {
        clearCell(object->col, object->row);
      } else {
        g_currentLevel->releaseObject(object);
      }
    }
  }
  if (g_monsters) g_monsters->update();
  if (g_player) g_player->update();
}

void Level::resetGoals() {
  for (int i = 0; i < GOAL_TYPES; i++) {
    goalTypes[i] = TYPE_CRYSTAL_FIRST + i;
    goalRemaining[i] = 0;
  }
}

void Level::addGoal(int type, int n) {
  for (int i = 0; i < GOAL_TYPES; i++) {
    if (goalTypes[i] == type) goalRemaining[i] += n;
  }
}

void Level::removeGoal(int type, int n) { addGoal(type, -n); }

int Level::goalsMet() {
  for (int i = 0; i < GOAL_TYPES; i++) {
    if (goalRemaining[i] != 0) return 0;
  }
  return 1;
}
