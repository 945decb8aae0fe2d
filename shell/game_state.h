// The shell's part of the global game state: the fixed file names and the
// globals only start-up, the main loop and the configuration use. The rest
// of the game state lives with its owner: the level, the player and the
// level list in level/ and objects/, the menu chain, the quit flag and the
// video settings in menu/, the sound bank and the effect volume in sound/.
#pragma once

#include "sprites/cell_ids.h"

constexpr int FPS_WINDOW_MS = 500;
constexpr int CURSOR_CELL = CELL_POINTER;  // the cell drawn as the menu mouse pointer

extern const char* const CONFIG_FILE;      // "game.cfg"
extern const char* const SOUND_LIST_FILE;  // "data/sound.txt"
extern const char* const HUB_LEVEL_FILE;   // "data/level/main.dat"

extern int g_fps;
extern int g_fpsWindowStart;
extern int g_fpsFrames;
extern int g_volumeShownUntil;

// Settings kept in game.cfg that only the shell reads; the others live with
// the subsystem they set (g_fullscreen and g_colorDepth in menu/menu.h,
// g_playerFigure in objects/player.h, g_musicOn in level/level.h, g_volume
// in sound/sound_bank.h).
extern int g_showFps;
extern int g_playDemo;

// Resets the per-run state, loads the cell table and seeds rand().
void initGameState();
