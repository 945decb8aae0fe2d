// One 20 ms step of the game rules on a full 20x15 level where rocks,
// crystals and balls fall, roll and match and monsters walk and get crushed.
// The level is rebuilt every few seconds of game time so that it stays busy.
#include <benchmark/benchmark.h>

#include "tests/objects/board.h"

namespace {

const std::vector<std::string> BUSY_LEVEL = {
    "********************", "0123456789NNNNN*****", "                    ", "  *  *  *  *  *  *  ",
    "                    ", " m   n   o   p   q  ", "                    ", "**  **  **  **  **  ",
    "                    ", "  m    n    o    p  ", "0 1 2 3 4 5 6 7 8 9 ", " *  *  *  *  *  *  *",
    "                    ", "m   n   o   p   q  S", "++++++++++++++++++++",
};
constexpr int STEPS_PER_BUILD = 300;

void BM_RuleStepOnBusyLevel(benchmark::State& state) {
  int stepsSinceBuild = STEPS_PER_BUILD;
  for (auto _ : state) {
    if (stepsSinceBuild == STEPS_PER_BUILD) {
      state.PauseTiming();
      buildBoard(BUSY_LEVEL);
      stepsSinceBuild = 0;
      state.ResumeTiming();
    }
    stepBoard();
    stepsSinceBuild++;
  }
  clearBoard();
  state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RuleStepOnBusyLevel);

}  // namespace

BENCHMARK_MAIN();
