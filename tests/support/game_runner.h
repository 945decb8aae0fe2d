// Runs the real game binary through its script seam, headless, in a private
// runtime folder, and hands back what it left behind. Every temporary folder
// a test makes belongs to that test and is removed when it passes; a failed
// test's folders stay for inspection.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct GameRun {
  int exitCode = -1;       // the process's exit status, -1 when it did not exit normally
  std::string dir;         // the private runtime folder the game ran in
  std::string stdoutText;  // "stdout.txt" as the game left it ("" when deleted as empty)
  std::string stderrText;  // "stderr.txt" likewise
  // What the game wrote to its own standard output and error (the terminal
  // a player would read), before and beside its log files.
  std::string terminalText;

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
  // Folders of the private folder (relative paths) that the game cannot write, while it can
  // write the rest (run as an unprivileged user when the tests run as root).
  std::vector<std::string> readOnlyFolders;
  // Runs in the game's own process (its pid is the game's) just before the game starts.
  std::function<void()> beforeStart;
  // A game still running after this many seconds of real time is killed (a hung game).
  unsigned timeLimitSeconds = 300;
};

// Makes a private runtime folder (see linkRuntime), writes `script` to
// "script.txt" there, runs "./brindlemoor --script script.txt" with SDL's
// dummy drivers and waits.
GameRun runGame(const std::string& script, const GameSetup& setup = GameSetup());

// Fills the folder dir with a private runtime: the program hard-linked (so it
// knows dir as its own folder), the read-only data linked to build/runtime,
// and data/ (what the game writes: progress and the saved game) copied;
// without a player's settings, logs or saved game. Replace a linked file
// with replaceFile, never by writing through it.
void linkRuntime(const std::string& dir);
// Writes contents to path as a new file, never through a link that stands there.
bool replaceFile(const std::string& path, const std::string& contents);

// Small file helpers for tests.
std::string readWholeFile(const std::string& path);
// The safe writer's temporary files beside path ("PATH.tmp-" and six letters) that are there.
int temporaryFilesBeside(const std::string& path);
bool writeWholeFile(const std::string& path, const std::string& contents);
// A fresh folder under build/test-tmp, owned by the running test (removed
// when it passes) or, made outside a test, by the test program.
std::string makeTempDir(const std::string& prefix);
// A folder that later tests of the program share: removed when the whole program passed.
std::string makeSharedTempDir(const std::string& prefix);
std::string runtimeDir();  // build/runtime
std::string sourceDir();   // the repository
