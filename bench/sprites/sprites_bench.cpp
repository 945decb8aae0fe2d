// Drawing speed of the generated art through the real cell table, on SDL's
// dummy driver at both colour depths:
//   LevelFrame   300 wall and object cells, 6 monsters, a figure, a title
//                line and the goal read-out: one frame of a full level
//   LoadCells    reading data/cells.txt and loading and converting every sheet
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/video.h"
#include "sprites/cells.h"

static bool openScreen(int bpp) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || chdir(BRINDLEMOOR_PACK_DIR) != 0) return false;
  g_screen = SDL_SetVideoMode(800, 600, bpp, SDL_SWSURFACE);
  return g_screen != nullptr;
}

static void closeScreen() {
  freeFonts();
  freeCells();
  g_screen = nullptr;
  SDL_Quit();
}

// Loads quietly: the loader logs a line per cell.
static void loadArt() {
  FILE* saved = stdout;
  stdout = fopen("/dev/null", "w");
  loadCells("data/cells.txt");
  fclose(stdout);
  stdout = saved;
  loadFonts();
}

static void BM_LevelFrame(benchmark::State& state) {
  if (!openScreen(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no SDL screen");
    return;
  }
  loadArt();
  for (auto _ : state) {
    SDL_FillRect(g_screen, nullptr, 0);
    for (int i = 0; i < 300; i++)
      drawCell(i % 3 == 0 ? 101 + i % 21 : 48 + i % 10, (i % 20) * 40, (i / 20) * 40, -1);
    for (int m = 0; m < 6; m++) drawCell(400 + (m % 5) * 20, 80 + m * 100, 300, -1);
    drawCell(301, 400, 392, -1);
    selectFont(2);
    drawTextWave(240, 4, 5, "%d. %s", 12, "THE LONG WAY ROUND");
    selectFont(1);
    drawText(2, 564, "NEED TO COMPLETE:");
    benchmark::ClobberMemory();
  }
  closeScreen();
}
BENCHMARK(BM_LevelFrame)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

static void BM_LoadCells(benchmark::State& state) {
  if (!openScreen(16)) {
    state.SkipWithError("no SDL screen");
    return;
  }
  for (auto _ : state) {
    loadArt();
    state.PauseTiming();
    freeFonts();
    freeCells();
    state.ResumeTiming();
  }
  closeScreen();
}
BENCHMARK(BM_LoadCells)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
