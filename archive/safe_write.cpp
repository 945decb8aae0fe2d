// Writing a file on disk so that it is always either the complete old file or
// the complete new one: settings, progress and the saved game all go through
// writeFileSafely.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "archive/pak.h"

static const char* const TEMPORARY_SUFFIX = ".tmp";

// Set once the player has been told that the game's folder cannot be written.
static bool s_refusalReported = false;

// Creates the folders above path; a saved game's "data/" exists on disk only
// once something has been written there (the game's own data may all be packed).
static void makeParentFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
}

// A folder that refuses writing is a lasting state (a read-only disk or
// folder): it is said once, not at every save.
static bool folderRefusesWriting(int error) { return error == EACCES || error == EROFS || error == EPERM; }

static void reportFailure(const char* path, int error, const char* failureMessage) {
  if (!folderRefusesWriting(error)) {
    printf("%s", failureMessage);
    return;
  }
  if (s_refusalReported) return;
  s_refusalReported = true;
  printf("I cannot save settings or progress: %s cannot be written\n", path);
}

// Flushes every byte to the disk and closes; false when any write failed.
static bool finishFile(FILE* file) {
  bool ok = fflush(file) == 0 && !ferror(file) && fsync(fileno(file)) == 0;
  return fclose(file) == 0 && ok;
}

int writeFileSafely(const char* path, FileContentWriter writeContent, const void* context,
                    const char* failureMessage) {
  std::string temporary = std::string(path) + TEMPORARY_SUFFIX;
  makeParentFolders(temporary);
  FILE* file = fopen(temporary.c_str(), "w");
  if (!file) {
    reportFailure(path, errno, failureMessage);
    return -1;
  }
  bool written = writeContent(file, context);
  errno = 0;
  if (!finishFile(file) || !written || rename(temporary.c_str(), path) != 0) {
    int error = errno;
    remove(temporary.c_str());
    reportFailure(path, error, failureMessage);
    return -1;
  }
  return 0;
}
