// Definitions of the global game state and start-up reset.
#include "shell/game_state.h"

#include <cstdio>
#include <cstdlib>

#include "level/level.h"
#include "objects/player.h"
#include "platform/script.h"
#include "sprites/cells.h"

const char* const CONFIG_FILE = "game.cfg";
const char* const CELLS_FILE = "data/cells.txt";
const char* const SOUND_LIST_FILE = "data/sound.txt";
const char* const HUB_LEVEL_FILE = "data/level/main.dat";
const char* const SAVE_FILE = "data/save.dat";

int g_quit = 0;
int g_fps = 0;
int g_fpsWindowStart = 0;
int g_fpsFrames = 0;
int g_volumeShownUntil = 0;
char g_noticeText[NOTICE_SIZE] = "";
Uint32 g_noticeUntil = 0;

int g_fullscreen = 0;
int g_colorDepth = 16;
int g_showFps = 0;
int g_playDemo = 0;
int g_playerFigure = 0;
int g_musicOn = 0;
int g_volume = 0;

int g_scenario = 0;
int g_crystals = 0;
int g_levelIndex = 0;
int g_levelCount = 0;
Level* g_currentLevel = nullptr;
Player* g_player = nullptr;
Menu* g_menu = nullptr;
SoundBank* g_soundBank = nullptr;

void initGameState() {
  g_quit = 0;
  g_fps = 0;
  g_crystals = 0;
  g_levelIndex = 0;
  g_scenario = 0;
  loadCells(CELLS_FILE);
  srand(randomSeed());
}

void showNotice(const char* text) {
  snprintf(g_noticeText, sizeof g_noticeText, "%s", text);
  g_noticeUntil = platformTicks() + NOTICE_MS;
}

void dropGame() {
  if (g_currentLevel) {
    g_currentLevel->destroy();
    delete g_currentLevel;
    g_currentLevel = nullptr;
  }
  delete g_player;
  g_player = nullptr;
}
