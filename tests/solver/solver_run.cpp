// Running the solver tool and replaying solutions through the game.
#include "tests/solver/solver_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/game_runner.h"

namespace {

// The state dump is scheduled this long after the script's last event, so any fall or vanishing
// that the last move starts has ended before MENU and PLAYER are read.
constexpr int SETTLE_MS = 3000;  // the state is taken this long after the last event
constexpr int MENU_ENDOFLEVEL = 8;
constexpr int MENU_ENDOFGAME = 9;

// Keeps the largest N of the lines that begin "at N", skipping any other line such as "# moves:
// R.". For example, "at 100 press right" and "at 400 release right" give 400, and a script with no
// events gives 0.
int lastEventTime(const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  int last = 0;
  while (std::getline(lines, line)) {
    int at = 0;
    if (sscanf(line.c_str(), "at %d", &at) == 1 && at > last) last = at;
  }
  return last;
}

// Finds the last line that begins with the key and a space, skips the newline, the key and the
// space (key.size() + 2), and reads field + 1 numbers, keeping the last one read. With "\nPLAYER 3
// 4 0 0 1" and field 4 it reads 3, 4, 0, 0 and 1 and returns 1. It returns -1 when no line has the
// key.
int numberAfter(const std::string& text, const std::string& key, int field) {
  size_t at = text.rfind("\n" + key + " ");
  if (at == std::string::npos) return -1;
  std::istringstream words(text.substr(at + key.size() + 2));
  int value = -1;
  for (int i = 0; i <= field; i++) words >> value;
  return value;
}

}  // namespace

// The "2>&1" sends error messages into output as well. When popen fails, exitCode stays -1 and
// output stays empty. A solver killed by a signal also gives -1, because only a normal exit is
// decoded.
SolverRun runSolver(const std::string& args) {
  std::string command = std::string(BRINDLEMOOR_BINARY_DIR) + "/tools/solver/solver " + args + " 2>&1";
  SolverRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::string trimmed = run.output;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  // Trailing newlines were stripped first, so lastLine is the last line that has text. If there is
  // only one line, it is the whole output.
  size_t lineStart = trimmed.rfind('\n');
  run.lastLine = lineStart == std::string::npos ? trimmed : trimmed.substr(lineStart + 1);
  return run;
}

bool replaySolves(const std::string& levelPath, const std::string& levelText, const std::string& script,
                  std::string* why) {
  // The script gains a state dump at its last event plus SETTLE_MS, and a quit 100 ms later, so
  // the game ends by itself.
  int end = lastEventTime(script) + SETTLE_MS;
  GameSetup setup;
  // An empty levelText adds no file, so the game loads levelPath on its own.
  if (!levelText.empty()) setup.files.push_back({levelPath, levelText});
  setup.args = {"--level", levelPath};
  setup.env.push_back("ALSOFT_DRIVERS=null");
  GameRun run = runGame(
      script + "at " + std::to_string(end) + " state end.state\nat " + std::to_string(end + 100) + " quit\n",
      setup);
  // The leading newline lets numberAfter's "\nKEY " search match the first line. A missing state
  // file leaves only "\n", so dead is -1, which is neither 0 nor 1, and the message is "no state
  // file".
  std::string state = "\n" + run.file("end.state");
  int menu = numberAfter(state, "MENU", 0);
  int dead = numberAfter(state, "PLAYER", 4);
  if (dead != 0) {
    *why = dead == 1 ? "the player died" : "no state file";
    return false;
  }
  // This check comes after the player check, so a level that ends while the player is dead still
  // fails with "the player died".
  if (menu != MENU_ENDOFLEVEL && menu != MENU_ENDOFGAME) {
    *why = "the level is not solved (MENU " + std::to_string(menu) + ")";
    return false;
  }
  return true;
}

const char* const SHIPPED_PACKS[SHIPPED_PACK_COUNT] = {"easy", "medium", "hard", "pack1", "pack2", "pack3"};

// Each list line is "number file". A line without both parts is skipped, and the file name is cut
// to 255 characters. A last line with no newline is still read, because end falls back to the
// list's size.
std::vector<std::string> shippedLevels(const std::string& pack) {
  std::string list = readWholeFile(sourceDir() + "/data/levels_" + pack + ".txt");
  std::vector<std::string> files;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find('\n', at);
    if (end == std::string::npos) end = list.size();
    char file[256];
    if (sscanf(list.substr(at, end - at).c_str(), "%*d %255s", file) == 1) files.push_back(file);
    at = end + 1;
  }
  return files;
}
