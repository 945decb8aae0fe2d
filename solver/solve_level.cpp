// The three searches one after the other, each stopped at its share of the
// CPU time, and what each leaves for the next: a known solution's cost is
// the bound below which the next one looks.
#include "solver/solve_level.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace {

// The CPU time by which each search must end, as shares of the whole.
constexpr double BEST_FIRST_SHARE = 0.4;
constexpr double FEWEST_SLOTS_SHARE = 0.8;
constexpr long STATES_A_SLICE = 64;  // states expanded between looks at the clock

double processCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Runner {
  Expander* expander;
  const SolveOptions& options;
  SolveReport& report;
  double started;

  // The budget left for the next search: the stored states count across them all.
  SearchBudget remaining() const {
    SearchBudget budget = options.budget;
    budget.maxNodes = std::max(1L, budget.maxNodes - report.nodes);
    return budget;
  }

  double used() const { return (options.cpu ? options.cpu() : processCpuSeconds()) - started; }

  // Runs one search until it ends or its share of the time is spent.
  SearchStatus run(Search& search, double share) {
    if (options.batchExpand) search.setBatchExpand(options.batchExpand);
    while (search.status() == SEARCH_RUNNING && used() < share * options.seconds) search.run(STATES_A_SLICE);
    report.nodes += search.nodes();
    report.expanded += search.expanded();
    report.movesPlayed += search.movesPlayed();
    report.failedRestores += search.failedRestores();
    report.peakBytes = std::max(report.peakBytes, search.bytes());
    if (options.verbose)
      fprintf(stderr, "%s: status %d%s nodes=%ld expanded=%ld played=%ld cpu=%.2f solution=%s\n",
              STRATEGY_NAMES[search.strategy()], search.status(), search.proven() ? " proven" : "",
              search.nodes(), search.expanded(), search.movesPlayed(), used(), search.solution().c_str());
    return search.status() == SEARCH_RUNNING ? SEARCH_GAVE_UP : search.status();
  }
};

// Ends the report: every solution is played once more, move by move (a
// search that took a shortcut the game does not would show here).
SolveReport checked(Expander* expander, const Runner& runner, SolveReport* report) {
  for (std::string* moves : {&report->moves, &report->stepsMoves}) {
    if (moves->empty() || expander->solvesFromStart(*moves)) continue;
    fprintf(stderr, "solver: the solution %s does not replay; dropped\n", moves->c_str());
    moves->clear();
    report->proven = report->stepsProven = false;
  }
  if (report->moves.empty()) report->moves = report->stepsMoves;
  if (report->stepsMoves.empty()) report->stepsMoves = report->moves;
  report->outcome = report->moves.empty() ? SEARCH_GAVE_UP : SEARCH_SOLVED;
  report->cpuSeconds = runner.used();
  return *report;
}

}  // namespace

int arrowSteps(const std::string& moves) {
  return static_cast<int>(
      std::count_if(moves.begin(), moves.end(), [](char c) { return c != MOVE_LETTERS[0]; }));
}

SolveReport solveLevel(Expander* expander, const SolveOptions& options) {
  SolveReport report;
  Runner runner{expander, options, report, 0};
  runner.started = options.cpu ? options.cpu() : processCpuSeconds();

  Search bestFirst(expander, STRATEGY_BEST_FIRST, options.budget);
  SearchStatus found = runner.run(bestFirst, BEST_FIRST_SHARE);
  if (found == SEARCH_UNSOLVED) {
    report.outcome = SEARCH_UNSOLVED;
    report.cpuSeconds = runner.used();
    return report;
  }
  if (found == SEARCH_SOLVED) {
    report.moves = report.stepsMoves = bestFirst.solution();
    report.strategy = STRATEGY_NAMES[STRATEGY_BEST_FIRST];
  }
  if (options.bestFirstOnly) return checked(expander, runner, &report);

  SearchBudget slotsBudget = runner.remaining();
  slotsBudget.bound = report.moves.empty() ? 0 : static_cast<int>(report.moves.size());
  Search fewestSlots(expander, STRATEGY_FEWEST_SLOTS, slotsBudget);
  SearchStatus slots = runner.run(fewestSlots, FEWEST_SLOTS_SHARE);
  if (slots == SEARCH_SOLVED) {
    report.moves = fewestSlots.solution();
    report.proven = fewestSlots.proven();
    report.strategy = STRATEGY_NAMES[STRATEGY_FEWEST_SLOTS];
    if (arrowSteps(report.moves) < arrowSteps(report.stepsMoves) || report.stepsMoves.empty())
      report.stepsMoves = report.moves;
  } else if (slots == SEARCH_UNSOLVED) {
    // Searched through below the bound: the known solution is the shortest,
    // or without one the level cannot be solved.
    report.proven = !report.moves.empty();
    if (report.moves.empty()) {
      report.outcome = SEARCH_UNSOLVED;
      report.cpuSeconds = runner.used();
      return report;
    }
  }

  SearchBudget stepsBudget = runner.remaining();
  stepsBudget.bound = report.stepsMoves.empty() ? 0 : arrowSteps(report.stepsMoves);
  Search fewestSteps(expander, STRATEGY_FEWEST_STEPS, stepsBudget);
  SearchStatus steps = runner.run(fewestSteps, 1.0);
  if (steps == SEARCH_SOLVED) {
    report.stepsMoves = fewestSteps.solution();
    report.stepsProven = fewestSteps.proven();
    if (report.moves.empty() || (!report.proven && report.stepsMoves.size() < report.moves.size())) {
      report.moves = report.stepsMoves;
      report.strategy = STRATEGY_NAMES[STRATEGY_FEWEST_STEPS];
    }
  } else if (steps == SEARCH_UNSOLVED) {
    report.stepsProven = !report.stepsMoves.empty();
  }
  return checked(expander, runner, &report);
}
