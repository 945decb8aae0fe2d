// Start-up order, the one main loop with the global hot keys, and shutdown.
#include "shell/main_loop.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/pak.h"
#include "level/level.h"
#include "level/level_list.h"
#include "level/level_run.h"
#include "level/undo_history.h"
#include "menu/menu.h"
#include "objects/player.h"
#include "platform/font.h"
#include "platform/frame_pacing.h"
#include "platform/input.h"
#include "platform/script.h"
#include "platform/stdio_redirect.h"
#include "platform/video.h"
#include "shell/config.h"
#include "shell/game_state.h"
#include "shell/state_file.h"
#include "sound/sound_bank.h"
#include "sprites/cells.h"
#include "sprites/intro.h"

constexpr int READOUT_X = 5;
constexpr int READOUT_Y = 5;
constexpr int READOUT_LINE = 36;
constexpr int SAMPLE_UNDO = SAMPLE_KNOCK;

static bool ctrlHeld() { return g_keys[SDLK_LCTRL] != 0; }
static bool altHeld() { return g_keys[SDLK_LALT] != 0 || g_keys[SDLK_RALT] != 0; }

static void measureFrameRate() {
  g_fpsFrames++;
  int window = g_ticks - g_fpsWindowStart;
  if (window > FPS_WINDOW_MS) {
    g_fps = g_fpsFrames * 1000 / window;
    g_fpsWindowStart = g_ticks;
    g_fpsFrames = 0;
    if (g_fps < 1) g_fps = 1;
  }
}

static void handleEscape() {
  if (g_keys[SDLK_ESCAPE] && !g_menu) {
    openMenu(MENU_GAME);
    wait(200);
    g_keys[SDLK_ESCAPE] = 0;
  }
}

static void handleLoadAndSave() {
  if (g_menu || !ctrlHeld()) return;
  if (g_keys[SDLK_l]) {
    loadSavedGame();
    wait(200);
    if (g_menu) return;
  }
  if (g_keys[SDLK_s]) {
    saveGame();
    wait(200);
  }
}

// Backspace: the world as it was when the player started the last move.
static void handleUndo() {
  if (g_menu || !g_keys[SDLK_BACKSPACE]) return;
  g_keys[SDLK_BACKSPACE] = 0;
  if (g_undoHistory.undo() && g_soundBank) g_soundBank->playSample(SAMPLE_UNDO, false);
}

static void handleFullscreenToggle() {
  if (altHeld() && g_keys[SDLK_RETURN]) {
    setFullscreen(g_fullscreen == 0 ? 1 : 0);
    wait(500);
    g_keys[SDLK_RETURN] = 0;
  }
}

static void changeVolume(int delta) {
  changeEffectVolume(delta);
  g_volumeShownUntil = g_ticks + 400;
}

static void handleVolumeKeys() {
  if (g_keys[SDLK_KP_PLUS]) changeVolume(+1);
  if (g_keys[SDLK_KP_MINUS]) changeVolume(-1);
}

// Draws and advances the level; opens the end-of-level, end-of-game or
// game-over menu when the level is solved or the player has died.
static void runLevel() {
  if (!g_currentLevel) return;
  if (!g_menu || g_menu->id != MENU_GAMEHELP) g_currentLevel->draw();
  if (g_menu) return;
  g_currentLevel->tick();
  LevelOutcome outcome = levelOutcome();
  if (outcome.solved) {
    markLevelSolved(g_levelIndex);
    openMenu(g_levelIndex < g_levelCount - 1 ? MENU_ENDOFLEVEL : MENU_ENDOFGAME);
  }
  // Also when a menu has just opened: a level solved in the step in which
  // the player died shows both menus.
  if (outcome.playerDead) {
    playCue(SAMPLE_LAMENT);
    openMenu(MENU_GAMEOVER);
  }
}

// The frame-rate or volume read-out at the top left, and below it (or in its
// place) a notice such as "GAME SAVED".
static void drawReadouts() {
  int noticeY = READOUT_Y;
  if (g_showFps) {
    drawText(READOUT_X, READOUT_Y, "FPS: %d", g_fps);
    noticeY += READOUT_LINE;
  } else if (g_volumeShownUntil) {
    drawText(READOUT_X, READOUT_Y, "VOLUME: %d", g_volume);
    if (g_volumeShownUntil < g_ticks) g_volumeShownUntil = 0;
    noticeY += READOUT_LINE;
  }
  if (g_noticeUntil == 0) return;
  if (platformTicks() >= g_noticeUntil) {
    g_noticeUntil = 0;
    return;
  }
  drawText(READOUT_X, noticeY, "%s", g_noticeText);
}

