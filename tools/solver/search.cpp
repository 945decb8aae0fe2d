// The solver's search: starting the level as --level does, playing one move
// through the level tick, the state codes, and the breadth-first search.
#include "tools/solver/search.h"

#include <cstring>

#include "archive/pak.h"
#include "level/level.h"
#include "objects/player.h"
#include "platform/input.h"
#include "shell/game_state.h"

// Waiting comes first, so that where waiting and walking into a wall lead to
// the same state the solution says what it means.
const char MOVE_LETTERS[MOVE_COUNT + 1] = ".UDLR";

namespace {

const SDLKey MOVE_KEYS[MOVE_COUNT] = {SDLK_UNKNOWN, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
const char* const MOVE_KEY_NAMES[MOVE_COUNT] = {nullptr, "up", "down", "left", "right"};

// Under --level the game clock and the first level steps line up with a
// solution script like this (the script's first move is pressed at 100 ms,
// or at 400 ms after closing the help page at 100 ms): the level's first
// tick only sets its step clock, then these steps run before that press.
constexpr int FIRST_TICK_MS = 0;
constexpr int LEAD_IN_STEPS = 4;
constexpr int FIRST_TICK_MS_AFTER_HELP = 20;
constexpr int LEAD_IN_STEPS_AFTER_HELP = 5;

constexpr int SCRIPT_FIRST_MOVE_MS = 100;
constexpr int SCRIPT_HELP_CLOSE_MS = 100;
constexpr int SCRIPT_FIRST_MOVE_AFTER_HELP_MS = 400;
constexpr int SCRIPT_SLOT_MS = SLOT_STEPS * LEVEL_STEP_MS;
constexpr int SCRIPT_HOLD_MS = HELD_STEPS * LEVEL_STEP_MS;

constexpr int GRID_LINES = 1 + GRID_ROWS;  // the name, then the rows

bool s_helpPage = false;
MoveEnd s_leadInEnd = MOVE_GOES_ON;

// The checks the main loop makes after each level tick.
MoveEnd afterStep() {
  if (g_player && g_player->dead) return MOVE_KILLS;
  if (g_currentLevel->goalsMet()) return MOVE_SOLVES;
  return MOVE_GOES_ON;
}

// One pass of the game with the clock 20 ms on: the level tick's step loop
// runs exactly one step. The rest of the tick (music, effects, animation
// frames) only serves the screen and is left out for speed.
MoveEnd runStep() {
  g_ticks += LEVEL_STEP_MS;
  Level* level = g_currentLevel;
  level->nextStepTime += LEVEL_STEP_MS;
  level->step();
  level->freeReleasedObjects();
  return afterStep();
}

// A file the level reader can take: a name line and 15 grid rows with the player's start.
bool checkLevelFile(const char* path, std::string* error) {
  FILE* file = pak_fopen(path, "rb");
  if (!file) {
    *error = std::string("cannot read ") + path;
    return false;
  }
  int lines = 0;
  bool start = false;
  unsigned char byte = 0;
  while (lines < GRID_LINES && pak_fread(&byte, 1, 1, file) == 1) {
    if (byte == '\n') lines++;
    if (byte == 'S' && lines >= 1) start = true;
  }
  pak_fclose(file);
  if (lines < GRID_LINES) {
    *error = std::string(path) + " is not a level: it ends before its 15 grid rows";
    return false;
  }
  if (!start) {
    *error = std::string(path) + " has no player start (S) in its grid";
    return false;
  }
  return true;
}

}  // namespace

bool startSolverLevel(const char* path, std::string* error) {
  if (!checkLevelFile(path, error)) return false;
  dropGame();
  releaseMoveKeys();
  g_player = new Player();
  g_ticks = 0;
  replaceLevel(path);
  s_helpPage = g_currentLevel->helpCount != 0;
  g_ticks = s_helpPage ? FIRST_TICK_MS_AFTER_HELP : FIRST_TICK_MS;
  g_currentLevel->tick();
  s_leadInEnd = MOVE_GOES_ON;
  int steps = s_helpPage ? LEAD_IN_STEPS_AFTER_HELP : LEAD_IN_STEPS;
  for (int i = 0; i < steps && s_leadInEnd == MOVE_GOES_ON; i++) s_leadInEnd = runStep();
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
  MoveEnd end = runStep();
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
  return runStep();
}

int solverFirstMoveMs() { return s_helpPage ? SCRIPT_FIRST_MOVE_AFTER_HELP_MS : SCRIPT_FIRST_MOVE_MS; }

MoveEnd stepWorld() { return runStep(); }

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
  return script + scriptEvents(moves, helpPage ? SCRIPT_FIRST_MOVE_AFTER_HELP_MS : SCRIPT_FIRST_MOVE_MS);
}
