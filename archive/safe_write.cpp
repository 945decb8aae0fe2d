// Writing a file on disk so that it is always either the complete old file or
// the complete new one: settings, progress, the saved game and the editor's
// files all go through writeFileSafely. The new contents go to a temporary
// file beside the old one, made under a name no one can foresee and never
// through a link standing at its place; it takes the old file's mode, is
// synced to the disk and renamed over the old file.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "archive/pak.h"

// The temporary file's name: the file's own name, cut where a long one would
// leave no room in a folder entry, then this and six random letters.
static const char* const TEMPORARY_MARK = ".tmp-";
constexpr size_t TEMPORARY_NAME_ROOM = 200;
constexpr int TEMPORARY_NAME_TRIES = 100;
constexpr mode_t NEW_FILE_MODE = 0644;  // before the umask

// Set once the player has been told that the game's folder cannot be written.
static bool s_refusalReported = false;

// Creates the folders above path; a saved game's "data/" exists on disk only
// once something has been written there (the game's own data may all be packed).
static void makeParentFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
}

// Creates a new file for writing beside path. O_EXCL with O_NOFOLLOW: nothing
// that stands at the chosen name, a link planted there included, is ever opened.
static int createTemporaryFile(const std::string& path, std::string* temporary) {
  static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  size_t slash = path.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string prefix = path.substr(0, nameStart + TEMPORARY_NAME_ROOM) + TEMPORARY_MARK;
  for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; attempt++) {
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != sizeof random) return -1;
    *temporary = prefix;
    for (unsigned char r : random) *temporary += LETTERS[r % (sizeof LETTERS - 1)];
    int descriptor = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          NEW_FILE_MODE);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// A file that replaces another takes its mode (a read-only level stays read-only).
static bool keepModeOf(const char* path, int descriptor) {
  struct stat old;
  if (stat(path, &old) != 0 || !S_ISREG(old.st_mode)) return true;
  return fchmod(descriptor, old.st_mode & 07777) == 0;
}

// A folder that refuses writing is a lasting state (a read-only disk or
// folder): for the game's own files it is said once, not at every save.
static bool folderRefusesWriting(int error) { return error == EACCES || error == EROFS || error == EPERM; }

static void reportFailure(const char* path, int error, const char* failureMessage, WriteReport report) {
  if (report == REPORT_EVERY_FAILURE || !folderRefusesWriting(error)) {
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

// Puts the rename itself on the disk, so that a power cut right after a save
// cannot bring back the old file. A folder that cannot be synced is no failure.
static void syncFolderOf(const char* path) {
  std::string folder = path;
  size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

int writeFileSafely(const char* path, FileContentWriter writeContent, const void* context,
                    const char* failureMessage, WriteReport report) {
  makeParentFolders(path);
  std::string temporary;
  int descriptor = createTemporaryFile(path, &temporary);
  FILE* file = descriptor >= 0 ? fdopen(descriptor, "w") : nullptr;
  if (!file) {
    int error = errno;
    if (descriptor >= 0) {
      close(descriptor);
      remove(temporary.c_str());
    }
    reportFailure(path, error, failureMessage, report);
    errno = error;
    return -1;
  }
  bool written = keepModeOf(path, descriptor) && writeContent(file, context);
  errno = 0;
  if (!finishFile(file) || !written || rename(temporary.c_str(), path) != 0) {
    int error = errno;
    remove(temporary.c_str());
    reportFailure(path, error, failureMessage, report);
    errno = error;
    return -1;
  }
  syncFolderOf(path);
  return 0;
}
