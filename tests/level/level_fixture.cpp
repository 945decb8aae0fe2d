// Level test fixture (see level_fixture.h).
#include "tests/level/level_fixture.h"

#include <cstdint>

#include "level/level.h"
#include "level/level_list.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/input.h"
#include "tests/support/game_runner.h"

// Every row of the result is exactly GRID_COLS cells: rows past the end of rows come out blank,
// short rows are padded with blanks and long rows are cut. The keywords are appended as given, so
// the caller supplies their line ends.
std::string levelText(const std::string& name, const std::vector<std::string>& rows,
                      const std::string& keywords) {
  std::string text = name + "\n";
  for (int row = 0; row < GRID_ROWS; row++) {
    std::string line = row < static_cast<int>(rows.size()) ? rows[row] : "";
    line.resize(GRID_COLS, ' ');
    text += line + "\n";
  }
  return text + keywords;
}

void LevelTest::SetUp() {
  dir = makeTempDir("level");
  // Loading and game code write these globals, so each test resets them to the same starting
  // values.
  g_ticks = 1000;
  g_crystals = 0;
  g_levelIndex = 0;
  g_scenario = 0;
  g_musicOn = 0;
  g_currentLevel = new Level;
}

void LevelTest::TearDown() {
  // The level is destroyed before it is deleted. g_player may still be null here, since only some
  // tests create a player and leave it for this step to free.
  g_currentLevel->destroy();
  delete g_currentLevel;
  g_currentLevel = nullptr;
  delete g_player;
  g_player = nullptr;
}

std::string LevelTest::writeFile(const std::string& name, const std::string& contents) {
  std::string path = dir + "/" + name;
  writeWholeFile(path, contents);
  return path;
}

int LevelTest::load(const std::string& contents) {
  // Each call overwrites the same "level.dat" and returns Level::load's result; tests expect 0
  // even for broken files.
  return g_currentLevel->load(writeFile("level.dat", contents).c_str());
}

std::string LevelTest::save(const std::string& name) {
  std::string path = dir + "/" + name;
  g_currentLevel->save(path.c_str());
  return readWholeFile(path);
}

// Follows the same destroy-then-delete order as TearDown, but leaves g_player alone.
void LevelTest::freshLevel() {
  g_currentLevel->destroy();
  delete g_currentLevel;
  g_currentLevel = new Level;
}

std::string monsterRecord(int x, int y, int col, int row, int dx, int dy, int variant, int alive, int lastDx,
                          int lastDy) {
  // Ten 32-bit fields of 4 bytes each, least significant byte first: 40 becomes 28 00 00 00 in
  // hex, and -1 becomes ff ff ff ff.
  const int32_t fields[] = {x, y, col, row, dx, dy, variant, alive, lastDx, lastDy};
  std::string bytes;
  for (int32_t field : fields) {
    // Shifting the unsigned copy keeps negative fields well defined.
    uint32_t v = static_cast<uint32_t>(field);
    for (int b = 0; b < 4; b++) bytes += static_cast<char>((v >> (8 * b)) & 0xff);
  }
  return bytes;
}
