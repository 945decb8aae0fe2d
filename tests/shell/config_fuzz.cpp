// Fuzz target for the settings reader: any "game.cfg" is read without a
// fault, and the file written back reads again as the same seven settings.
#include <cstdint>
#include <cstdlib>

#include "level/level.h"
#include "menu/menu.h"
#include "objects/player.h"
#include "shell/config.h"
#include "shell/game_state.h"
#include "sound/sound_bank.h"
#include "tests/support/fuzz_scratch.h"

static int* const SETTINGS[] = {&g_fullscreen,   &g_colorDepth, &g_showFps, &g_playDemo,
                                &g_playerFigure, &g_musicOn,    &g_volume};
constexpr int SETTING_COUNT = int(sizeof SETTINGS / sizeof SETTINGS[0]);

static void setAll(int value) {
  for (int* setting : SETTINGS) *setting = value;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzScratchFolder("config_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFuzzInput(CONFIG_FILE, data, size);
  setAll(7);
  readConfig();
  int read[SETTING_COUNT];
  for (int i = 0; i < SETTING_COUNT; i++) read[i] = *SETTINGS[i];
  writeConfig();
  setAll(-7);
  readConfig();
  for (int i = 0; i < SETTING_COUNT; i++) {
    if (*SETTINGS[i] != read[i]) {
      fprintf(stderr, "setting %d reads back as %d, not %d\n", i, *SETTINGS[i], read[i]);
      abort();
    }
  }
  return 0;
}
