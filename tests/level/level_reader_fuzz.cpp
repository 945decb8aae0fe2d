// Fuzz target for the level reader: any bytes load without crashing, and the
// level they leave saves, loads back and saves again to the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level/level.h"
#include "objects/player.h"
#include "shell/game_state.h"

namespace {

std::string g_dir;

std::string readFile(const std::string& path) {
  std::string bytes;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  fclose(file);
  return bytes;
}

// Loads path into a fresh current level and saves it to savePath.
std::string loadAndSave(const std::string& path, const std::string& savePath) {
  g_currentLevel = new Level;
  g_currentLevel->load(path.c_str());
  g_currentLevel->save(savePath.c_str());
  g_currentLevel->destroy();
  delete g_currentLevel;
  g_currentLevel = nullptr;
  return readFile(savePath);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Saving syncs each file to disk: keep the scratch files in memory.
  g_dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_dir += "/level_fuzz_" + std::to_string(getpid());
  if (!freopen("/dev/null", "w", stdout)) return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = g_dir + ".in";
  FILE* file = fopen(input.c_str(), "wb");
  if (!file) return 0;
  fwrite(data, 1, size, file);
  fclose(file);
  g_player = new Player();
  std::string first = loadAndSave(input, g_dir + ".1");
  std::string second = loadAndSave(g_dir + ".1", g_dir + ".2");
  delete g_player;
  g_player = nullptr;
  if (first != second) {
    fprintf(stderr, "a saved level does not load back to the same bytes\n");
    abort();
  }
  return 0;
}
