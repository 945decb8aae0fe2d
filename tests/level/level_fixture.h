// A level test fixture: writes level files into a scratch folder, loads them
// into g_currentLevel and frees everything afterwards.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level.h"

// Builds the text of a level file: name line, 15 grid rows (each padded to
// 20 cells with blanks; missing rows are blank) and the keyword lines.
std::string levelText(const std::string& name, const std::vector<std::string>& rows,
                      const std::string& keywords);

class LevelTest : public ::testing::Test {
 protected:
  std::string dir;

  void SetUp() override;
  void TearDown() override;

  // Writes a file into the scratch folder and returns its path.
  std::string writeFile(const std::string& name, const std::string& contents);
  // Writes contents as "level.dat" and loads it into g_currentLevel.
  int load(const std::string& contents);
  // Saves g_currentLevel into the scratch folder and returns the bytes.
  std::string save(const std::string& name = "saved.dat");
  // Destroys g_currentLevel and starts a fresh one.
  void freshLevel();
};

// The 40 raw bytes of a monster record.
std::string monsterRecord(int x, int y, int col, int row, int dx, int dy, int variant, int alive, int lastDx,
                          int lastDy);
