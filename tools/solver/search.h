// The solver's search: a breadth-first search over the player's inputs that
// runs the game's own rules headless, one move at a time, and merges states
// that are identical. A move is one 400 ms slot of a solution script: a
// direction key held for the slot's first 300 ms (or no key, a wait), which
// is 20 level steps of 20 ms.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/world_snapshot.h"

constexpr int SLOT_STEPS = 20;                   // level steps in one move
constexpr int HELD_STEPS = 15;                   // of them with the move's key held
constexpr int MOVE_COUNT = 5;                    // wait, up, down, left, right
extern const char MOVE_LETTERS[MOVE_COUNT + 1];  // ".UDLR"

struct SearchLimits {
  int maxMoves = 200;
  long maxNodes = 2000000;
  double seconds = 60;
};

enum SearchOutcome { SEARCH_SOLVED, SEARCH_UNSOLVED, SEARCH_GAVE_UP };

struct SearchResult {
  SearchOutcome outcome = SEARCH_GAVE_UP;
  std::string moves;  // the solution, one letter of MOVE_LETTERS a move
  long nodes = 0;     // distinct states stored
  long expanded = 0;  // moves simulated
  double seconds = 0;
  size_t peakBytes = 0;  // most memory the stored states took at one time
};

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
// loop does.
MoveEnd playMove(int move);

// Compact, time-relative codes of world states, as differences from a
// reference world: identical codes mean identical futures.
class StateCodec {
 public:
  void setReference(const WorldSnapshot& reference);
  // The code of the running world.
  void encode(std::string* out) const;
  // Puts the world of a code back, with the game clock at ticks.
  bool restore(const char* code, size_t length, int32_t ticks);

 private:
  // Whether a cell of the running world holds what it held in the reference.
  bool matchesReference(int index) const;
  void encodeCell(int index, std::string* out) const;
  WorldSnapshot reference_;
  WorldSnapshot scratch_;
};

// Searches from the started level for the shortest solution.
SearchResult solve(const SearchLimits& limits);

// The solution script for --level (the format of data/solutions/).
std::string solutionScript(const std::string& moves, bool helpPage);

// 64-bit hash of a state code.
uint64_t hashCode(const char* data, size_t length);
