// The solver's moves on the game's world: the level started as --level starts
// it, and a move played through the game's own level step. A move is one
// 400 ms slot of a solution script: a direction key held for the slot's first
// 300 ms (or no key, a wait), which is 20 level steps of 20 ms.
#pragma once
#include <string>

constexpr int SLOT_STEPS = 20;                   // level steps in one move
constexpr int HELD_STEPS = 15;                   // of them with the move's key held
constexpr int MOVE_COUNT = 5;                    // wait, up, down, left, right
extern const char MOVE_LETTERS[MOVE_COUNT + 1];  // ".UDLR"

// What happens to the world during one move.
enum MoveEnd { MOVE_GOES_ON, MOVE_SOLVES, MOVE_KILLS };

// The level as the game starts it under --level: loaded with a new player,
// its help page (if any) closed, and the level steps that pass before the
// first move of a solution script run. Everything is read through the game's
// file layer, which must be mounted. Returns false with a one-line reason
// when the level cannot be used.
bool startSolverLevel(const char* path, std::string* error);
// Whether the level shows a help page first (its script starts by closing it).
bool solverLevelHasHelpPage();
// How the lead-in ended: MOVE_SOLVES or MOVE_KILLS before any move was made.
MoveEnd solverLeadInEnd();

// Runs one move on the running world through the level's step loop, a step
// a 20 ms pass as the game runs it, checking after each step as the main
// loop does: from its step firstStep on (0..SLOT_STEPS - 1), or one step of it.
MoveEnd playMove(int move, int firstStep = 0);
MoveEnd playMoveStep(int move, int step);
// One level step with no key held.
MoveEnd playStill();
void releaseMoveKeys();

// One level step with the keys as they are held.
MoveEnd stepWorld();
// The script time of the first move of a solution: 100 ms, or 400 ms when the
// script first closes the help page at 100 ms. Step n after the lead-in sees
// the script's events up to this time + n * 20 ms.
int solverFirstMoveMs();

// The solution script for --level (the format of data/solutions/).
std::string solutionScript(const std::string& moves, bool helpPage);
// The script lines of moves whose first slot starts at startMs.
std::string scriptEvents(const std::string& moves, int startMs);
