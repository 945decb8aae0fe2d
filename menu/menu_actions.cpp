// What the menus do: the action of each menu's buttons, which carries the
// whole flow of the game, and loading the saved game.
#include <cstdio>

#include "archive/pak.h"
#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "menu/outside_program.h"
#include "music/music.h"
#include "objects/player.h"
#include "platform/input.h"
#include "platform/script.h"
#include "platform/video.h"
#include "sound/sound_bank.h"

const char* const SAVE_FILE = "data/save.dat";
int g_fullscreen = 0;
int g_colorDepth = 16;
char g_noticeText[NOTICE_SIZE] = "";
Uint32 g_noticeUntil = 0;

static const int ACTION_WAIT_MS = 160;
static const int VOLUME_WAIT_MS = 120;
static const int VOLUME_STEP = 5;

VideoSettings videoSettings() { return VideoSettings{g_fullscreen, g_colorDepth}; }

void setFullscreen(int fullscreen) {
  g_fullscreen = fullscreen;
  setVideoMode(videoSettings());
  g_fullscreen = videoFullscreen();
}

void showNotice(const char* text) {
  snprintf(g_noticeText, sizeof g_noticeText, "%s", text);
  g_noticeUntil = platformTicks() + NOTICE_MS;
}

// Replaces the level by entry g_levelIndex of the level list. A level
// started with --level, before any list was loaded, is its own only entry.
// An index outside the list (an empty or missing list) has no level to
// start: the game is dropped and false returned, so the caller goes to the
// main menu.
static bool startEntry() {
  if (g_levelListPath[0] == '\0' && startLevelFile()) {
    replaceLevel(startLevelFile());
    return true;
  }
  if (g_levelIndex < 0 || g_levelIndex >= g_levelCount) {
    printf("There is no level %d in the level list\n", g_levelIndex + 1);
    dropGame();
    return false;
  }
  replaceLevel(g_levelList[g_levelIndex].file);
  return true;
}

static void clearMovement() {
  if (!g_player) return;
  g_player->dx = 0;
  g_player->dy = 0;
}

static int helpResult() { return g_currentLevel && g_currentLevel->hasHelpPage() ? MENU_GAMEHELP : -1; }

static void confirm() {
  playCue(SAMPLE_CONFIRM);
  wait(ACTION_WAIT_MS);
}

// A saved game that cannot be read would load as an empty level, which
// counts as solved at once; the running game is kept instead.
static bool savedGameExists() {
  PakFile* f = pak_fopen(SAVE_FILE, "r");
  if (!f) return false;
  pak_fclose(f);
  return true;
}

bool loadSavedGame() {
  if (!savedGameExists()) {
    printf("There is no saved game in %s\n", SAVE_FILE);
    showNotice("NO SAVED GAME");
    wait(ACTION_WAIT_MS);
    return false;
  }
  dropGame();
  g_player = new Player();
  replaceLevel(SAVE_FILE);
  loadLevelList(levelListFile(g_scenario));
  // The pack may have changed since the game was saved.
  if (g_currentLevel) g_levelIndex = savedLevelEntry(g_currentLevel->name, g_levelIndex);
  showNotice("GAME LOADED");
  wait(ACTION_WAIT_MS);
  return true;
}

void saveGame() {
  if (!g_currentLevel) return;
  showNotice(g_currentLevel->save(SAVE_FILE) == 0 ? "GAME SAVED" : "SAVE FAILED");
}

static int escapeResult(Menu* m) {
  switch (m->id) {
    case MENU_MAIN: return 0;
    case MENU_QUIT:
    case MENU_SELECTSCENARIO:
    case MENU_TOPTEN:
    case MENU_LEVELCODE:
    case MENU_HELP:
    case MENU_ABOUT:
    case MENU_OPTION: return MENU_MAIN;
    case MENU_SELECTLEVEL: return MENU_SELECTSCENARIO;
    default: return -1;
  }
}

static int mainAction(int slot) {
  confirm();
  switch (slot) {
    case 1: return MENU_SELECTSCENARIO;
    case 2: return loadSavedGame() ? -1 : 0;
    case 3: openManual(); return MENU_MAIN;
    case 4: return MENU_OPTION;
    case 5: openHomePage(); return MENU_MAIN;
    case 6: return MENU_ABOUT;
    case 7: return MENU_QUIT;
    default: return 0;
  }
}

static int quitAction(int slot) {
  if (slot != 1 && slot != 2) return 0;
  confirm();
  if (slot == 1) return MENU_MAIN;
  g_quit = 1;
  return -1;
}

static int gameOverAction(int slot) {
  switch (slot) {
    case 1:
      if (!startEntry()) return MENU_MAIN;
      clearMovement();
      if (g_player) g_player->dead = 0;
      wait(ACTION_WAIT_MS);
      return -1;
    case 2: return loadSavedGame() ? -1 : 0;
    case 3:
      playCue(SAMPLE_CONFIRM);
      dropGame();
      wait(ACTION_WAIT_MS);
      return MENU_MAIN;
    default: return 0;
  }
}

