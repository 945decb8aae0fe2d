// The archive-aware file layer: a stdio look-alike through which every data
// file is opened, loose from disk or packed in "patch.dat"/"game.dat".
// A handle is a PakFile, a type of its own: it holds either a real C stream
// or one of 32 stream slots that read a packed file block by block, and the
// compiler refuses it to stdio, which could not read a packed file.
#pragma once
#include <cstddef>
#include <cstdio>

// Mounting (results: 0 mounted, 1 cannot open / 15 archives open,
// 2 seek/read failure or bad header checksum, 3 out of memory,
// 666 the LZO library did not initialise). A base of -1 means 0.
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

// Writes the file `path` on disk so that a crash, a kill or a full disk never
// leaves it missing, empty or half-written: the folders above it are made,
// writeContent fills "path.tmp", which is flushed, synced to the disk and only
// then renamed over path; the rename is synced too. On any failure the old
// file is kept, the temporary file removed and failureMessage printed; a
// folder that refuses writing is reported once a run instead. 0 when written,
// -1 when the old file is kept. writeContent returns false when a write failed.
typedef bool (*FileContentWriter)(FILE* file, const void* context);
int writeFileSafely(const char* path, FileContentWriter writeContent, const void* context,
                    const char* failureMessage);
