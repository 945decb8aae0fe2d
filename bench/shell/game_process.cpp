// The game as a child process of a benchmark (see game_process.h).
#include "bench/shell/game_process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The settings every bench game runs with; makeGameFolder writes them as game.cfg once the runtime
// data has been copied in.
const char* const BENCH_CONFIG =
    "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 0\nVOLUME 50\n";

}  // namespace

bool makeGameFolder(GameFolder* folder) {
  // mkdtemp replaces the six X's in place, so folder->path takes the created folder's real name.
  char name[] = "/tmp/brindlemoor_bench.XXXXXX";
  if (!mkdtemp(name)) return false;
  folder->path = name;
  std::string runtime = BRINDLEMOOR_RUNTIME_DIR;
  // One cp copies all four runtime items; if any fails, system returns nonzero and the function
  // returns false, although the folder already exists.
  std::string copy = "cp -r '" + runtime + "/game.dat' '" + runtime + "/data' '" + runtime + "/music' '" +
                     runtime + "/icon.bmp' '" + folder->path + "'";
  return system(copy.c_str()) == 0 && writeFolderFile(*folder, "game.cfg", BENCH_CONFIG);
}

bool writeFolderFile(const GameFolder& folder, const std::string& name, const std::string& text) {
  FILE* file = fopen((folder.path + "/" + name).c_str(), "w");
  if (!file) return false;
  bool written = fputs(text.c_str(), file) >= 0;
  // fclose is evaluated first, so the handle is closed even when fputs failed; success needs both.
  return fclose(file) == 0 && written;
}

void removeGameFolder(const GameFolder& folder) {
  if (system(("rm -rf '" + folder.path + "'").c_str()) != 0) {
    fprintf(stderr, "cannot remove %s\n", folder.path.c_str());
  }
}

pid_t launchGame(const GameFolder& folder, const char* binary, const std::vector<std::string>& args) {
  // execv needs a null-terminated argv whose first entry names the program.
  std::vector<char*> argv = {const_cast<char*>(binary)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = fork();
  // The child moves into the folder before exec so the game finds game.cfg and data there;
  // _exit(127) ends a child whose chdir or execv failed without flushing the parent's copied stdio
  // buffers.
  if (child == 0) {
    if (chdir(folder.path.c_str()) != 0) _exit(127);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    execv(binary, argv.data());
    _exit(127);
  }
  return child;
}
