// The solver's search on a busy level: rocks and crystals to fall and roll,
// soft earth, a push block and a monster. Reports moves simulated per second
// (a move is 20 level steps of 20 ms with the state restored, played and
// coded), states expanded per second, and the memory each stored state takes.
// The fewest-slots search is measured: the one that proves a level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "archive/pak.h"
#include "level/level.h"
#include "solver/search.h"
#include "solver/search_engine.h"
#include "sprites/cells.h"

namespace {

const char BENCH_LEVEL[] =
    "SOLVER BENCH\n"
    "++++++++++++++++++++\n"
    "+   *    *    *    +\n"
    "+ --  ----  ----   +\n"
    "+ 1    *   2    1  +\n"
    "+----  --- ---  ---+\n"
    "+   *     *    *   +\n"
    "+ ---  +++++   --  +\n"
    "+  2  *     *  P   +\n"
    "+ ------ -------- -+\n"
    "+     m            +\n"
    "+ ++++++++++++++++ +\n"
    "+ S      *    3  3 +\n"
    "+++++++++++++++++  +\n"
    "++++++++++++++++++++\n"
    "++++++++++++++++++++\n"
    "CRYSTALS 6\n";
constexpr long BENCH_NODES = 20000;

void BM_SolverExpandsMoves(benchmark::State& state) {
  std::string path = "/tmp/solver_bench_" + std::to_string(getpid()) + ".dat";
  FILE* file = fopen(path.c_str(), "w");
  if (!file || fputs(BENCH_LEVEL, file) < 0) {
    state.SkipWithError("cannot write the bench level");
    return;
  }
  fclose(file);
  if (chdir(BRINDLEMOOR_RUNTIME_DIR) != 0 || mountArchive("game.dat", -1) != 0) {
    state.SkipWithError("no game.dat in the runtime folder");
    return;
  }
  loadCells(CELLS_FILE);
  SearchBudget budget;
  budget.maxNodes = BENCH_NODES;
  long moves = 0, expanded = 0, nodes = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    if (!startSolverLevel(path.c_str(), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    Expander expander;
    expander.start();
    Search search(&expander, STRATEGY_FEWEST_SLOTS, budget);
    while (search.run(BENCH_NODES) == SEARCH_RUNNING) continue;
    moves += search.movesPlayed();
    expanded += search.expanded();
    nodes += search.nodes();
    bytes += search.bytes();
  }
  state.counters["moves_per_second"] = benchmark::Counter(static_cast<double>(moves),
                                                          benchmark::Counter::kIsRate);
  state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(expanded),
                                                           benchmark::Counter::kIsRate);
  state.counters["bytes_per_state"] = nodes ? static_cast<double>(bytes) / static_cast<double>(nodes) : 0;
  state.counters["states"] = static_cast<double>(nodes) / static_cast<double>(state.iterations());
  dropGame();
  unmountArchives();
  remove(path.c_str());
}
BENCHMARK(BM_SolverExpandsMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
