// BMP loading through the archive layer, the sprite sheet table and the
// one clipped blit that draws every sprite and glyph.
#include "platform/bitmap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"
#include "platform/video.h"

Bitmap g_bitmaps[MAX_BITMAPS];
int g_bitmapCount = 0;

// Reads a whole data file into a malloc'ed buffer; null when it cannot be read.
static unsigned char* readWholeDataFile(const char* fileName, long* size) {
  FILE* file = pak_fopen(fileName, "rb");
  if (!file) return nullptr;
  unsigned char* buffer = nullptr;
  if (pak_fseek(file, 0, SEEK_END) == 0) {
    long length = pak_ftell(file);
    if (length > 0 && pak_fseek(file, 0, SEEK_SET) == 0) {
      buffer = static_cast<unsigned char*>(malloc(length));
      if (buffer && pak_fread(buffer, 1, length, file) != static_cast<size_t>(length)) {
        free(buffer);
        buffer = nullptr;
      }
      *size = length;
    }
  }
  pak_fclose(file);
  return buffer;
}

// On a screen of few colour bits, colours close to magenta fall onto the key
// after conversion and would vanish. Such pixels are moved just far enough
// away from magenta to stay visible. Returns the surface to convert: the
// decoded one, or a 32-bit copy with the pixels moved.
static SDL_Surface* keepNearMagentaVisible(SDL_Surface* decoded, SDL_PixelFormat* screen) {
  Uint32 key = SDL_MapRGB(screen, 255, 0, 255);
  if (SDL_MapRGB(screen, 254, 0, 255) != key && SDL_MapRGB(screen, 255, 1, 254) != key) {
    return decoded;
  }
  SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, decoded->w, decoded->h, 32, 0xff0000,
                                           0xff00, 0xff, 0);
  if (!copy) return decoded;
  SDL_BlitSurface(decoded, nullptr, copy, nullptr);
  SDL_LockSurface(copy);
  for (int y = 0; y < copy->h; y++) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; x++) {
      Uint8 r = (row[x] >> 16) & 0xff, g = (row[x] >> 8) & 0xff, b = row[x] & 0xff;
      if (r == 255 && g == 0 && b == 255) continue;
      while (SDL_MapRGB(screen, r, g, b) == key) {
        if (r >= 8) r -= 8; else g += 8;
      }
      row[x] = (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(copy);
  SDL_FreeSurface(decoded);
  return copy;
}

SDL_Surface* loadBitmap(const char* fileName) {
  long size = 0;
  unsigned char* buffer = readWholeDataFile(fileName, &size);
  SDL_Surface* decoded = nullptr;
  if (buffer) {
    decoded = SDL_LoadBMP_RW(SDL_RWFromMem(buffer, static_cast<int>(size)), 1);
    free(buffer);
  } else {
    SDL_SetError("cannot read the file");
  }
  if (!decoded) {
    fprintf(stderr, "Couldn't load %s: %s\n", fileName, SDL_GetError());
    return nullptr;
  }
  SDL_Surface* converted = nullptr;
  SDL_Surface* target = g_screen ? g_screen : SDL_GetVideoSurface();
  if (target) {
    decoded = keepNearMagentaVisible(decoded, target->format);
    // The key is set in the image's own format, so it survives the
    // conversion to any screen depth.
    SDL_SetColorKey(decoded, SDL_SRCCOLORKEY, SDL_MapRGB(decoded->format, 255, 0, 255));
    converted = SDL_ConvertSurface(decoded, target->format, SDL_HWSURFACE);
    if (!converted) converted = SDL_ConvertSurface(decoded, target->format, SDL_SWSURFACE);
  }
  SDL_FreeSurface(decoded);
  return converted;
}

void blitSurface(SDL_Surface* source, int srcX, int srcY, int width, int height, int dstX, int dstY,
                 SDL_Surface* target) {
  if (!source || !target) return;
  SDL_Rect from = {static_cast<Sint16>(srcX), static_cast<Sint16>(srcY), static_cast<Uint16>(width),
                   static_cast<Uint16>(height)};
  SDL_Rect to = {static_cast<Sint16>(dstX), static_cast<Sint16>(dstY), 0, 0};
  SDL_UpperBlit(source, &from, target, &to);
}

int findOrLoadSheet(const char* fileName) {
  for (int i = 0; i < g_bitmapCount; i++) {
    if (strcmp(g_bitmaps[i].name, fileName) == 0) return i;
  }
  if (g_bitmapCount >= MAX_BITMAPS) return 0;
  Bitmap& entry = g_bitmaps[g_bitmapCount];
  snprintf(entry.name, sizeof entry.name, "%s", fileName);
  entry.surface = loadBitmap(fileName);
  entry.width = entry.surface ? entry.surface->w : 0;
  entry.height = entry.surface ? entry.surface->h : 0;
  return g_bitmapCount++;
}

void freeSheets() {
  for (int i = 0; i < g_bitmapCount; i++) {
    if (g_bitmaps[i].surface) SDL_FreeSurface(g_bitmaps[i].surface);
    g_bitmaps[i] = Bitmap();
  }
  g_bitmapCount = 0;
}
