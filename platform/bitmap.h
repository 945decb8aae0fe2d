// BMP images loaded through the archive layer, magenta-keyed and converted to
// the screen format, the sprite sheet table, the clipped blit, and pieces:
// rectangles of a sheet made ready for fast drawing of sprites and glyphs.
#pragma once
#include <SDL/SDL.h>

#include <vector>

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

// A rectangle of a keyed image made ready for fast drawing: its pixels and,
// row by row, the spans of pixels that are not the key. Drawing copies the
// spans and skips the rest, with the same result as a keyed blit of that
// rectangle.
struct PieceSpan {
  int x, length;
};

struct Piece {
  int width, height;
  SDL_PixelFormat format;  // the image's pixel format (no palette)
  std::vector<Uint8> pixels;
  std::vector<PieceSpan> spans;
  std::vector<int> rowStart;  // the spans of row r are rowStart[r] .. rowStart[r + 1] - 1
};

// Null when the rectangle cannot stand in for the image: outside it, an image
// with surface alpha or a palette, or no colour key. The caller owns the piece.
Piece* cutPiece(SDL_Surface* image, int x, int y, int width, int height);
// Draws the piece with its top-left corner at (x, y), clipped to the target's
// clip rectangle. False when the target's pixel format is not the piece's:
// the caller then blits from the image itself.
bool blitPiece(const Piece& piece, int x, int y, SDL_Surface* target);
