// Weak stand-ins for the file layer, the screen and the clock, so that these
// unit tests link on their own; the real definitions win wherever they are
// linked in. The stand-in file layer reads loose files only.
#include <SDL/SDL.h>

#include <cstdio>

#include "archive/pak.h"

__attribute__((weak)) SDL_Surface* g_screen = nullptr;
__attribute__((weak)) int g_ticks = 0;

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
