// Runs the real game binary through its script seam, headless, in a private
// copy of the runtime folder, and hands back what it left behind.
#pragma once
#include <string>
#include <vector>

struct GameRun {
  int exitCode = -1;       // the process's exit status, -1 when it did not exit normally
  std::string dir;         // the private runtime folder the game ran in
  std::string stdoutText;  // "stdout.txt" as the game left it ("" when deleted as empty)
  std::string stderrText;  // "stderr.txt" likewise

  std::string file(const std::string& relativePath) const;  // a file of the folder, "" when missing
  bool exists(const std::string& relativePath) const;
};

struct GameSetup {
  // Files written into the private folder before the run (path relative to it, contents).
  std::vector<std::pair<std::string, std::string>> files;
  // Files removed from the private folder before the run (for instance "game.dat").
  std::vector<std::string> removed;
  // Extra command-line arguments after "--script script.txt" (for instance {"--level", "x.dat"}).
  std::vector<std::string> args;
  // Extra environment entries "NAME=value".
  std::vector<std::string> env;
  // When false, the folder starts empty but for the executable (no data at all).
  bool copyRuntime = true;
  // When true, the packed files are extracted loose and game.dat removed.
  bool allLoose = false;
  // When true, the folder and everything in it cannot be written by the game (run as an
  // unprivileged user when the tests run as root); the game's messages are then taken
  // from its standard output and error, kept outside the folder.
  bool readOnly = false;
};

// Copies build/runtime to a fresh folder, writes `script` to "script.txt" there,
// runs "./brindlemoor --script script.txt" with SDL's dummy drivers and waits.
GameRun runGame(const std::string& script, const GameSetup& setup = GameSetup());

// Small file helpers for tests.
std::string readWholeFile(const std::string& path);
bool writeWholeFile(const std::string& path, const std::string& contents);
std::string makeTempDir(const std::string& prefix);
std::string runtimeDir();  // build/runtime
std::string sourceDir();   // the repository
