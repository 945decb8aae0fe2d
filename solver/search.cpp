// The solver's moves: starting the level as --level does and playing one move
// through the level's step loop, as the game runs it.
#include "solver/search.h"

#include <cstring>

#include "level/level.h"
#include "level/level_format.h"
#include "level/level_run.h"
#include "objects/player.h"
#include "platform/input.h"

// Waiting comes first, so that where waiting and walking into a wall lead to
// the same state the solution says what it means.
const char MOVE_LETTERS[MOVE_COUNT + 1] = ".UDLR";

namespace {

const SDLKey MOVE_KEYS[MOVE_COUNT] = {SDLK_UNKNOWN, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
const char* const MOVE_KEY_NAMES[MOVE_COUNT] = {nullptr, "up", "down", "left", "right"};

constexpr int SCRIPT_SLOT_MS = SLOT_STEPS * LEVEL_STEP_MS;
constexpr int SCRIPT_HOLD_MS = HELD_STEPS * LEVEL_STEP_MS;

bool s_helpPage = false;
MoveEnd s_leadInEnd = MOVE_GOES_ON;

// A move's end from how the level stands after a step: a dead player counts
// before a solved level.
MoveEnd moveEnd(const LevelOutcome& outcome) {
  if (outcome.playerDead) return MOVE_KILLS;
  if (outcome.solved) return MOVE_SOLVES;
  return MOVE_GOES_ON;
}

}  // namespace

bool startSolverLevel(const char* path, std::string* error) {
  if (!checkLevelGrid(path, error)) return false;
  dropGame();
  releaseMoveKeys();
  g_player = new Player();
  g_ticks = 0;
  replaceLevel(path);
  s_helpPage = g_currentLevel->hasHelpPage();
  s_leadInEnd = moveEnd(playLeadIn());
  return true;
}

void releaseMoveKeys() {
  for (SDLKey key : MOVE_KEYS) g_keys[key] = 0;
}

bool solverLevelHasHelpPage() { return s_helpPage; }

MoveEnd solverLeadInEnd() { return s_leadInEnd; }

MoveEnd playMoveStep(int move, int step) {
  // Every step sets all four keys: no key of an earlier move stays held.
  for (int m = 0; m < MOVE_COUNT; m++)
    if (MOVE_KEYS[m] != SDLK_UNKNOWN) g_keys[MOVE_KEYS[m]] = m == move && step < HELD_STEPS ? 1 : 0;
  MoveEnd end = moveEnd(runOneStep());
  if (end != MOVE_GOES_ON) releaseMoveKeys();
  return end;
}

MoveEnd playMove(int move, int firstStep) {
  for (int step = firstStep; step < SLOT_STEPS; step++) {
    MoveEnd end = playMoveStep(move, step);
    if (end != MOVE_GOES_ON) return end;
  }
  return MOVE_GOES_ON;
}

MoveEnd playStill() {
  releaseMoveKeys();
  return moveEnd(runOneStep());
}

int solverFirstMoveMs() { return s_helpPage ? SCRIPT_FIRST_PRESS_AFTER_HELP_MS : SCRIPT_FIRST_PRESS_MS; }

MoveEnd stepWorld() { return moveEnd(runOneStep()); }

std::string scriptEvents(const std::string& moves, int startMs) {
  std::string script;
  int t = startMs;
  const char* last = nullptr;
  bool waiting = false;
  for (char letter : moves) {
    const char* found = letter ? strchr(MOVE_LETTERS, letter) : nullptr;
    const char* key = found ? MOVE_KEY_NAMES[found - MOVE_LETTERS] : nullptr;
    if (!key) {
      t += SCRIPT_SLOT_MS;
      waiting = true;
      continue;
    }
    last = key;
    script += "at " + std::to_string(t) + " press " + last + "\n";
    script += "at " + std::to_string(t + SCRIPT_HOLD_MS) + " release " + last + "\n";
    t += SCRIPT_SLOT_MS;
    waiting = false;
  }
  // Trailing waits end with a release of a key that is not held, to mark the time.
  if (waiting) script += "at " + std::to_string(t) + " release " + (last ? last : "up") + "\n";
  return script;
}

std::string solutionScript(const std::string& moves, bool helpPage) {
  std::string script = "# moves: " + moves + "\n";
  if (helpPage) script += "at " + std::to_string(SCRIPT_HELP_CLOSE_MS) + " tap return\n";
  return script + scriptEvents(moves, helpPage ? SCRIPT_FIRST_PRESS_AFTER_HELP_MS : SCRIPT_FIRST_PRESS_MS);
}
