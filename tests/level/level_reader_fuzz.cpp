// Fuzz target for the level reader: any bytes load without crashing, and a
// saved level loads back and saves again to the same bytes. (The first save
// may still differ from the second: spring arms left without their spring
// by the file's own layout are not saved.)
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level/level.h"
#include "objects/player.h"
#include "tests/support/fuzz_scratch.h"

namespace {

std::string g_dir;

// Loads path into a fresh current level and saves it to savePath.
std::string loadAndSave(const std::string& path, const std::string& savePath) {
  g_currentLevel = new Level;
  g_currentLevel->load(path.c_str());
  g_currentLevel->save(savePath.c_str());
  g_currentLevel->destroy();
  delete g_currentLevel;
  g_currentLevel = nullptr;
  return readFuzzFile(savePath.c_str());
}

void removeScratchFiles() {
  for (const char* suffix : {".in", ".1", ".2", ".3"}) remove((g_dir + suffix).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Saving syncs each file to disk: keep the scratch files in memory.
  g_dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  g_dir += "/level_fuzz_" + std::to_string(getpid());
  atexit(removeScratchFiles);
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
  loadAndSave(input, g_dir + ".1");
  std::string second = loadAndSave(g_dir + ".1", g_dir + ".2");
  std::string third = loadAndSave(g_dir + ".2", g_dir + ".3");
  delete g_player;
  g_player = nullptr;
  if (second != third) {
    fprintf(stderr, "a saved level does not load back to the same bytes\n");
    abort();
  }
  return 0;
}
