// Shared by the readers' fuzz targets: a private scratch folder in memory
// (the writers sync every file to the disk), made the working folder, the
// input written there as the file a reader opens by name, and a screen on
// SDL's dummy video driver for targets that draw.
#pragma once
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/video.h"

inline std::string& fuzzScratchFolder() {
  static std::string folder;
  return folder;
}

inline void removeFuzzScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(fuzzScratchFolder(), ignored);
}

// Makes the scratch folder the working folder and sends the readers' messages to /dev/null.
inline void enterFuzzScratchFolder(const char* name) {
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  fuzzScratchFolder() = base + "/" + name + "_" + std::to_string(getpid());
  std::filesystem::create_directories(fuzzScratchFolder());
  if (chdir(fuzzScratchFolder().c_str()) != 0) abort();
  atexit(removeFuzzScratchFolder);
  if (!freopen("/dev/null", "w", stdout)) abort();
}

inline void writeFuzzInput(const char* path, const uint8_t* data, size_t size) {
  FILE* file = fopen(path, "wb");
  if (!file) abort();
  if (size && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
}

inline std::string readFuzzFile(const char* path) {
  std::string bytes;
  FILE* file = fopen(path, "rb");
  if (!file) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  fclose(file);
  return bytes;
}

// Opens g_screen on the dummy video driver.
inline void openFuzzScreen() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) abort();
  g_screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16, SDL_SWSURFACE);
  if (!g_screen) abort();
}

// Writes a blank w x h sheet as a BMP.
inline void writeBlankSheet(const char* path, int w, int h) {
  SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0xff00, 0xff, 0);
  if (!sheet || SDL_SaveBMP(sheet, path) != 0) abort();
  SDL_FreeSurface(sheet);
}
