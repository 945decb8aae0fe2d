// Sends standard output and standard error to files in the working folder,
// keeping a way back to the terminal for the messages a player must see.
#include "platform/stdio_redirect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

static const char* const STDOUT_FILE = "stdout.txt";
static const char* const STDERR_FILE = "stderr.txt";
static bool s_redirected = false;
static int s_terminal = STDERR_FILENO;  // standard error as the game found it

// Opens a log file for a fresh start. A link standing at its place (planted
// to make the game write elsewhere) is not followed, a FIFO not waited for,
// and a file with a second name elsewhere is not emptied: -1 instead.
static int openLog(const char* path) {
  int descriptor = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (descriptor < 0) return -1;
  struct stat st;
  if (fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      ftruncate(descriptor, 0) != 0) {
    close(descriptor);
    return -1;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

// Points stream at a new log file; a folder that cannot be written (or a log
// that cannot be opened safely) leaves the stream where it was, so the
// messages still reach the terminal.
static bool redirectTo(const char* path, FILE* stream) {
  int descriptor = openLog(path);
  if (descriptor < 0) {
    struct stat st;
    if (lstat(path, &st) == 0 && !S_ISREG(st.st_mode))
      fprintf(stderr, "%s is no plain file; the messages stay here\n", path);
    return false;
  }
  fflush(stream);
  bool moved = dup2(descriptor, fileno(stream)) >= 0;
  close(descriptor);
  return moved;
}

void redirectStdio() {
  int terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (!redirectTo(STDOUT_FILE, stdout)) {
    if (terminal >= 0) close(terminal);
    return;
  }
  if (terminal >= 0) s_terminal = terminal;
  // Line buffering keeps the log complete even if the game is killed.
  setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  s_redirected = true;
  if (redirectTo(STDERR_FILE, stderr)) setvbuf(stderr, nullptr, _IONBF, 0);
}

void sayOnTerminal(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  fflush(stdout);
  dprintf(s_terminal, "%s", text);
  // Into the log too, unless standard output is the terminal itself.
  if (s_terminal != STDERR_FILENO) printf("%s", text);
}

static void removeIfEmpty(const char* path) {
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) remove(path);
}

void finishStdio() {
  if (!s_redirected) return;
  fflush(stdout);
  fflush(stderr);
  removeIfEmpty(STDOUT_FILE);
  removeIfEmpty(STDERR_FILE);
}
