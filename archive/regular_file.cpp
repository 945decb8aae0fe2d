// Opening a data file on disk only when it is a regular file. Kept apart
// from the file layer so that programs built from a few game sources (the
// music tests) can have it too.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "archive/pak.h"

FILE* openRegularFile(const char* name) {
  // Opened without blocking, so a FIFO no one writes to cannot hold the game.
  int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat info;
  bool known = fstat(descriptor, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    close(descriptor);
    errno = known && S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(descriptor, "r");
  if (!file) close(descriptor);
  return file;
}
