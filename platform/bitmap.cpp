// BMP loading through the archive layer, the sprite sheet table, the clipped
// blit, and the pieces sprites and glyphs are drawn from.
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

constexpr Uint32 XRGB_MAGENTA = 0xff00ff;

// The value SDL_MapRGB gives for an xRGB colour, worked out inline for a
// screen without a palette.
static Uint32 screenValue(const SDL_PixelFormat* screen, Uint32 xrgb) {
  Uint8 r = (xrgb >> 16) & 0xff, g = (xrgb >> 8) & 0xff, b = xrgb & 0xff;
  if (screen->palette) return SDL_MapRGB(screen, r, g, b);
  return (r >> screen->Rloss) << screen->Rshift | (g >> screen->Gloss) << screen->Gshift |
         (b >> screen->Bloss) << screen->Bshift | screen->Amask;
}

// The xRGB bits a screen without a palette keeps of each colour.
static Uint32 keptBits(const SDL_PixelFormat* screen) {
  return (0xffu >> screen->Rloss << screen->Rloss) << 16 | (0xffu >> screen->Gloss << screen->Gloss) << 8 |
         (0xffu >> screen->Bloss << screen->Bloss);
}

static Uint32* xrgbRow(SDL_Surface* image, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
}

// The decoded image as a 32-bit xRGB copy in which the image's transparent
// colour is exactly magenta. That colour is what the image's own format makes
// of magenta: magenta itself, or in a paletted image the entry nearest to it.
// Null when no copy can be made.
static SDL_Surface* keyedXrgbCopy(SDL_Surface* decoded) {
  SDL_Surface* copy =
      SDL_CreateRGBSurface(SDL_SWSURFACE, decoded->w, decoded->h, 32, 0xff0000, 0xff00, 0xff, 0);
  if (!copy) return nullptr;
  const SDL_PixelFormat* f = decoded->format;
  bool plainBgr = f->BytesPerPixel == 3 && f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff;
  if (!plainBgr) SDL_BlitSurface(decoded, nullptr, copy, nullptr);
  Uint8 keyR = 0, keyG = 0, keyB = 0;
  SDL_GetRGB(SDL_MapRGB(decoded->format, 255, 0, 255), decoded->format, &keyR, &keyG, &keyB);
  Uint32 key = static_cast<Uint32>(keyR) << 16 | keyG << 8 | keyB;
  for (int y = 0; y < copy->h; y++) {
    Uint32* row = xrgbRow(copy, y);
    if (plainBgr) {
      const Uint8* from = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch;
      for (int x = 0; x < copy->w; x++, from += 3) row[x] = from[2] << 16 | from[1] << 8 | from[0];
    }
    for (int x = 0; x < copy->w; x++) {
      if (row[x] == key) row[x] = XRGB_MAGENTA;
    }
  }
  return copy;
}

// On a screen of few colour bits, colours close to magenta fall onto the key
// after conversion and would vanish. Such pixels of the xRGB image are moved
// just far enough away from magenta to stay visible.
static void keepNearMagentaVisible(SDL_Surface* image, const SDL_PixelFormat* screen) {
  Uint32 key = screenValue(screen, XRGB_MAGENTA);
  if (screenValue(screen, 0xfe00ff) != key && screenValue(screen, 0xff01fe) != key) return;
  // Without a palette, a colour falls onto the key when the bits the screen keeps are magenta's.
  Uint32 kept = keptBits(screen);
  for (int y = 0; y < image->h; y++) {
    Uint32* row = xrgbRow(image, y);
    for (int x = 0; x < image->w; x++) {
      if (row[x] == XRGB_MAGENTA) continue;
      if (!screen->palette && (row[x] & kept) != (XRGB_MAGENTA & kept)) continue;
      Uint8 r = (row[x] >> 16) & 0xff, g = (row[x] >> 8) & 0xff, b = row[x] & 0xff;
      while (screenValue(screen, r << 16 | g << 8 | b) == key) {
        if (r >= 8) r -= 8; else g += 8;
      }
      row[x] = r << 16 | g << 8 | b;
    }
  }
}