static int scenarioAction(int slot) {
  if (slot < 9) g_scenario = slot;
  if (slot >= 1 && slot <= 6) {
    loadLevelList(levelListFile(slot));
    confirm();
    return MENU_SELECTLEVEL;
  }
  if (slot == 9) {
    confirm();
    return MENU_MAIN;
  }
  return 0;
}

static int gameAction(int slot) {
  switch (slot) {
    case 1: confirm(); return -1;
    case 2: return loadSavedGame() ? helpResult() : 0;
    case 3:
      saveGame();
      confirm();
      return -1;
    case 4:
      if (!startEntry()) return MENU_MAIN;
      clearMovement();
      wait(ACTION_WAIT_MS);
      return helpResult();
    case 5:
      playCue(SAMPLE_CONFIRM);
      dropGame();
      wait(ACTION_WAIT_MS);
      return MENU_MAIN;
    default: return 0;
  }
}

// The level was marked solved (and the list written) the moment it was solved.
static int endOfLevelAction() {
  wait(ACTION_WAIT_MS);
  g_levelIndex++;
  clearMovement();
  if (!startEntry()) return MENU_MAIN;
  g_crystals = 0;
  wait(ACTION_WAIT_MS);
  return -1;
}

// The last entry of the pack was solved (and marked like any other): the
// pack starts again from its first entry.
static int endOfGameAction() {
  wait(ACTION_WAIT_MS);
  g_levelIndex = 0;
  clearMovement();
  if (!startEntry()) return MENU_MAIN;
  wait(ACTION_WAIT_MS);
  return -1;
}

static int levelSelectionAction(int slot) {
  switch (slot) {
    case 1:
      g_levelCursor++;
      wait(ACTION_WAIT_MS);
      return 0;
    case 2:
      g_levelCursor--;
      wait(ACTION_WAIT_MS);
      return 0;
    case 3:
      g_levelIndex = g_levelCursor;
      dropGame();
      g_player = new Player();
      if (!startEntry()) return MENU_MAIN;
      wait(ACTION_WAIT_MS);
      return helpResult();
    case 9: confirm(); return MENU_SELECTSCENARIO;  // BACK, as Esc
    default: return 0;
  }
}

static void switchMusic(Menu* m) {
  Level* level = g_currentLevel;
  if (!g_musicOn) {
    g_musicOn = 1;
    if (level && level->hasMusic) playMusic(level->musicFile);
    if (level && level->ambientSample != 0 && g_soundBank)
      level->ambientSource = g_soundBank->playSampleUnique(level->ambientSample, false);
  } else {
    g_musicOn = 0;
    stopMusic();
    if (level && level->ambientSample != 0) {
      if (g_soundBank) g_soundBank->stopSource(level->ambientSource);
      level->ambientSource = 0;
    }
  }
  m->setOptionLabels();
}

static void stepVolume(int change) {
  changeEffectVolume(change);
  playCue(SAMPLE_SPARKLE);
  wait(VOLUME_WAIT_MS);
}

static int optionAction(Menu* m, int slot) {
  switch (slot) {
    case 1:
      g_playerFigure = g_playerFigure == 0 ? 1 : 0;
      m->setOptionLabels();
      wait(ACTION_WAIT_MS);
      return 0;
    case 2:
      switchMusic(m);
      wait(ACTION_WAIT_MS);
      return 0;
    case 3:
      setFullscreen(g_fullscreen == 0 ? 1 : 0);
      m->setOptionLabels();
      for (int i = 0; i < 3; i++) wait(ACTION_WAIT_MS);
      return 0;
    case 4: stepVolume(VOLUME_STEP); return 0;
    case 5: stepVolume(-VOLUME_STEP); return 0;
    case 9: confirm(); return MENU_MAIN;
    default: return 0;
  }
}

// Help pages: the Enter press that closes them must not reach the next menu.
static int closeHelpPage(int result) {
  playCue(SAMPLE_CONFIRM);
  g_keys[SDLK_RETURN] = 0;
  wait(ACTION_WAIT_MS);
  return result;
}

int Menu::dispatchAction() {
  if (g_keys[SDLK_ESCAPE]) {
    playCue(SAMPLE_CONFIRM);
    wait(ACTION_WAIT_MS);
    if (id != MENU_GAMEOVER) return escapeResult(this);
    selected = 1;  // Esc on the game-over screen restarts the level
  }
  switch (id) {
    case MENU_MAIN: return mainAction(selected);
    case MENU_QUIT: return quitAction(selected);
    case MENU_GAMEOVER: return gameOverAction(selected);
    case MENU_SELECTSCENARIO: return scenarioAction(selected);
    case MENU_GAME: return gameAction(selected);
    case MENU_ENDOFLEVEL: return endOfLevelAction();
    case MENU_ENDOFGAME: return endOfGameAction();
    case MENU_HELP:
    case MENU_ABOUT: return closeHelpPage(MENU_MAIN);
    case MENU_SELECTLEVEL: return levelSelectionAction(selected);
    case MENU_OPTION: return optionAction(this, selected);
    case MENU_GAMEHELP: return closeHelpPage(-1);
    default: return 0;
  }
}
