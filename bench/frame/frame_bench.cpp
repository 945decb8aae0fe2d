// The cost of one main-loop pass of the real game on SDL's dummy video driver
// at 800x600x16, as a ratio to the floor pass: SDL_FillRect and SDL_Flip of
// the same screen surface, all a program that only clears and flips does.
// The scenes:
//   floor        fill and flip only
//   hub          the hub level played, as "--level data/level/main.dat" does
//   full         a level with every cell filled and monsters walking
//   main menu    the main menu over the hub
//   level list   the level selection of the first pack over the hub
//   game help    a level's help page
// The game runs on the virtual clock at 1 ms a pass. Rounds of a batch of
// passes of every scene are interleaved, so load on the machine touches every
// scene alike; each ratio is the median over the rounds.
//
// Run from build/bench/frame: ./frame_bench [rounds] [passes-per-batch]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/shell/game_process.h"
#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "platform/script.h"
#include "platform/video.h"
#include "shell/game_state.h"
#include "shell/main_loop.h"

namespace {

const char* const FULL_LEVEL_FILE = "bench_full.dat";
const char* const HELP_LEVEL_FILE = "data/level/easy/first_steps.dat";

// Every cell holds a wall, earth, a rock, a crystal or a figure, except two
// corridors in which the monsters walk.
const char* const FULL_LEVEL =
    "FULL BOARD\n"
    "++++++++++++++++++++\n"
    "+-*-0-*-1-*-2-*-3-*+\n"
    "+------------------+\n"
    "+ m      n       o +\n"
    "+------------------+\n"
    "+4-*-5-*-6-*-7-*-8-+\n"
    "+------------------+\n"
    "+XXXX#XXXX#XXXX#XXX+\n"
    "+------------------+\n"
    "+  p     m     n   +\n"
    "+------------------+\n"
    "+-*-9-*-0-*-1-*-2-S+\n"
    "+------------------+\n"
    "++++++++++++++++++++\n"
    "++++++++++++++++++++\n"
    "CRYSTALS 10\n";

// A script that only sets the virtual clock to 1 ms a pass and never ends the game.
const char* const BENCH_SCRIPT = "frame 1\nat 2000000000 quit\n";

bool makeWorkFolder(GameFolder* folder) {
  return makeGameFolder(folder) && writeFolderFile(*folder, FULL_LEVEL_FILE, FULL_LEVEL) &&
         writeFolderFile(*folder, "bench.txt", BENCH_SCRIPT);
}

void clearGame() {
  deleteMenuChain();
  dropGame();
}

// As "--level FILE" starts the game (a level with hint lines opens on its help page).
void playLevel(const char* file) {
  clearGame();
  startIntoLevel(file);
}

void setUpFloor() { clearGame(); }
void setUpHub() { playLevel(HUB_LEVEL_FILE); }
void setUpFull() { playLevel(FULL_LEVEL_FILE); }

void setUpMainMenu() {
  clearGame();
  replaceLevel(HUB_LEVEL_FILE);
  openMenu(MENU_MAIN);
}

void setUpLevelList() {
  setUpMainMenu();
  loadLevelList(levelListFile(1));
  deleteMenuChain();
  openMenu(MENU_SELECTLEVEL);
}

void setUpHelpPage() { playLevel(HELP_LEVEL_FILE); }

void floorPass() {
  SDL_FillRect(g_screen, nullptr, 0);
  SDL_Flip(g_screen);
}

struct Scene {
  const char* name;
  void (*setUp)();
  void (*pass)();
  std::vector<double> microseconds;  // per pass, one a round
  std::vector<double> ratios;        // to the floor pass of the same round
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double timeBatch(Scene& scene, int passes) {
  scene.setUp();
  g_quit = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < passes; i++) scene.pass();
  std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return took.count() / passes;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? atoi(argv[1]) : 31;
  int passes = argc > 2 ? atoi(argv[2]) : 200;
  GameFolder folder;
  if (rounds < 1 || passes < 1 || !makeWorkFolder(&folder) || chdir(folder.path.c_str()) != 0) {
    fprintf(stderr, "frame_bench: cannot set up a work folder\n");
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  char program[] = "frame_bench", option[] = "--script", script[] = "bench.txt";
  char* gameArgs[] = {program, option, script};
  // The game's diagnostic lines go to a file; the table goes to the terminal.
  FILE* table = fdopen(dup(fileno(stdout)), "w");
  if (!table || !freopen("stdout.txt", "w", stdout) || !parseCommandLine(3, gameArgs) || startGame() != 0) {
    fprintf(stderr, "frame_bench: the game did not start\n");
    return 1;
  }
  std::vector<Scene> scenes = {
      {"floor", setUpFloor, floorPass, {}, {}},
      {"hub", setUpHub, mainLoopPass, {}, {}},
      {"full", setUpFull, mainLoopPass, {}, {}},
      {"main menu", setUpMainMenu, mainLoopPass, {}, {}},
      {"level list", setUpLevelList, mainLoopPass, {}, {}},
      {"game help", setUpHelpPage, mainLoopPass, {}, {}},
  };
  for (Scene& scene : scenes) timeBatch(scene, passes);  // warms caches and cuts every piece once
  for (int r = 0; r < rounds; r++) {
    for (Scene& scene : scenes) scene.microseconds.push_back(timeBatch(scene, passes));
    double floor = scenes[0].microseconds.back();
    for (Scene& scene : scenes) scene.ratios.push_back(scene.microseconds.back() / floor);
  }
  fprintf(table, "%d rounds of %d passes a scene, 800x600x16, dummy video driver\n", rounds, passes);
  fprintf(table, "%-12s %12s %16s\n", "scene", "us per pass", "ratio to floor");
  for (const Scene& scene : scenes) {
    fprintf(table, "%-12s %12.1f %16.2f\n", scene.name, median(scene.microseconds), median(scene.ratios));
  }
  fclose(table);
  clearGame();
  removeGameFolder(folder);
  return 0;
}
