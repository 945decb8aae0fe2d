// Following a script on the started level: its events read with the game's
// own script reader, each arrow key's state changed at the level step that
// first sees the event.
#include "solver/after_script.h"

#include <algorithm>
#include <vector>

#include "level/level.h"
#include "level/world_snapshot.h"
#include "platform/input.h"
#include "platform/script_parser.h"

namespace {

const SDLKey ARROW_KEYS[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
// A script counts as solving the level by itself when the level is solved
// this long after its last event with no further input (the suite's rule).
constexpr int SETTLE_MS = 3000;

bool isArrow(SDLKey key) {
  return std::find(std::begin(ARROW_KEYS), std::end(ARROW_KEYS), key) != std::end(ARROW_KEYS);
}

struct KeyChange {
  int step;  // the first level step after the lead-in that sees it
  SDLKey key;
  bool down;
};

// Steps after the lead-in before the one that sees an event at ms: step n
// sees events up to firstMove + n * 20 ms. Arrow events before the first
// move count from it.
int stepSeeing(int ms, int firstMove) {
  if (ms <= firstMove) return 0;
  return (ms - firstMove + LEVEL_STEP_MS - 1) / LEVEL_STEP_MS;
}

bool readChanges(const Script& script, int firstMove, std::vector<KeyChange>* changes, int* lastMs,
                 std::string* error) {
  for (const ScriptEvent& e : script.events) {
    bool keyEvent = e.command == SCRIPT_PRESS || e.command == SCRIPT_RELEASE || e.command == SCRIPT_TAP;
    if (e.command == SCRIPT_STATE || e.command == SCRIPT_SCREENSHOT) continue;
    // The tap that closes the help page belongs to the lead-in.
    bool closesHelp = e.command == SCRIPT_TAP && e.key == SDLK_RETURN && solverLevelHasHelpPage() &&
                      static_cast<int>(e.at) < firstMove;
    if (!closesHelp && (!keyEvent || !isArrow(e.key))) {
      std::string name = keyEvent ? scriptKeyName(e.key) : "";
      *error = "the script at " + std::to_string(e.at) + " ms uses " +
               (name.empty() ? std::string("input") : "the key " + name) + " that the solver cannot follow";
      return false;
    }
    *lastMs = std::max(*lastMs, static_cast<int>(e.at));
    if (closesHelp) continue;
    int step = stepSeeing(static_cast<int>(e.at), firstMove);
    changes->push_back(KeyChange{step, e.key, e.command != SCRIPT_RELEASE});
    // A tap lets go in the next pass of the game: the key is held for one step.
    if (e.command == SCRIPT_TAP) changes->push_back(KeyChange{step + 1, e.key, false});
  }
  std::stable_sort(changes->begin(), changes->end(),
                   [](const KeyChange& a, const KeyChange& b) { return a.step < b.step; });
  return true;
}

// Whether the level ends solved when it is left alone for ms from here, as
// the suite leaves a script's end. The world is put back afterwards.
bool settlesSolved(int ms) {
  WorldSnapshot here;
  takeSnapshot(&here);
  MoveEnd end = MOVE_GOES_ON;
  for (int step = 0; step * LEVEL_STEP_MS < ms && end == MOVE_GOES_ON; step++) end = playStill();
  restoreSnapshot(here);
  return end == MOVE_SOLVES;
}

}  // namespace

bool playScriptUntilBoundary(const char* path, AfterScript* out, std::string* error) {
  Script script;
  if (!parseScript(path, &script)) {
    *error = std::string("cannot follow the script ") + path;
    return false;
  }
  int firstMove = solverFirstMoveMs();
  std::vector<KeyChange> changes;
  int lastMs = 0;
  if (!readChanges(script, firstMove, &changes, &lastMs, error)) return false;
  // The first slot boundary after the last event.
  int slotMs = SLOT_STEPS * LEVEL_STEP_MS;
  int slots = lastMs < firstMove ? 0 : (lastMs - firstMove) / slotMs + 1;
  out->boundaryMs = firstMove + slots * slotMs;
  out->end = solverLeadInEnd();
  releaseMoveKeys();
  size_t next = 0;
  for (int step = 0; step < slots * SLOT_STEPS && out->end == MOVE_GOES_ON; step++) {
    for (; next < changes.size() && changes[next].step <= step; next++)
      g_keys[changes[next].key] = changes[next].down ? 1 : 0;
    out->end = stepWorld();
  }
  for (SDLKey key : ARROW_KEYS)
    if (g_keys[key] && out->end == MOVE_GOES_ON) out->heldKeys.push_back(scriptKeyName(key));
  releaseMoveKeys();
  if (out->end == MOVE_GOES_ON && settlesSolved(lastMs + SETTLE_MS - out->boundaryMs)) out->end = MOVE_SOLVES;
  for (const ScriptEvent& e : script.events) {
    if (e.command == SCRIPT_STATE || e.command == SCRIPT_SCREENSHOT) continue;
    const char* verb = e.command == SCRIPT_PRESS ? "press" : e.command == SCRIPT_RELEASE ? "release" : "tap";
    out->events += "at " + std::to_string(e.at) + " " + verb + " " + scriptKeyName(e.key) + "\n";
  }
  return true;
}

std::string continuationScript(const AfterScript& after, const std::string& moves) {
  std::string script = "# then: " + moves + "\n" + after.events;
  // Keys the script left held are let go at the boundary, as the search had them.
  for (const std::string& key : after.heldKeys)
    script += "at " + std::to_string(after.boundaryMs) + " release " + key + "\n";
  return script + scriptEvents(moves, after.boundaryMs);
}
