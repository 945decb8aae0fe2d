// The solver layer's face for the game: a hint search from the running
// world, run a slice of states at a time on the caller's thread, between
// frames. Each slice saves the game's world, the keys held and the sound
// bank, searches with the game's own step, and puts them back, so the level
// the player sees goes on as if nothing had run. A budget of stored states
// (not time) bounds a search, so its answer is the same on every machine.
// The solver tool (tools/solver) drives the layer's parts directly:
// solver/search.h (the moves), solver/search_engine.h (the searches) and
// solver/solve_level.h (a whole run).
#pragma once
#include <memory>
#include <string>

#include "level/undo_history.h"
#include "solver/search_engine.h"

enum HintVerdict {
  HINT_SEARCHING,    // not decided yet: run another slice
  HINT_MOVE,         // moves() solve the level from the running world
  HINT_NO_WAY_ON,    // proven: the level cannot be solved from the running world
  HINT_CANNOT_TELL,  // the budget ran out first
};

struct HintLimits {
  long maxStates = 100000;  // states stored by one search
  int maxMoves = 200;       // 400 ms slots of a solution
  // Fewest slots: the moves are a shortest solution when the budget allows
  // the proof; best-first finds long solutions sooner.
  Strategy strategy = STRATEGY_FEWEST_SLOTS;
};

class HintSearch {
 public:
  HintSearch();
  ~HintSearch();
  // Starts a search from the running world. With a history, a world found
  // to have no way on is followed by searches from the worlds of its undo
  // steps, newest first, each within the same budget, until one has a way on.
  void begin(const HintLimits& limits, const UndoHistory* history = nullptr);
  // Searches about `states` more states (at least one batch); returns the verdict so far.
  HintVerdict slice(long states);
  HintVerdict verdict() const { return verdict_; }
  // HINT_MOVE: the first move (a letter of MOVE_LETTERS: '.' is a wait), and all of them.
  char nextMove() const { return moves_.empty() ? 0 : moves_[0]; }
  const std::string& moves() const { return moves_; }
  // HINT_NO_WAY_ON: the undo steps back to the nearest world from which a way
  // on was found; -1 when none was (no history, or none within the budget).
  int undoSteps() const { return undoSteps_; }
  // States a restore could not put back (a search that met one says "cannot tell").
  long failedRestores() const;

 private:
  void startSearch();
  void endUndoSearch(SearchStatus status);

  struct Session;
  std::unique_ptr<Session> session_;
  HintLimits limits_;
  const UndoHistory* history_ = nullptr;
  HintVerdict verdict_ = HINT_CANNOT_TELL;
  std::string moves_;
  int undoSteps_ = -1;
  int searchingBack_ = 0;  // 0: the running world; n: the world n undo steps back
};
