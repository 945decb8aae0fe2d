// The solver's search strategies over the states an Expander makes:
//   best-first     the state that looks nearest to solved first; finds long
//                  solutions fast and proves a level unsolvable when it runs
//                  out of states, but does not prove a solution shortest
//   fewest-slots   uniform-cost search on 400 ms slots, waits included: its
//                  solution is proven shortest
//   fewest-steps   uniform-cost search on arrow presses, waits free
// A search runs in slices (run), so that a caller can search a little at a
// time; its budget of stored states makes the result the same on every
// machine, and the same whichever way its batches of states are expanded.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "solver/expander.h"

enum Strategy { STRATEGY_BEST_FIRST, STRATEGY_FEWEST_SLOTS, STRATEGY_FEWEST_STEPS };
extern const char* const STRATEGY_NAMES[];

enum SearchStatus { SEARCH_RUNNING, SEARCH_SOLVED, SEARCH_UNSOLVED, SEARCH_GAVE_UP };

struct SearchBudget {
  long maxNodes = 2000000;  // states stored
  int maxMoves = 200;       // slots of a solution
  // When not 0, only solutions that cost less than this in the strategy's own
  // measure are looked for (a known solution's cost).
  int bound = 0;
};

// Expands a batch of states, children in the order of the codes.
typedef std::function<void(const std::vector<std::string>& codes, std::vector<Expansion>* out)> BatchExpand;

class Search {
 public:
  Search(Expander* expander, Strategy strategy, const SearchBudget& budget);
  ~Search();
  // Hands the expansions to someone else (worker processes); by default the
  // expander does them one after the other.
  void setBatchExpand(BatchExpand expand) { batchExpand_ = expand; }

  // Expands at least `states` more states (whole batches); returns the status.
  SearchStatus run(long states);
  SearchStatus status() const { return status_; }
  Strategy strategy() const { return strategy_; }
  // For SOLVED: whether the solution is proven the cheapest in the strategy's
  // measure. For UNSOLVED with a bound: no solution cheaper than the bound.
  bool proven() const { return proven_; }
  bool hasSolution() const { return bestCost_ >= 0; }
  std::string solution();  // the moves, letters of MOVE_LETTERS

  long nodes() const;
  long expanded() const { return expanded_; }
  long movesPlayed() const { return movesPlayed_; }
  // States whose code could not be put back into the world, so that some of
  // their moves were never tried: then neither UNSOLVED nor a proof.
  long failedRestores() const { return failedRestores_; }
  size_t bytes() const;

 private:
  struct Store;
  void expandInProcess(const std::vector<std::string>& codes, std::vector<Expansion>* out);
  bool popBatch(std::vector<uint32_t>* batch);
  void merge(uint32_t parent, Expansion& expansion);
  void addChild(uint32_t parent, const Child& child);
  void finish(bool exhausted);

  Expander* expander_;
  Strategy strategy_;
  SearchBudget budget_;
  BatchExpand batchExpand_;
  std::unique_ptr<Store> store_;
  SearchStatus status_ = SEARCH_RUNNING;
  bool proven_ = false;
  bool cutByMoves_ = false;
  long expanded_ = 0;
  long movesPlayed_ = 0;
  long failedRestores_ = 0;
  int bestCost_ = -1;
  uint32_t bestParent_ = 0;
  uint16_t bestEdge_ = 0;
};
