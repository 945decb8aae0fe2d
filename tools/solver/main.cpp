// solver: proves a level solvable by searching the player's inputs with the
// game's own rules, headless (no window, no sound).
//   solver LEVEL [--max-moves N] [--max-nodes N] [--seconds S] [--out SCRIPT] [--runtime DIR]
// The last line printed is the verdict:
//   SOLVED moves=M nodes=N seconds=T     exit 0
//   UNSOLVED nodes=N seconds=T           exit 1 (every reachable state searched)
//   GAVE UP nodes=N seconds=T            exit 3 (a budget ran out)
//   solver: <reason>                     exit 2 (bad arguments or a level it cannot use)
// The game's data is read from DIR, else from the current folder when it
// holds game.dat, else from the build's runtime folder.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/pak.h"
#include "level/level.h"
#include "sprites/cells.h"
#include "tools/solver/search.h"

namespace {

constexpr int EXIT_SOLVED = 0;
constexpr int EXIT_UNSOLVED = 1;
constexpr int EXIT_ERROR = 2;
constexpr int EXIT_GAVE_UP = 3;

struct Options {
  const char* level = nullptr;
  const char* out = nullptr;
  const char* runtime = nullptr;
  SearchLimits limits;
};

int fail(const std::string& reason) {
  printf("solver: %s\n", reason.c_str());
  return EXIT_ERROR;
}

bool readNumber(const char* text, double low, double* value) {
  char* end = nullptr;
  double v = strtod(text, &end);
  if (end == text || *end != '\0' || !(v >= low)) return false;
  *value = v;
  return true;
}

bool parseOptions(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    double v = 0;
    if (arg == "--out" && hasValue) {
      o->out = argv[++i];
    } else if (arg == "--runtime" && hasValue) {
      o->runtime = argv[++i];
    } else if ((arg == "--max-moves" || arg == "--max-nodes" || arg == "--seconds") && hasValue) {
      if (!readNumber(argv[++i], arg == "--seconds" ? 0 : 1, &v)) {
        *error = arg + " needs a number, not '" + argv[i] + "'";
        return false;
      }
      if (arg == "--max-moves") o->limits.maxMoves = v > INT_MAX ? INT_MAX : static_cast<int>(v);
      if (arg == "--max-nodes") o->limits.maxNodes = v > LONG_MAX / 2 ? LONG_MAX / 2 : static_cast<long>(v);
      if (arg == "--seconds") o->limits.seconds = v;
    } else if (arg[0] != '-' && !o->level) {
      o->level = argv[i];
    } else {
      *error = "unknown or incomplete option '" + arg + "'";
      return false;
    }
  }
  if (!o->level) *error = "usage: solver LEVEL [--max-moves N] [--max-nodes N] [--seconds S] [--out SCRIPT]";
  return o->level != nullptr;
}

bool isFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string runtimeFolder(const char* given) {
  if (given) return given;
  if (isFile("game.dat")) return ".";
  return BRINDLEMOOR_RUNTIME_DIR;
}

// A level on disk is named by its full path, since the solver works from the
// runtime folder; any other name is looked for in the game's data there.
std::string levelName(const char* level) {
  char full[PATH_MAX];
  if (isFile(level) && realpath(level, full)) return full;
  return level;
}

// The script is written where it was asked for, seen from the folder the solver started in.
std::string outputPath(const char* out) {
  char here[PATH_MAX];
  if (out[0] == '/' || !getcwd(here, sizeof here)) return out;
  return std::string(here) + "/" + out;
}

// The game's loaders talk on stdout; the solver's own output stays clean.
class QuietStdout {
 public:
  QuietStdout() {
    fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      close(null);
    }
  }
  ~QuietStdout() {
    fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_;
};

bool writeFile(const char* path, const std::string& text) {
  FILE* file = fopen(path, "wb");
  if (!file) return false;
  bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
  return fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, &options, &error)) return fail(error);
  std::string level = levelName(options.level);
  std::string runtime = runtimeFolder(options.runtime);
  std::string out = options.out ? outputPath(options.out) : "";
  if (chdir(runtime.c_str()) != 0) return fail("cannot enter the runtime folder " + runtime);
  bool started;
  {
    QuietStdout quiet;
    mountArchive("patch.dat", -1);
    mountArchive("game.dat", -1);
    loadCells(CELLS_FILE);
    started = startSolverLevel(level.c_str(), &error);
  }
  if (!started) return fail(error);
  SearchResult result;
  {
    QuietStdout quiet;
    result = solve(options.limits);
    dropGame();
    freeCells();
    unmountArchives();
  }
  if (result.outcome == SEARCH_SOLVED) {
    printf("solution: %s\n", result.moves.c_str());
    if (options.out && !writeFile(out.c_str(), solutionScript(result.moves, solverLevelHasHelpPage())))
      return fail("cannot write " + out);
    printf("SOLVED moves=%zu nodes=%ld seconds=%.2f\n", result.moves.size(), result.nodes, result.seconds);
    return EXIT_SOLVED;
  }
  if (result.outcome == SEARCH_UNSOLVED) {
    printf("UNSOLVED nodes=%ld seconds=%.2f\n", result.nodes, result.seconds);
    return EXIT_UNSOLVED;
  }
  printf("GAVE UP nodes=%ld seconds=%.2f\n", result.nodes, result.seconds);
  return EXIT_GAVE_UP;
}
