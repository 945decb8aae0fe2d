// Definitions of the shell's globals and the start-up reset.
#include "shell/game_state.h"

#include <cstdlib>

#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "platform/script.h"
#include "sprites/cells.h"

const char* const CONFIG_FILE = "game.cfg";
const char* const SOUND_LIST_FILE = "data/sound.txt";
const char* const HUB_LEVEL_FILE = "data/level/main.dat";

// measureFrameRate turns the frames counted since g_fpsWindowStart into g_fps once the window
// passes FPS_WINDOW_MS; for example, 30 frames in 600 ms give 30 * 1000 / 600 = 50.
int g_fps = 0;
int g_fpsWindowStart = 0;
int g_fpsFrames = 0;
// Zero hides the volume read-out; changeVolume sets it 400 ms ahead of g_ticks.
int g_volumeShownUntil = 0;

int g_showFps = 0;
int g_playDemo = 0;

void initGameState() {
  g_quit = 0;
  g_fps = 0;
  g_crystals = 0;
  g_levelIndex = 0;
  g_scenario = 0;
  loadCells(CELLS_FILE);
  srand(randomSeed());
}
