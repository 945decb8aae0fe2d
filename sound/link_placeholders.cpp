// Weak stand-ins for the archive file layer and the music control, used only
// until those subsystems are built: files are read loose with stdio and there
// is no music to stop. The real definitions replace them when linked.
#include <cstdio>

#include "archive/pak.h"
#include "music/music.h"

__attribute__((weak)) FILE* pak_fopen(const char* name, const char* mode) { return fopen(name, mode); }
__attribute__((weak)) int pak_fclose(FILE* handle) { return fclose(handle); }
__attribute__((weak)) size_t pak_fread(void* buffer, size_t size, size_t count, FILE* handle) {
  return fread(buffer, size, count, handle);
}
__attribute__((weak)) char* pak_fgets(char* buffer, int size, FILE* handle) {
  return fgets(buffer, size, handle);
}
__attribute__((weak)) int pak_fseek(FILE* handle, long offset, int whence) {
  return fseek(handle, offset, whence);
}
__attribute__((weak)) long pak_ftell(FILE* handle) { return ftell(handle); }
__attribute__((weak)) void stopMusic() {}