// The first screen after start-up and the intro: the level of --level, or
// the hub level under the main menu. The editor (--edit) opens its own.
static void openFirstScreen() {
  if (editLevelFile()) return;
  if (startLevelFile()) {
    startIntoLevel(startLevelFile());
  } else {
    replaceLevel(HUB_LEVEL_FILE);
    openMenu(MENU_MAIN);
  }
}

// A pass of the intro in place of a game pass: its frame is drawn on the
// clock of the pass before, then the clock moves on. When it has ended or is
// skipped, the first screen opens.
static void introPass() {
  clearScreen();
  bool ended = drawIntroFrame();
  tickClock();
  flipScreen();
  pumpEvents();
  if (!ended && !introSkipKeyHeld()) return;
  stopIntro();
  openFirstScreen();
}

void mainLoopPass() {
  if (introPlaying()) {
    introPass();
    return;
  }
  tickClock();
  measureFrameRate();
  handleEscape();
  handleLoadAndSave();
  handleUndo();
  handleFullscreenToggle();
  handleVolumeKeys();
  clearScreen();
  if (g_keys[SDLK_n] && ctrlHeld() && g_currentLevel) g_currentLevel->resetGoals();
  runLevel();
  runMenus();
  if (g_menu) {
    drawMenus(g_menu);
    drawCell(CURSOR_CELL, g_mouseX, g_mouseY, -1);
  } else if (!g_currentLevel) {
    openMenu(MENU_MAIN);
  }
  // Whenever the player is left with neither level nor menu, the main menu
  // opens over a fresh hub level.
  if (g_menu && g_menu->id == MENU_MAIN && !g_currentLevel) replaceLevel(HUB_LEVEL_FILE);
  drawReadouts();
  flipScreen();
  pumpEvents();
  if (g_keys[SDLK_F10] || (g_keys[SDLK_LALT] && g_keys[SDLK_F4])) g_quit = 1;
}

// Straight into a level with a new player and an empty level list, as
// starting a level from the level selection does: the level is loaded
// between the two halves.
static void prepareForOneLevel() {
  g_levelCount = 0;
  g_levelIndex = 0;
  g_player = new Player();
}

static void showHelpOfLevel() {
  if (g_currentLevel && g_currentLevel->hasHelpPage()) openMenu(MENU_GAMEHELP);
}

void startIntoLevel(const char* path) {
  prepareForOneLevel();
  replaceLevel(path);
  showHelpOfLevel();
}

void startIntoLevelText(const std::string& text, const char* path) {
  prepareForOneLevel();
  replaceLevelWithText(text, path);
  showHelpOfLevel();
}

static void startUp() {
  g_soundBank = new SoundBank();
  g_soundBank->loadSoundBank(SOUND_LIST_FILE);
  applyEffectVolume();
  if (g_playDemo && !editLevelFile() && startIntro()) return;  // the first screen follows it
  openFirstScreen();
}

void shutDown() {
  writeConfig();
  freeFonts();
  deleteMenuChain();
  dropGame();
  delete g_soundBank;
  g_soundBank = nullptr;
  freeCells();
  unmountArchives();
  reportFramePacing();
  printf("Quiting SDL.\n");
  SDL_Quit();
  printf("Quiting....\n");
}

// A missing archive leaves the loose files in use. One that is there but
// cannot be read is said on the terminal, where a player looks when the
// window stays black.
static void mountArchiveIfThere(const char* name) {
  int result = mountArchive(name, -1);
  struct stat st;
  if (result == MOUNT_OK || (result == MOUNT_CANNOT_OPEN && lstat(name, &st) != 0)) return;
  sayOnTerminal("brindlemoor: %s is damaged or cannot be read; the game goes on without it\n", name);
}

// --level names a file the game can read; otherwise that is said on the
// terminal and the game does not start.
static bool startLevelReadable() {
  const char* path = startLevelFile();
  if (!path) return true;
  PakFile* file = pak_fopen(path, "r");
  if (file) {
    pak_fclose(file);
    return true;
  }
  const char* reason = errno == EINVAL ? "not a regular file" : strerror(errno);
  sayOnTerminal("brindlemoor: I cannot read the level file %s: %s\n", path, reason);
  return false;
}

int startGame() {
  printf("Initializing SDL.\n");
  g_showFps = 0;
  readConfig();
  mountArchiveIfThere("patch.dat");
  mountArchiveIfThere("game.dat");
  if (!startLevelReadable()) return -1;
  if (initVideo(videoSettings()) != 0) return -1;
  initFramePacing();
  setStateWriter(writeStateFile);
  initGameState();
  g_undoHistory.enable();
  startUp();
  return 0;
}
