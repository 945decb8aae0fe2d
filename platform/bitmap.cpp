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
  PakFile* file = pak_fopen(fileName, "rb");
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

// The colour a pixel is drawn in. Magenta stays the key. On a screen of few
// colour bits, colours close to magenta would fall onto the key after
// conversion and vanish; such a colour is moved just far enough away from
// magenta to stay visible.
static Uint32 visibleColour(Uint32 xrgb, const SDL_PixelFormat* screen, Uint32 screenKey) {
  if (xrgb == XRGB_MAGENTA || screenValue(screen, xrgb) != screenKey) return xrgb;
  Uint32 r = (xrgb >> 16) & 0xff, g = (xrgb >> 8) & 0xff, b = xrgb & 0xff;
  while (screenValue(screen, r << 16 | g << 8 | b) == screenKey) {
    if (r >= 8)
      r -= 8;
    else
      g += 8;
  }
  return r << 16 | g << 8 | b;
}

// True for an image of xRGB pixels in 3 or 4 bytes, as 24-bit BMP files decode.
static bool isXrgb(const SDL_PixelFormat* f) {
  return (f->BytesPerPixel == 3 || f->BytesPerPixel == 4) && f->Rmask == 0xff0000 && f->Gmask == 0xff00 &&
         f->Bmask == 0xff && !f->palette;
}

// The colour of an xRGB pixel of 3 or 4 bytes, blue first; a fourth byte is unused.
static Uint32 xrgbAt(const Uint8* pixel) { return pixel[0] | pixel[1] << 8 | pixel[2] << 16; }

// The decoded image as a 32-bit xRGB copy in which the image's transparent
// colour is exactly magenta. That colour is what the image's own format makes
// of magenta: in a paletted image, the entry nearest to it. Null when no copy
// can be made.
static SDL_Surface* keyedXrgbCopy(SDL_Surface* decoded) {
  SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, decoded->w, decoded->h, 32, 0xff0000, 0xff00, 0xff,
                                           0);
  if (!copy) return nullptr;
  SDL_BlitSurface(decoded, nullptr, copy, nullptr);
  Uint8 keyR = 0, keyG = 0, keyB = 0;
  SDL_GetRGB(SDL_MapRGB(decoded->format, 255, 0, 255), decoded->format, &keyR, &keyG, &keyB);
  Uint32 key = static_cast<Uint32>(keyR) << 16 | keyG << 8 | keyB;
  for (int y = 0; y < copy->h; y++) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; x++) {
      if (row[x] == key) row[x] = XRGB_MAGENTA;
    }
  }
  return copy;
}

// An xRGB image converted to a screen with a palette, through SDL.
static SDL_Surface* convertToPalettedScreen(SDL_Surface* image, SDL_PixelFormat* screen) {
  Uint32 screenKey = screenValue(screen, XRGB_MAGENTA);
  for (int y = 0; y < image->h; y++) {
    Uint8* row = static_cast<Uint8*>(image->pixels) + y * image->pitch;
    for (int x = 0; x < image->w; x++) {
      Uint32 colour = visibleColour(xrgbAt(row + x * 4), screen, screenKey);
      memcpy(row + x * 4, &colour, 4);
    }
  }
  SDL_SetColorKey(image, SDL_SRCCOLORKEY, XRGB_MAGENTA);
  SDL_Surface* converted = SDL_ConvertSurface(image, screen, SDL_HWSURFACE);
  return converted ? converted : SDL_ConvertSurface(image, screen, SDL_SWSURFACE);
}

// Writes rows of FROM-byte xRGB pixels as TO-byte pixels of a screen without
// a palette: each gets SDL_MapRGB's value, the value SDL's conversion gives.
template <int FROM, int TO>
static void convertRows(SDL_Surface* image, const SDL_PixelFormat* screen, SDL_Surface* converted) {
  Uint32 screenKey = screenValue(screen, XRGB_MAGENTA);
  // Only a colour whose kept bits are magenta's can fall onto the key.
  Uint32 kept = keptBits(screen);
  int rLoss = screen->Rloss, gLoss = screen->Gloss, bLoss = screen->Bloss;
  int rShift = screen->Rshift, gShift = screen->Gshift, bShift = screen->Bshift;
  Uint32 alpha = screen->Amask;
  for (int y = 0; y < image->h; y++) {
    const Uint8* source = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
    Uint8* target = static_cast<Uint8*>(converted->pixels) + y * converted->pitch;
    for (int x = 0; x < image->w; x++, source += FROM, target += TO) {
      Uint32 colour = xrgbAt(source);
      if (colour != XRGB_MAGENTA && (colour & kept) == (XRGB_MAGENTA & kept)) {
        colour = visibleColour(colour, screen, screenKey);
      }
      Uint32 r = colour >> 16, g = (colour >> 8) & 0xff, b = colour & 0xff;
      Uint32 value = (r >> rLoss) << rShift | (g >> gLoss) << gShift | (b >> bLoss) << bShift | alpha;
      memcpy(target, &value, TO);  // little-endian
    }
  }
}

// An xRGB image converted to a screen without a palette in one pass, keyed
// there too, in a fraction of the time SDL's conversion takes.
static SDL_Surface* convertToScreen(SDL_Surface* image, const SDL_PixelFormat* screen) {
  SDL_Surface* converted = SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, screen->BitsPerPixel,
                                                screen->Rmask, screen->Gmask, screen->Bmask, screen->Amask);
  if (!converted) return nullptr;
  int from = image->format->BytesPerPixel, to = screen->BytesPerPixel;
  if (from == 3 && to == 2) convertRows<3, 2>(image, screen, converted);
  if (from == 3 && to == 3) convertRows<3, 3>(image, screen, converted);
  if (from == 3 && to == 4) convertRows<3, 4>(image, screen, converted);
  if (from == 4 && to == 2) convertRows<4, 2>(image, screen, converted);
  if (from == 4 && to == 3) convertRows<4, 3>(image, screen, converted);
  if (from == 4 && to == 4) convertRows<4, 4>(image, screen, converted);
  SDL_SetColorKey(converted, SDL_SRCCOLORKEY, screenValue(screen, XRGB_MAGENTA));
  return converted;
}

// The decoded image in the screen's format with magenta as its key.
static SDL_Surface* convertForScreen(SDL_Surface* decoded, SDL_PixelFormat* screen) {
  bool palettedScreen = screen->palette || screen->BytesPerPixel < 2;
  if (isXrgb(decoded->format) && !palettedScreen) return convertToScreen(decoded, screen);
  SDL_Surface* image = keyedXrgbCopy(decoded);
  if (!image) return nullptr;
  SDL_Surface* converted = palettedScreen ? convertToPalettedScreen(image, screen)
                                          : convertToScreen(image, screen);
  SDL_FreeSurface(image);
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
  if (target) converted = convertForScreen(decoded, target->format);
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
  for (int i = 0; i < f.BytesPerPixel; i++)
    value |= static_cast<Uint32>(pixel[i]) << (8 * i);  // little-endian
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
