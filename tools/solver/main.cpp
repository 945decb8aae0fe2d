// solver: proves a level solvable by searching the player's inputs with the
// game's own rules, headless (no window, no sound).
//   solver LEVEL [--max-moves N] [--max-nodes N] [--seconds S] [--out SCRIPT]
//          [--after SCRIPT] [--trap-budget] [--best-first] [--jobs N] [--runtime DIR]
//          [--verbose]
// --best-first runs the best-first search alone, bounded by --max-nodes and
// not by time, so that its verdict is the same on every machine: a solution
// (not proven shortest), a proof there is none, or GAVE UP.
// --trap-budget decides a trap play given with --after within the suite's
// fixed budget: --best-first within 2000 states (UNSOLVED: the trap is
// proven; SOLVED: it is only a detour; GAVE UP: the budget was too small to
// tell).
// --jobs N searches with N processes (default: one for each core); the
// verdict, the lengths and the script are the same at every count.
// --after SCRIPT starts the search where the script (a solution or a trap
// play) leaves the level, at the first 400 ms slot boundary after its last
// event: UNSOLVED then means the level cannot be solved from there; a script
// that solves the level itself gives SOLVED moves=0, one that kills the
// player UNSOLVED. The script written by --out then plays the given script
// and goes on from the boundary.
// The last line printed is the verdict:
//   SOLVED moves=M nodes=N seconds=T ...  exit 0
//   UNSOLVED nodes=N seconds=T ...        exit 1 (every reachable state searched)
//   GAVE UP nodes=N seconds=T ...         exit 3 (a budget ran out)
//   solver: <reason>                      exit 2 (bad arguments or a level it cannot use)
// moves= counts 400 ms slots, waits included. After the first fields come
// steps=S (arrow presses of the solution with the fewest found), proven= and
// steps_proven= (yes when the search proved no solution shorter in that
// measure), strategy= (the search that found the moves), cpu= (CPU seconds,
// which --seconds limits), expanded= (states expanded), played= (moves
// simulated) and restore_failures= (states that could not be put back into
// the world: when not 0, the run proves nothing). Above it, "solution: MOVES" and, when the fewest presses
// take another solution, "steps solution: MOVES". --max-nodes bounds the states the solver's three searches
// store together. The game's data is read from DIR, else from the current folder when it holds game.dat, else
// from the build's runtime folder.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/pak.h"
#include "level/level.h"
#include "solver/after_script.h"
#include "solver/expander.h"
#include "solver/search.h"
#include "solver/solve_level.h"
#include "sprites/cells.h"
#include "tools/solver/worker_pool.h"

namespace {

constexpr int EXIT_SOLVED = 0;
constexpr int EXIT_UNSOLVED = 1;
constexpr int EXIT_ERROR = 2;
constexpr int EXIT_GAVE_UP = 3;
constexpr double MOST_MOVES = 60000;  // slots of a solution (the search counts them in 16 bits)
constexpr double MOST_NODES = 2e9;    // states (the search numbers them in 32 bits)
constexpr double MOST_JOBS = 64;
// The fixed budget in which the suite (and the table) decides a trap: the
// best-first search alone, within this many stored states.
constexpr long TRAP_PROOF_STATES = 2000;
// The time limit of a search bounded by its states alone.
constexpr double NO_TIME_LIMIT = 1e9;

struct Options {
  const char* level = nullptr;
  const char* out = nullptr;
  const char* runtime = nullptr;
  const char* after = nullptr;
  int jobs = 0;  // 0: one for each core
  SolveOptions solve;
};

std::chrono::steady_clock::time_point s_started;

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - s_started).count();
}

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
    if (arg == "--verbose") {
      o->solve.verbose = true;
    } else if (arg == "--best-first" || arg == "--trap-budget") {
      o->solve.bestFirstOnly = true;
      o->solve.seconds = NO_TIME_LIMIT;
      if (arg == "--trap-budget") o->solve.budget.maxNodes = TRAP_PROOF_STATES;
    } else if (arg == "--out" && hasValue) {
      o->out = argv[++i];
    } else if (arg == "--after" && hasValue) {
      o->after = argv[++i];
    } else if (arg == "--runtime" && hasValue) {
      o->runtime = argv[++i];
    } else if ((arg == "--max-moves" || arg == "--max-nodes" || arg == "--seconds" || arg == "--jobs") &&
               hasValue) {
      if (!readNumber(argv[++i], arg == "--seconds" ? 0 : 1, &v)) {
        *error = arg + " needs a number, not '" + argv[i] + "'";
        return false;
      }
      if (arg == "--max-moves") o->solve.budget.maxMoves = v > MOST_MOVES ? MOST_MOVES : static_cast<int>(v);
      if (arg == "--max-nodes") o->solve.budget.maxNodes = v > MOST_NODES ? MOST_NODES : static_cast<long>(v);
      if (arg == "--seconds") o->solve.seconds = v;
      if (arg == "--jobs") o->jobs = v > MOST_JOBS ? MOST_JOBS : static_cast<int>(v);
    } else if (arg[0] != '-' && !o->level) {
      o->level = argv[i];
    } else {
      *error = "unknown or incomplete option '" + arg + "'";
      return false;
    }
  }
  if (!o->level)
    *error =
        "usage: solver LEVEL [--max-moves N] [--max-nodes N] [--seconds S] [--out SCRIPT] [--after SCRIPT] "
        "[--jobs N] [--trap-budget] [--best-first] [--runtime DIR]";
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

