// The solver's whole run on the started level: a fast solution first, then
// the proofs of the two shortest measures, each within a share of the time.
//   1. best-first finds a solution (or runs out of states: no solution);
//   2. fewest-slots proves the shortest in 400 ms slots, or finds a shorter one;
//   3. fewest-steps does the same for arrow presses, waits free.
#pragma once
#include <functional>
#include <string>

#include "solver/search_engine.h"

struct SolveOptions {
  SearchBudget budget;          // its states for the three searches together
  double seconds = 60;          // CPU time of the whole run
  BatchExpand batchExpand;      // empty: expand in this process
  std::function<double()> cpu;  // CPU seconds used so far; empty: this process's
  bool verbose = false;         // a line on standard error after each search
  bool bestFirstOnly = false;   // only the first search: a solution, or a proof there is none
};

struct SolveReport {
  SearchStatus outcome = SEARCH_GAVE_UP;  // SOLVED, UNSOLVED (proven) or GAVE_UP
  std::string moves;                      // the solution with the fewest slots found
  bool proven = false;                    // its slots proven fewest
  std::string stepsMoves;                 // the solution with the fewest arrow presses found
  bool stepsProven = false;
  const char* strategy = "";  // the search that found `moves`
  long nodes = 0;             // states stored, all searches together
  long expanded = 0;          // states expanded
  long movesPlayed = 0;       // moves simulated
  long failedRestores = 0;    // states that could not be put back (nothing is proven then)
  double cpuSeconds = 0;
  size_t peakBytes = 0;
};

// Arrow presses in a solution (its letters other than the wait).
int arrowSteps(const std::string& moves);

SolveReport solveLevel(Expander* expander, const SolveOptions& options);
