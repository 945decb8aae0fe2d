// Shared helpers of the menu unit tests: a scratch folder that becomes the
// working directory, so relative game paths land in it.
#pragma once
#include <string>

#include "tests/support/game_runner.h"

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  void write(const std::string& relativePath, const std::string& contents) const;
  std::string read(const std::string& relativePath) const;
  bool exists(const std::string& relativePath) const;
  const std::string& path() const { return dir_; }

 private:
  std::string dir_;
  std::string previous_;
};

// A run setup whose PATH holds a stand-in desktop opener that only notes,
// line by line in "opened.txt" of the game's folder, what it was asked to open.
GameSetup withFakeOpener();
