// Resident size of the real game over many level loads. A script plays the
// game as a player would: new game, the first pack, and then, level after
// level, past the hint page, Ctrl+N (the level counts as solved) and Enter
// on the end-of-level screen, which loads the next one. The pack is a list of
// every shipped level, so the loads cycle through all of them (after the
// last one, the end-of-game screen starts the list again). At every hundredth
// load the script writes a state file; the bench then reads the game's
// resident size from /proc. The game then idles until the bench ends it with
// SIGTERM, so the last sample is never read from a process that has gone.
// The peak comes from the kernel at exit.
//
// Run from build/bench/shell: ./memory_bench [loads] [game binary]
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/shell/game_process.h"

namespace {

const char* const PACK_LISTS[] = {"levels_easy.txt",  "levels_medium.txt", "levels_hard.txt",
                                  "levels_pack1.txt", "levels_pack2.txt",  "levels_pack3.txt"};
const int SAMPLE_EVERY = 100;
const int STEP_MS = 300;
const int IDLE_MS = 3600 * 1000;

// Every level file named by the shipped lists, in their order.
std::vector<std::string> shippedLevels() {
  std::vector<std::string> levels;
  for (const char* list : PACK_LISTS) {
    std::ifstream in(std::string(BRINDLEMOOR_RUNTIME_DIR) + "/data/" + list);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string check, file;
      if (words >> check >> file && check != "END") levels.push_back(file);
    }
  }
  return levels;
}

std::string packOf(const std::vector<std::string>& levels) {
  std::string text;
  for (const std::string& level : levels) text += "0 " + level + " 0\n";
  return text + "END\n";
}

std::string sampleName(int load) {
  char name[32];
  snprintf(name, sizeof name, "rss%04d.state", load);
  return name;
}

// Main menu, new game, the first pack, its first level; then each further load.
std::string loadingScript(int loads) {
  std::ostringstream s;
  int t = 0;
  auto at = [&](const char* what) { s << "at " << (t += STEP_MS) << " " << what << "\n"; };
  s << "frame 50\n";
  at("tap return");
  at("tap return");
  at("tap return");  // load 1
  for (int load = 1;; load++) {
    at("tap return");  // past a hint page; nothing happens without one
    if (load == 1 || load % SAMPLE_EVERY == 0) at(("state " + sampleName(load)).c_str());
    if (load == loads) break;
    at("press lctrl");
    s << "at " << t << " tap n\n";
    at("release lctrl");
    at("tap return");  // the next level
  }
  t += IDLE_MS;
  at("mouse 1 1");  // keeps the game running until the bench ends it
  return s.str();
}

long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 6, "VmRSS:") == 0) return atol(line.c_str() + 6);
  }
  return -1;
}

// Reads the resident size each time a sample state file appears, until the game has written them all.
std::vector<long> sampleResidentSizes(int watch, pid_t child, size_t samples) {
  std::vector<long> sizes;
  alignas(inotify_event) char buffer[4096];
  while (sizes.size() < samples) {
    ssize_t length = read(watch, buffer, sizeof buffer);
    if (length <= 0) break;
    for (char* p = buffer; p < buffer + length;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(p);
      std::string name = event->len > 0 ? event->name : "";
      if (name.compare(0, 3, "rss") == 0 && name.find(".tmp") == std::string::npos) {
        sizes.push_back(residentKb(child));
      }
      p += sizeof(inotify_event) + event->len;
    }
  }
  return sizes;
}

std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  int loads = argc > 1 ? atoi(argv[1]) : 1000;
  const char* binary = argc > 2 ? argv[2] : BRINDLEMOOR_RUNTIME_DIR "/brindlemoor";
  std::vector<std::string> levels = shippedLevels();
  GameFolder folder;
  if (loads < 1 || levels.empty() || !makeGameFolder(&folder) ||
      !writeFolderFile(folder, "data/levels_easy.txt", packOf(levels)) ||
      !writeFolderFile(folder, "script.txt", loadingScript(loads))) {
    fprintf(stderr, "memory_bench: cannot set up a work folder\n");
    return 1;
  }
  int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder.path.c_str(), IN_CREATE | IN_MOVED_TO) < 0) return 1;
  pid_t child = launchGame(folder, binary, {"--script", "script.txt"});
  size_t samples = 1 + loads / SAMPLE_EVERY;
  std::vector<long> sizes = child > 0 ? sampleResidentSizes(watch, child, samples) : std::vector<long>();
  close(watch);
  if (child > 0) kill(child, SIGTERM);
  rusage usage = {};
  int status = 0;
  if (child <= 0 || wait4(child, &status, 0, &usage) != child || sizes.size() != samples) {
    fprintf(stderr, "memory_bench: the game did not write every sample\n");
    return 1;
  }
  printf("%d level loads cycling through %zu shipped levels, dummy video driver\n", loads, levels.size());
  printf("%6s %14s  %s\n", "load", "resident MB", "level");
  for (size_t i = 0; i < sizes.size(); i++) {
    int load = i == 0 ? 1 : static_cast<int>(i) * SAMPLE_EVERY;
    std::string level = firstLine(folder.path + "/" + sampleName(load));
    printf("%6d %14.1f  %s\n", load, sizes[i] / 1024.0, level.c_str());
  }
  // The kernel's high-water mark is kept lazily; a sample can lie above it.
  long peak = usage.ru_maxrss;
  for (long size : sizes) peak = size > peak ? size : peak;
  printf("peak resident size %.1f MB\n", peak / 1024.0);
  removeGameFolder(folder);
  return 0;
}
