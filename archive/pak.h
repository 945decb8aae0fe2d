// The archive-aware file layer: a stdio look-alike through which every data
// file is opened, loose from disk or packed in "patch.dat"/"game.dat".
// A handle is a PakFile, a type of its own: it holds either a real C stream
// or one of 32 stream slots that read a packed file block by block, and the
// compiler refuses it to stdio, which could not read a packed file.
#pragma once
#include <cstddef>
#include <cstdio>

// Mount results.
constexpr int MOUNT_OK = 0;
constexpr int MOUNT_CANNOT_OPEN = 1;  // no such regular file, or 15 archives open
constexpr int MOUNT_BAD_ARCHIVE = 2;  // seek/read failure or bad header checksum
constexpr int MOUNT_NO_MEMORY = 3;
constexpr int MOUNT_NO_LZO = 666;  // the LZO library did not initialise

// Mounts an archive (a MOUNT_ result). A base of -1 means 0.
int mountArchive(const char* fileName, long base);
void unmountArchives();

struct PakFile;

PakFile* pak_fopen(const char* name, const char* mode);
// A handle over a stream already open (a temporary file, say); pak_fclose closes it.
PakFile* pak_fromStream(FILE* stream);
int pak_fclose(PakFile* handle);
size_t pak_fread(void* buffer, size_t size, size_t count, PakFile* handle);
char* pak_fgets(char* buffer, int size, PakFile* handle);
int pak_fseek(PakFile* handle, long offset, int whence);
long pak_ftell(PakFile* handle);
// Writes to a loose file; a packed file takes no writes (0).
size_t pak_fwrite(const void* buffer, size_t size, size_t count, PakFile* handle);

// Opens a file on disk for reading ("r") only when it is a regular file: a
// folder, device or FIFO is refused at once (errno EISDIR for a folder,
// EINVAL for the others), never waited for. pak_fopen opens loose files for
// reading with it.
FILE* openRegularFile(const char* name);

// The longest line a data file may have: a reader passes over the rest of a
// line longer than its buffer, but not over more than this.
constexpr int MAX_LINE_LENGTH = 4096;
// Passes over the rest of a line of any handle, its line end included; true
// at the line end or the end of the file, false when MAX_LINE_LENGTH bytes
// went by without one (the file is then no text the game reads on).
bool skipRestOfLine(PakFile* file);

// How writeFileSafely tells of a failure: the game's own files (settings,
// progress, the saved game) say once a run that their folder refuses writing;
// a file the player asked to write (the editor's) reports every failure.
enum WriteReport { REPORT_REFUSED_FOLDER_ONCE, REPORT_EVERY_FAILURE };

// Writes the file `path` on disk so that a crash, a kill or a full disk never
// leaves it missing, empty or half-written: the folders above it are made,
// writeContent fills a new temporary file beside it (created under a name no
// one can foresee, never through a link), which takes the mode of the file it
// replaces, is flushed, synced to the disk and only then renamed over path;
// the rename is synced too. On any failure the old file is kept, the
// temporary file removed and failureMessage printed as `report` says. 0 when
// written, -1 when the old file is kept (errno then tells why). writeContent
// returns false when a write failed.
typedef bool (*FileContentWriter)(FILE* file, const void* context);
int writeFileSafely(const char* path, FileContentWriter writeContent, const void* context,
                    const char* failureMessage, WriteReport report = REPORT_REFUSED_FOLDER_ONCE);
