// Scratch folders for the menu unit tests, and stand-ins for the parts of
// the game that these tests do not exercise (weak: the real ones win when
// they are linked in).
#include "tests/menu/menu_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>

#include "archive/pak.h"
#include "level/level.h"
#include "music/music.h"
#include "objects/player.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/video.h"
#include "sound/sound_bank.h"
#include "sprites/cells.h"
#include "tests/support/game_runner.h"

ScratchDir::ScratchDir() {
  dir_ = makeTempDir("menu-unit");
  char cwd[PATH_MAX];
  previous_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (chdir(dir_.c_str()) != 0) perror("chdir");
}

ScratchDir::~ScratchDir() {
  if (chdir(previous_.c_str()) != 0) perror("chdir");
}

void ScratchDir::write(const std::string& relativePath, const std::string& contents) const {
  writeWholeFile(dir_ + "/" + relativePath, contents);
}

std::string ScratchDir::read(const std::string& relativePath) const {
  return readWholeFile(dir_ + "/" + relativePath);
}

bool ScratchDir::exists(const std::string& relativePath) const {
  struct stat st;
  return stat((dir_ + "/" + relativePath).c_str(), &st) == 0;
}

GameSetup withFakeOpener() {
  static std::string bin;
  if (bin.empty()) {
    bin = makeTempDir("fake-opener");
    writeWholeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> opened.txt\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
  }
  GameSetup setup;
  setup.env.push_back("PATH=" + bin + ":/usr/bin:/bin");
  return setup;
}

#define WEAK __attribute__((weak))

WEAK FILE* pak_fopen(const char* name, const char* mode) { return fopen(name, mode); }
WEAK int pak_fclose(FILE* handle) { return handle ? fclose(handle) : 0; }
WEAK char* pak_fgets(char* buffer, int size, FILE* handle) { return fgets(buffer, size, handle); }

WEAK unsigned char g_keys[SDLK_LAST];
WEAK int g_mouseX;
WEAK int g_mouseY;
WEAK int g_mouseLeft;
WEAK int g_ticks;
WEAK void resumeClock() {}
WEAK void wait(int) {}
WEAK int setVideoMode() { return 0; }

WEAK Cell g_cells[MAX_CELLS];
WEAK void drawCell(int, int, int, int) {}
WEAK int loadCells(const char*) { return 0; }
WEAK unsigned randomSeed() { return 1; }
WEAK void selectFont(int) {}
WEAK void drawText(int, int, const char*, ...) {}
WEAK void drawTextWave(int, int, int, const char*, ...) {}

WEAK int SoundBank::playSample(int, bool) { return -1; }
WEAK int SoundBank::playSampleUnique(int, bool) { return -1; }
WEAK void SoundBank::stopSource(int) {}
WEAK void setListenerGain(float) {}
WEAK void playMusic(const char*) {}
WEAK void stopMusic() {}

WEAK Player::Player() : x(40), y(40), col(1), row(1), dead(0), dx(0), dy(0), facing(0) {}
WEAK Player::~Player() {}
WEAK void Level::destroy() {}
WEAK void Level::save(const char*) {}
WEAK void Level::drawHelp() {}
WEAK void replaceLevel(const char*) {}
