// BMP images loaded through the archive layer, magenta-keyed and converted to
// the screen format, the sprite sheet table, and the one blit every sprite
// and glyph goes through.
#pragma once
#include <SDL/SDL.h>

constexpr int MAX_BITMAPS = 200;

struct Bitmap {
  char name[80];
  SDL_Surface* surface;
  int width;
  int height;
};

extern Bitmap g_bitmaps[MAX_BITMAPS];
extern int g_bitmapCount;

SDL_Surface* loadBitmap(const char* fileName);
void blitSurface(SDL_Surface* source, int srcX, int srcY, int width, int height, int dstX, int dstY,
                 SDL_Surface* target);
int findOrLoadSheet(const char* fileName);
void freeSheets();
