// The display check and the move into the game's own folder.
#include "platform/surroundings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static bool isSet(const char* variable) {
  const char* value = getenv(variable);
  return value && *value;
}

bool displayAvailable() { return isSet("SDL_VIDEODRIVER") || isSet("DISPLAY"); }

static bool exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

// The folder of the running program, "" when the system does not tell.
static std::string programFolder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  path[length] = '\0';
  char* lastSlash = strrchr(path, '/');
  if (!lastSlash) return "";
  if (lastSlash == path) return "/";
  *lastSlash = '\0';
  return path;
}

void enterGameFolder() {
  if (exists("game.dat") || exists("data")) return;
  std::string folder = programFolder();
  char here[PATH_MAX];
  // Nowhere better to go: the game runs without its data.
  if (folder.empty() || (getcwd(here, sizeof here) && folder == here)) return;
  if (chdir(folder.c_str()) != 0) {
    printf("No game data here, and cannot change to %s: %s\n", folder.c_str(), strerror(errno));
    return;
  }
  printf("No game data here: running in %s\n", folder.c_str());
}
