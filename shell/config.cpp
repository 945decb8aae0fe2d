// Reading and writing "game.cfg".
#include "shell/config.h"

#include <cstdio>

#include "archive/pak.h"
#include "level/level.h"
#include "menu/menu.h"
#include "objects/player.h"
#include "shell/game_state.h"
#include "sound/sound_bank.h"

struct ConfigLine {
  const char* pattern;
  int* value;
};

// The order is the file's order: reading depends on it.
static const ConfigLine CONFIG_LINES[] = {
    {"FULLSCREEN %d\n", &g_fullscreen}, {"COLOR_DEPTH %d\n", &g_colorDepth}, {"SHOW_FPS %d\n", &g_showFps},
    {"PLAY_DEMO %d\n", &g_playDemo},    {"PLAYER %d\n", &g_playerFigure},    {"MUSIC %d\n", &g_musicOn},
    {"VOLUME %d\n", &g_volume},
};

// The colour depths a video mode can have (0: the desktop's own).
static const int COLOUR_DEPTHS[] = {0, 8, 15, 16, 24, 32};
static const int DEFAULT_COLOUR_DEPTH = 16;

// Any other depth would stop the game at start-up, so it is replaced and said.
static void keepColourDepthUsable() {
  for (int depth : COLOUR_DEPTHS) {
    if (g_colorDepth == depth) return;
  }
  printf("game.cfg: COLOR_DEPTH %d is no colour depth; %d is used\n", g_colorDepth, DEFAULT_COLOUR_DEPTH);
  g_colorDepth = DEFAULT_COLOUR_DEPTH;
}

void readConfig() {
  // The player's own file on disk, never a packed one: stdio reads it.
  FILE* file = fopen(CONFIG_FILE, "r");
  if (!file) {
    printf("I cannont read game.cfg\n");
    return;
  }
  for (const ConfigLine& line : CONFIG_LINES) {
    if (fscanf(file, line.pattern, line.value) == EOF) break;
  }
  fclose(file);
  keepColourDepthUsable();
}

static bool writeConfigLines(FILE* file, const void*) {
  bool ok = true;
  for (const ConfigLine& line : CONFIG_LINES) {
    if (fprintf(file, line.pattern, *line.value) < 0) ok = false;
  }
  return ok;
}

void writeConfig() {
  writeFileSafely(CONFIG_FILE, writeConfigLines, nullptr, "I cannont read game.cfg for writing\n");
}