// The keyed xRGB image in the screen's format, keyed there too. A screen
// without a palette is written pixel by pixel with SDL_MapRGB's sums, the same
// values SDL's conversion gives, in a fraction of its time.
static SDL_Surface* convertToScreen(SDL_Surface* image, SDL_PixelFormat* screen) {
  if (screen->palette || screen->BytesPerPixel < 2) {
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, XRGB_MAGENTA);
    SDL_Surface* converted = SDL_ConvertSurface(image, screen, SDL_HWSURFACE);
    return converted ? converted : SDL_ConvertSurface(image, screen, SDL_SWSURFACE);
  }
  SDL_Surface* converted = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, screen->BitsPerPixel,
                                                screen->Rmask, screen->Gmask, screen->Bmask, screen->Amask);
  if (!converted) return nullptr;
  int bpp = screen->BytesPerPixel;
  for (int y = 0; y < image->h; y++) {
    const Uint32* from = xrgbRow(image, y);
    Uint8* to = static_cast<Uint8*>(converted->pixels) + y * converted->pitch;
    for (int x = 0; x < image->w; x++) {
      Uint32 value = screenValue(screen, from[x]);
      memcpy(to + x * bpp, &value, bpp);  // little-endian, as this game's machines are
    }
  }
  SDL_SetColorKey(converted, SDL_SRCCOLORKEY, screenValue(screen, XRGB_MAGENTA));
  return converted;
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
  SDL_Surface* image = target ? keyedXrgbCopy(decoded) : nullptr;
  if (image) {
    keepNearMagentaVisible(image, target->format);
    converted = convertToScreen(image, target->format);
    SDL_FreeSurface(image);
  }
  if (target && !converted) fprintf(stderr, "Couldn't load %s: %s\n", fileName, SDL_GetError());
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

static bool sameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
         a.Bmask == b.Bmask && a.Amask == b.Amask && !b.palette;
}

// Compares as SDL's keyed blits do: the alpha bits do not count.
static bool isKey(const Uint8* pixel, const SDL_PixelFormat& f) {
  Uint32 value = 0;
  memcpy(&value, pixel, f.BytesPerPixel);  // little-endian, as this game's machines are
  return (value & ~f.Amask) == (f.colorkey & ~f.Amask);
}

Piece* cutPiece(SDL_Surface* image, int x, int y, int width, int height) {
  if (!image || (image->flags & SDL_SRCALPHA) || !(image->flags & SDL_SRCCOLORKEY)) return nullptr;
  const SDL_PixelFormat* f = image->format;
  if (f->palette || f->BytesPerPixel < 2 || x < 0 || y < 0 || width <= 0 || height <= 0 ||
      x + width > image->w || y + height > image->h || SDL_LockSurface(image) != 0) {
    return nullptr;
  }
  Piece* piece = new Piece();
  piece->width = width;
  piece->height = height;
  piece->format = *f;
  int bpp = f->BytesPerPixel;
  size_t rowBytes = static_cast<size_t>(width) * bpp;
  piece->pixels.resize(rowBytes * height);
  for (int row = 0; row < height; row++) {
    const Uint8* from = static_cast<const Uint8*>(image->pixels) + (y + row) * image->pitch + x * bpp;
    memcpy(&piece->pixels[row * rowBytes], from, rowBytes);
    piece->rowStart.push_back(static_cast<int>(piece->spans.size()));
    for (int col = 0; col < width;) {
      while (col < width && isKey(from + col * bpp, *f)) col++;
      int start = col;
      while (col < width && !isKey(from + col * bpp, *f)) col++;
      if (col > start) piece->spans.push_back({start, col - start});
    }
  }
  piece->rowStart.push_back(static_cast<int>(piece->spans.size()));
  SDL_UnlockSurface(image);
  return piece;
}

bool blitPiece(const Piece& piece, int x, int y, SDL_Surface* target) {
  if (!target || !sameFormat(piece.format, *target->format)) return false;
  // Positions are 16-bit, as in SDL's rectangles.
  x = static_cast<Sint16>(x);
  y = static_cast<Sint16>(y);
  const SDL_Rect& clip = target->clip_rect;
  int left = x > clip.x ? x : clip.x;
  int right = x + piece.width < clip.x + clip.w ? x + piece.width : clip.x + clip.w;
  int top = y > clip.y ? y : clip.y;
  int bottom = y + piece.height < clip.y + clip.h ? y + piece.height : clip.y + clip.h;
  if (left >= right || top >= bottom) return true;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return true;
  int bpp = piece.format.BytesPerPixel;
  for (int screenY = top; screenY < bottom; screenY++) {
    int row = screenY - y;
    Uint8* to = static_cast<Uint8*>(target->pixels) + screenY * target->pitch;
    const Uint8* from = &piece.pixels[static_cast<size_t>(row) * piece.width * bpp];
    for (int s = piece.rowStart[row]; s < piece.rowStart[row + 1]; s++) {
      int first = x + piece.spans[s].x;
      int end = first + piece.spans[s].length;
      if (first < left) first = left;
      if (end > right) end = right;
      if (first < end) {
        memcpy(to + first * bpp, from + (first - x) * bpp, static_cast<size_t>(end - first) * bpp);
      }
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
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
