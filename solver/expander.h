// Expanding one state of the solver's search: the moves that change the
// world from it, each played through the game's own level step, and what the
// search needs to know of the states they lead to.
//
// Where the world is still (nothing moves, no timer runs, no monster lives),
// walking around changes nothing, so the player's region (every cell it can
// walk to without setting anything off) is searched as a whole: a state's
// edges are then "walk to cell r (d moves), then press a direction there",
// one edge for each press that changes the world. Elsewhere an edge is one
// of the five moves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "solver/search.h"
#include "solver/state_code.h"

// An edge: a move (0..MOVE_COUNT - 1), or a walk through the region followed
// by a press: FIRST_WALK_EDGE + cell * DIRECTIONS + direction (move - 1).
constexpr int DIRECTIONS = 4;
constexpr int FIRST_WALK_EDGE = MOVE_COUNT;

struct Child {
  std::string code;  // the state it leads to (empty when it solves the level)
  uint64_t hash = 0;
  uint16_t edge = 0;
  uint16_t slots = 0;  // 400 ms slots the edge takes
  uint16_t steps = 0;  // arrow presses among them
  bool solves = false;
  int32_t estimate = 0;  // how far the state looks from solved (lower is nearer)
};

struct Expansion {
  // The state's key with the player put on the first cell of its region: two
  // still states with one key have the same edges. 0 when the world is not still.
  uint64_t regionKey = 0;
  bool regionChecked = false;  // regionKey was looked up (and recorded) while expanding
  bool skipped = false;        // the region was expanded before: no children made
  std::vector<Child> children;
  long movesPlayed = 0;    // moves simulated in full
  int failedRestores = 0;  // states that could not be put back: moves from them are missing
};

// Answers whether a region key was met before (and records it): lets an
// expansion skip a region whose edges were already made.
typedef bool (*RegionSeen)(void* context, uint64_t regionKey);

class Expander {
 public:
  // The running world becomes the reference of the state codes.
  void start();
  const std::string& rootCode() const { return rootCode_; }
  StateCodec& codec() { return codec_; }

  void expand(const std::string& code, Expansion* out, RegionSeen seen = nullptr, void* context = nullptr);
  // The moves of an edge from the state of a code, as letters of MOVE_LETTERS.
  std::string edgeMoves(const std::string& code, uint16_t edge);
  // Whether the moves, played one after the other from the start, solve the
  // level with the last of them: the check of every solution the search reports.
  bool solvesFromStart(const std::string& moves);

 private:
  bool restoreCode(const std::string& code);
  void expandState(const std::string& code, Expansion* out, RegionSeen seen, void* context);
  bool worldIsStill() const;
  bool quietWithPlayerAt(int cell, const std::string& code);
  void findRegion(const std::string& code);
  void putPlayerAt(int cell) const;
  uint64_t regionKey();
  void expandRegion(const std::string& code, Expansion* out);
  void expandMoves(const std::string& code, Expansion* out);
  bool finishChild(MoveEnd end, Child* child);
  MoveEnd finishMove(int move, const std::string& code);

  StateCodec codec_;
  std::string rootCode_;
  std::string scratch_;
  int failedRestores_ = 0;    // in the expansion under way
  int start_ = 0;             // the player's cell
  int startOfMove_ = 0;       // where the player pressed
  int distance_[GRID_CELLS];  // moves from the player's cell, -1 outside the region
  int8_t via_[GRID_CELLS];    // the direction the walk came in by
  std::vector<int> region_;   // its cells in the order found
};

// Whether the running world can no longer be solved, judged by counting: a
// crystal kind needs two of its crystals left (a blast may clear one alone
// while a bomb is about), and no goal counter may have gone below zero.
bool crystalsCannotAllVanish();
// The search's estimate of how far the running world is from solved.
int32_t distanceEstimate();
