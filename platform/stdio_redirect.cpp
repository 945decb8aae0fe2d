// Sends standard output and standard error to files in the working folder.
#include "platform/stdio_redirect.h"

#include <sys/stat.h>

#include <cstdio>

static const char* const STDOUT_FILE = "stdout.txt";
static const char* const STDERR_FILE = "stderr.txt";
static bool s_redirected = false;

void redirectStdio() {
  if (!freopen(STDOUT_FILE, "w", stdout)) return;
  if (!freopen(STDERR_FILE, "w", stderr)) return;
  // Line buffering keeps the log complete even if the game is killed.
  setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  setvbuf(stderr, nullptr, _IONBF, 0);
  s_redirected = true;
}

static void removeIfEmpty(const char* path) {
  struct stat st;
  if (stat(path, &st) == 0 && st.st_size == 0) remove(path);
}

void finishStdio() {
  if (!s_redirected) return;
  fflush(stdout);
  fflush(stderr);
  removeIfEmpty(STDOUT_FILE);
  removeIfEmpty(STDERR_FILE);
}