// A script is read or written where it was named, seen from the folder the solver started in.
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

// Solves the level from where the lead-in (and the script of --after) left it.
SolveReport solveStarted(const Options& options, MoveEnd startEnd) {
  SolveReport report;
  if (startEnd != MOVE_GOES_ON) {
    report.outcome = startEnd == MOVE_SOLVES ? SEARCH_SOLVED : SEARCH_UNSOLVED;
    report.proven = report.stepsProven = true;
    return report;
  }
  Expander expander;
  expander.start();
  SolveOptions solve = options.solve;
  WorkerPool pool;
  int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  std::string error;
  if (jobs > 1 && pool.start(&expander, jobs, &error)) {
    solve.batchExpand = [&pool](const std::vector<std::string>& codes, std::vector<Expansion>* out) {
      pool.expandBatch(codes, out);
    };
    solve.cpu = [&pool]() { return pool.cpuSeconds(); };
  } else if (jobs > 1) {
    fprintf(stderr, "solver: %s; searching in one process\n", error.c_str());
  }
  return solveLevel(&expander, solve);
}

const char* yesNo(bool b) { return b ? "yes" : "no"; }

// Prints the verdict and writes the script; returns the exit code.
int printReport(const SolveReport& r, const char* out, const AfterScript* after) {
  char tail[160];
  snprintf(tail, sizeof tail, " cpu=%.2f expanded=%ld played=%ld restore_failures=%ld", r.cpuSeconds,
           r.expanded, r.movesPlayed, r.failedRestores);
  if (r.failedRestores > 0)
    fprintf(stderr, "solver: %ld states could not be restored; nothing is proven\n", r.failedRestores);
  if (r.outcome == SEARCH_SOLVED) {
    printf("solution: %s\n", r.moves.c_str());
    if (r.stepsMoves != r.moves) printf("steps solution: %s\n", r.stepsMoves.c_str());
    std::string script = after ? continuationScript(*after, r.moves)
                               : solutionScript(r.moves, solverLevelHasHelpPage());
    if (out && !writeFile(out, script)) return fail(std::string("cannot write ") + out);
    printf("SOLVED moves=%zu nodes=%ld seconds=%.2f steps=%d proven=%s steps_proven=%s strategy=%s%s\n",
           r.moves.size(), r.nodes, wallSeconds(), arrowSteps(r.stepsMoves), yesNo(r.proven),
           yesNo(r.stepsProven), r.strategy[0] ? r.strategy : "none", tail);
    return EXIT_SOLVED;
  }
  if (r.outcome == SEARCH_UNSOLVED) {
    printf("UNSOLVED nodes=%ld seconds=%.2f%s\n", r.nodes, wallSeconds(), tail);
    return EXIT_UNSOLVED;
  }
  printf("GAVE UP nodes=%ld seconds=%.2f%s\n", r.nodes, wallSeconds(), tail);
  return EXIT_GAVE_UP;
}

}  // namespace

int main(int argc, char** argv) {
  s_started = std::chrono::steady_clock::now();
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, &options, &error)) return fail(error);
  std::string level = levelName(options.level);
  std::string runtime = runtimeFolder(options.runtime);
  std::string out = options.out ? outputPath(options.out) : "";
  std::string afterPath = options.after ? outputPath(options.after) : "";
  if (chdir(runtime.c_str()) != 0) return fail("cannot enter the runtime folder " + runtime);
  bool started;
  AfterScript after;
  {
    QuietStdout quiet;
    mountArchive("patch.dat", -1);
    mountArchive("game.dat", -1);
    loadCells(CELLS_FILE);
    started = startSolverLevel(level.c_str(), &error);
    after.end = solverLeadInEnd();
    if (started && options.after) started = playScriptUntilBoundary(afterPath.c_str(), &after, &error);
  }
  if (!started) return fail(error);
  SolveReport report;
  {
    QuietStdout quiet;
    report = solveStarted(options, after.end);
    dropGame();
    freeCells();
    unmountArchives();
  }
  return printReport(report, options.out ? out.c_str() : nullptr, options.after ? &after : nullptr);
}
