// The archive-aware file layer: a stdio look-alike through which every data
// file is opened, loose from disk or packed in "patch.dat"/"game.dat".
// A handle is either a real C stream or a small number 1..32 naming a stream
// slot that reads a packed file block by block.
#pragma once
#include <cstddef>
#include <cstdio>

// Mounting (results: 0 mounted, 1 cannot open / 15 archives open,
// 2 seek/read failure or bad header checksum, 3 out of memory,
// 666 the LZO library did not initialise). A base of -1 means 0.
int mountArchive(const char* fileName, long base);
void unmountArchives();

FILE* pak_fopen(const char* name, const char* mode);
int pak_fclose(FILE* handle);
size_t pak_fread(void* buffer, size_t size, size_t count, FILE* handle);
char* pak_fgets(char* buffer, int size, FILE* handle);
int pak_fseek(FILE* handle, long offset, int whence);
long pak_ftell(FILE* handle);
size_t pak_fwrite(const void* buffer, size_t size, size_t count, FILE* handle);

// Writes the file `path` on disk so that a crash, a kill or a full disk never
// leaves it missing, empty or half-written: the folders above it are made,
// writeContent fills "path.tmp", which is flushed, synced to the disk and only
// then renamed over path. On any failure the old file is kept, the temporary
// file removed and failureMessage printed; a folder that refuses writing is
// reported once a run instead. 0 when written, -1 when the old file is kept.
// writeContent returns false when a write failed.
typedef bool (*FileContentWriter)(FILE* file, const void* context);
int writeFileSafely(const char* path, FileContentWriter writeContent, const void* context,
                    const char* failureMessage);
