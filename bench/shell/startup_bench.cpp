// Start-up of the real game: the time from starting the process to its first
// flipped frame, with no intro, on SDL's dummy video driver. The game runs
// with a script that writes a state file right after the flip of its second
// pass (the first moment a script can act); the bench sees the file appear
// through inotify. The figure is therefore the first frame plus one pass, an
// upper bound. On a machine shared with other work the wall-clock time mostly
// measures the wait for a core, so the bench also reads the time the game's
// threads have run on a core by then (from /proc/PID/task/*/schedstat): what
// the wall-clock time is on an idle machine, less the few waits for the disk.
// Also reported: the whole run to exit and the peak resident size.
//
// Run from build/bench/shell: ./startup_bench [runs] [game binary]
#include <dirent.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/shell/game_process.h"

namespace {

const char* const FIRST_FRAME_SCRIPT = "frame 1\nat 1 state first.state\nat 3 quit\n";

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Waits for a file named first.state (or its temporary) to be created in the watched folder.
bool waitForStateFile(int watch) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    ssize_t length = read(watch, buffer, sizeof buffer);
    if (length <= 0) return false;
    for (char* p = buffer; p < buffer + length;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(p);
      if (event->len > 0 && strncmp(event->name, "first.state", strlen("first.state")) == 0) return true;
      p += sizeof(inotify_event) + event->len;
    }
  }
}

// Milliseconds the process's threads have run on a core so far.
double cpuMilliseconds(pid_t pid) {
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  double total = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    FILE* stat = fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
    unsigned long long onCpuNs = 0;
    if (stat && fscanf(stat, "%llu", &onCpuNs) == 1) total += onCpuNs / 1e6;
    if (stat) fclose(stat);
  }
  closedir(dir);
  return total;
}

struct Run {
  double firstFrameMs;
  double firstFrameCpuMs;
  double wholeRunMs;
  long peakKb;
};

bool runOnce(const GameFolder& folder, const char* binary, Run* run) {
  unlink((folder.path + "/first.state").c_str());
  int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder.path.c_str(), IN_CREATE | IN_MOVED_TO) < 0) return false;
  auto start = std::chrono::steady_clock::now();
  pid_t child = launchGame(folder, binary, {"--script", "script.txt"});
  bool seen = child > 0 && waitForStateFile(watch);
  run->firstFrameMs = millisecondsSince(start);
  run->firstFrameCpuMs = seen ? cpuMilliseconds(child) : -1;
  close(watch);
  rusage usage = {};
  int status = 0;
  if (child <= 0 || wait4(child, &status, 0, &usage) != child) return false;
  run->wholeRunMs = millisecondsSince(start);
  run->peakKb = usage.ru_maxrss;
  return seen && WIFEXITED(status);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? atoi(argv[1]) : 21;
  const char* binary = argc > 2 ? argv[2] : BRINDLEMOOR_RUNTIME_DIR "/brindlemoor";
  GameFolder folder;
  if (runs < 1 || !makeGameFolder(&folder) || !writeFolderFile(folder, "script.txt", FIRST_FRAME_SCRIPT)) {
    fprintf(stderr, "startup_bench: cannot set up a work folder\n");
    return 1;
  }
  std::vector<double> firstFrame, firstFrameCpu, wholeRun, peak;
  for (int i = 0; i < runs; i++) {
    Run run = {};
    if (!runOnce(folder, binary, &run)) {
      fprintf(stderr, "startup_bench: the game did not reach its first frame\n");
      return 1;
    }
    firstFrame.push_back(run.firstFrameMs);
    firstFrameCpu.push_back(run.firstFrameCpuMs);
    wholeRun.push_back(run.wholeRunMs);
    peak.push_back(static_cast<double>(run.peakKb));
  }
  printf("%d runs of %s, dummy video driver, no intro\n", runs, binary);
  printf("first frame  median %6.1f ms  best %6.1f ms\n", median(firstFrame),
         *std::min_element(firstFrame.begin(), firstFrame.end()));
  printf("on a core    median %6.1f ms  best %6.1f ms  (time run by the first frame)\n",
         median(firstFrameCpu), *std::min_element(firstFrameCpu.begin(), firstFrameCpu.end()));
  printf("whole run    median %6.1f ms\n", median(wholeRun));
  printf("peak resident size  %6.1f MB\n", median(peak) / 1024);
  removeGameFolder(folder);
  return 0;
}
