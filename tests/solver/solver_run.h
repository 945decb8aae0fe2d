// Runs the solver tool and replays its solution scripts through the game.
#pragma once
#include <string>
#include <vector>

struct SolverRun {
  int exitCode = -1;
  std::string output;    // everything it printed
  std::string lastLine;  // the verdict
};

// Runs "solver ARGS" from the runtime folder's parent; args are shell words.
SolverRun runSolver(const std::string& args);

// Plays a solution script through the game with --level (levelFile holds the
// level's text, or is empty when levelPath names one of the game's own
// levels) and tells whether the level ended solved with the player alive;
// why not otherwise.
bool replaySolves(const std::string& levelPath, const std::string& levelText, const std::string& script,
                  std::string* why);

// The six shipped packs by the names of their lists, and the level files a
// list names, in order ("data/level/...", relative to the source folder).
constexpr int SHIPPED_PACK_COUNT = 6;
extern const char* const SHIPPED_PACKS[SHIPPED_PACK_COUNT];
std::vector<std::string> shippedLevels(const std::string& pack);
