// Fuzz target for the level-list reader: any list loads without a fault, and
// a list the game wrote loads and saves again to the same bytes. Two level
// files, "a.dat" and "b.dat", lie beside the list so that entries can name
// levels that exist.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "level/level_list.h"
#include "tests/support/fuzz_scratch.h"

static std::string s_firstSave;
static std::string s_secondSave;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzScratchFolder("level_list_fuzz");
  const uint8_t alpha[] = "ALPHA\n++++\n";
  const uint8_t blank[] = "\n";
  writeFuzzInput("a.dat", alpha, sizeof alpha - 1);
  writeFuzzInput("b.dat", blank, sizeof blank - 1);
  // The saved lists get names no list can guess, so no entry reads them as a level.
  s_firstSave = fuzzScratchFolder() + "/saved_once_" + std::to_string(getpid());
  s_secondSave = fuzzScratchFolder() + "/saved_twice_" + std::to_string(getpid());
  return 0;
}

// Loads the list at path and writes it to savePath; the bytes written.
static std::string loadAndSave(const char* path, const std::string& savePath) {
  loadLevelList(path);
  snprintf(g_levelListPath, sizeof g_levelListPath, "%s", savePath.c_str());
  if (saveLevelList() != 0) abort();
  return readFuzzFile(savePath.c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFuzzInput("list.txt", data, size);
  std::string once = loadAndSave("list.txt", s_firstSave);
  int count = g_levelCount;
  std::string twice = loadAndSave(s_firstSave.c_str(), s_secondSave);
  if (once != twice || count != g_levelCount) {
    fprintf(stderr, "a saved level list does not load back to the same list\n");
    abort();
  }
  return 0;
}
