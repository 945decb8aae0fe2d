// --after SCRIPT: the level as a script (a solution or a trap play) leaves
// it, at the first 400 ms slot boundary after the script's last event. The
// script's arrow keys are pressed and released at the level steps that see
// them, exactly as the game under --script would; keys still held at the
// boundary are let go there. A script counts as solving the level itself
// when, left alone, the level is solved 3 s after its last event.
#pragma once
#include <string>
#include <vector>

#include "solver/search.h"

struct AfterScript {
  std::string events;                 // the script's own event lines, for a written continuation
  int boundaryMs = 0;                 // the script time where the search starts
  std::vector<std::string> heldKeys;  // keys the script left held, let go at the boundary
  MoveEnd end = MOVE_GOES_ON;         // whether the script itself solved the level or killed the player
};

// Plays the script on the started level. False, with a one-line reason, when
// the script cannot be read or uses input the solver cannot follow.
bool playScriptUntilBoundary(const char* path, AfterScript* out, std::string* error);

// A solution script that plays the given script, then the moves from its boundary.
std::string continuationScript(const AfterScript& after, const std::string& moves);
