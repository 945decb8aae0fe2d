// Placeholder until the archive layer arrives: loose files only.
#include "archive/pak.h"

int mountArchive(const char*, long) { return 1; }
void unmountArchives() {}
// Names go straight to stdio, so only loose files are read, and errno stays as fopen set it for
// startLevelReadable to report.
FILE* pak_fopen(const char* name, const char* mode) { return fopen(name, mode); }
// A null handle returns 0 without calling fclose, so closing the result of a failed open does
// nothing.
int pak_fclose(FILE* handle) { return handle ? fclose(handle) : 0; }
size_t pak_fread(void* b, size_t s, size_t c, FILE* h) { return fread(b, s, c, h); }
char* pak_fgets(char* b, int s, FILE* h) { return fgets(b, s, h); }
int pak_fseek(FILE* h, long o, int w) { return fseek(h, o, w); }
long pak_ftell(FILE* h) { return ftell(h); }
size_t pak_fwrite(const void* b, size_t s, size_t c, FILE* h) { return fwrite(b, s, c, h); }
