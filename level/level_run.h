// Running a level as the game does, for the main loop and for tools that
// play levels headless: the checks made after the level has moved on, one
// step on a 20 ms frame, and the lead-in of a level started with --level
// before a solution script's first key.
#pragma once
#include <cstdint>

// How the running level stands after its steps. Both may hold at once: a
// level solved in the step in which the player died.
struct LevelOutcome {
  bool solved;      // every goal counter is 0
  bool playerDead;  // a player exists and has died
};
LevelOutcome levelOutcome();

// One pass of the game on a 20 ms frame without the screen: the game clock
// moves on by a step and the level's step loop runs that step. The rest of
// the tick (music, effects, animation frames) only serves the screen and is
// left out.
LevelOutcome runOneStep();

// A solution script for --level presses its first key at this time, or,
// when the level shows its help page, taps Return at the first time and
// presses its first key at the second.
constexpr int SCRIPT_FIRST_PRESS_MS = 100;
constexpr int SCRIPT_HELP_CLOSE_MS = 100;
constexpr int SCRIPT_FIRST_PRESS_AFTER_HELP_MS = 400;

// How the game meets such a script: its first pass ticks the level at
// firstTickMs, which only starts the step clock, and then, a pass a step,
// `steps` steps run before the first key is pressed. (Closing the help page
// sets the clock back and the menu's wait passes; replaying solutions through
// the game checks these numbers.)
struct LeadIn {
  int32_t firstTickMs;
  int steps;
};
LeadIn scriptLeadIn(bool helpPage);

// Plays the lead-in on a level just started with a new player and no key
// held, as the game runs it under a solution script; stops early when the
// level is over.
LevelOutcome playLeadIn();
