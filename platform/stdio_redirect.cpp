// Sends standard output and standard error to files in the working folder.
#include "platform/stdio_redirect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

static const char* const STDOUT_FILE = "stdout.txt";
static const char* const STDERR_FILE = "stderr.txt";
static bool s_redirected = false;

// Points stream at a new file path; a folder that cannot be written leaves the
// stream where it was, so the messages still reach the terminal.
static bool redirectTo(const char* path, FILE* stream) {
  int descriptor = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (descriptor < 0) return false;
  fflush(stream);
  bool moved = dup2(descriptor, fileno(stream)) >= 0;
  close(descriptor);
  return moved;
}

void redirectStdio() {
  if (!redirectTo(STDOUT_FILE, stdout)) return;
  if (!redirectTo(STDERR_FILE, stderr)) return;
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
