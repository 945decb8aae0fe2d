// Running the real game as a child process for the start-up and memory
// benchmarks: a private copy of the runtime folder's data with its own
// settings (window, 16 bits, no intro, no music), and the game started in it
// on SDL's dummy video driver.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

struct GameFolder {
  std::string path;
};

// A new folder under /tmp holding game.dat, data/, music/ and icon.bmp from
// the runtime folder and a game.cfg for the benches.
bool makeGameFolder(GameFolder* folder);
bool writeFolderFile(const GameFolder& folder, const std::string& name, const std::string& text);
void removeGameFolder(const GameFolder& folder);
// Starts binary in the folder with the given arguments; the child's id, or -1.
pid_t launchGame(const GameFolder& folder, const char* binary, const std::vector<std::string>& args);
