// Opening the manual and the home page with the desktop's opener.
#include "menu/outside_program.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/pak.h"
#include "menu/menu.h"
#include "platform/input.h"
#include "platform/video.h"

bool isSafeWebAddress(const char* url) {
  if (strncasecmp(url, "http://", 7) != 0 && strncasecmp(url, "https://", 8) != 0) return false;
  for (const char* c = url; *c; c++)
    if (static_cast<unsigned char>(*c) <= ' ' || *c == 0x7f) return false;
  return true;  // the scheme check also rules out a leading '-'
}

bool readShortcutAddress(const char* path, char* url, size_t size) {
  PakFile* f = pak_fopen(path, "r");
  if (!f) {
    printf("I cannot read %s\n", path);
    return false;
  }
  char line[256];
  bool found = false;
  while (!found && pak_fgets(line, sizeof line, f)) {
    if (strncmp(line, "URL=", 4) != 0) continue;
    line[strcspn(line, "\r\n")] = '\0';
    found = strlen(line + 4) < size && isSafeWebAddress(line + 4);
    if (found) snprintf(url, size, "%s", line + 4);
  }
  pak_fclose(f);
  if (!found) printf("%s holds no web address I can open\n", path);
  return found;
}

bool programOnPath(const char* program) {
  const char* path = getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (folder.empty()) folder = ".";
    std::string candidate = folder + "/" + program;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

bool startOpener(const char* target) {
  if (!programOnPath(OPENER_PROGRAM)) {
    printf("%s is not installed; I cannot open %s\n", OPENER_PROGRAM, target);
    return false;
  }
  // A short-lived middle process starts the opener and exits at once, so the
  // game neither waits for the browser nor leaves a zombie behind.
  pid_t middle = fork();
  if (middle < 0) {
    printf("I cannot start %s\n", OPENER_PROGRAM);
    return false;
  }
  if (middle == 0) {
    if (fork() == 0) {
      char* argv[] = {const_cast<char*>(OPENER_PROGRAM), const_cast<char*>(target), nullptr};
      execvp(OPENER_PROGRAM, argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(middle, &status, 0);
  return true;
}

// Leaves full screen, opens target when there is one, then the waits and the
// dropped presses that keep one press from starting the program twice.
static void runOutsideProgram(const char* target) {
  if (g_fullscreen) setFullscreen(0);
  if (target) startOpener(target);
  wait(160);
  wait(1000);
  g_keys[SDLK_RETURN] = 0;
  g_mouseLeft = 0;
}

void openManual() {
  char full[PATH_MAX];
  const char* target = realpath(MANUAL_FILE, full);
  if (!target) printf("I cannot find the manual %s\n", MANUAL_FILE);
  runOutsideProgram(target);
}

void openHomePage() {
  char url[256];
  runOutsideProgram(readShortcutAddress(HOMEPAGE_FILE, url, sizeof url) ? url : nullptr);
}
