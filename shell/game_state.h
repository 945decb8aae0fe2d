// The global game state: plain globals that every subsystem reads and writes
// directly, and the fixed names and sizes the whole game shares.
#pragma once
#include <SDL/SDL.h>

#include "sprites/cell_ids.h"

class Level;
class Player;
class Menu;
class SoundBank;

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr int FPS_WINDOW_MS = 500;
constexpr int CURSOR_CELL = CELL_POINTER;  // the cell drawn as the menu mouse pointer

extern const char* const CONFIG_FILE;      // "game.cfg"
extern const char* const CELLS_FILE;       // "data/cells.txt"
extern const char* const SOUND_LIST_FILE;  // "data/sound.txt"
extern const char* const HUB_LEVEL_FILE;   // "data/level/main.dat"
extern const char* const SAVE_FILE;        // "data/save.dat"

extern int g_quit;
extern int g_fps;
extern int g_fpsWindowStart;
extern int g_fpsFrames;
extern int g_volumeShownUntil;

// A short notice drawn at the top left for NOTICE_MS of real time ("GAME
// SAVED"): the game clock stands still in menus, the notice must not.
constexpr int NOTICE_MS = 1500;
constexpr int NOTICE_SIZE = 32;
extern char g_noticeText[NOTICE_SIZE];
extern Uint32 g_noticeUntil;  // platform ticks; 0 = no notice
void showNotice(const char* text);

// Settings kept in game.cfg.
extern int g_fullscreen;
extern int g_colorDepth;
extern int g_showFps;
extern int g_playDemo;
extern int g_playerFigure;
extern int g_musicOn;
extern int g_volume;

// The running game.
extern int g_scenario;
extern int g_crystals;
extern int g_levelIndex;
extern int g_levelCount;
extern Level* g_currentLevel;
extern Player* g_player;
extern Menu* g_menu;
extern SoundBank* g_soundBank;

// Resets the per-run state, loads the cell table and seeds rand().
void initGameState();

// Destroys and frees the level and the player, if they exist.
void dropGame();
