// The three bitmap fonts and the text calls: each character is one 32x32
// glyph box of the selected font image, printed at a 16-pixel advance. Each
// glyph is drawn from its own piece of the font image, cut on first use.
#include "platform/font.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/video.h"

SDL_Surface* g_fonts[3] = {nullptr, nullptr, nullptr};
SDL_Surface* g_font = nullptr;

constexpr int FONT_COUNT = 3;
static const char* const FONT_FILES[FONT_COUNT] = {"data/font/font.bmp", "data/font/font2.bmp",
                                                   "data/font/font3.bmp"};
constexpr int GLYPH_COUNT = 256;
constexpr int GLYPH_BOX = 32;
constexpr int GLYPHS_PER_ROW = 16;
constexpr int GLYPH_ADVANCE = 16;
constexpr int TEXT_BUFFER = 256;

static int boxX(int box) { return (box % GLYPHS_PER_ROW) * GLYPH_BOX; }
static int boxY(int box) { return (box / GLYPHS_PER_ROW) * GLYPH_BOX; }

// Glyph pieces of each loaded font and the font image they were cut from.
struct GlyphPieces {
  SDL_Surface* font;
  Piece* pieces[GLYPH_COUNT];
  bool tried[GLYPH_COUNT];
};
static GlyphPieces s_glyphs[FONT_COUNT];

static void freeGlyphPieces(GlyphPieces& glyphs) {
  for (Piece* piece : glyphs.pieces) delete piece;
  glyphs = GlyphPieces();
}

// The piece of glyph box `box` of the selected font, or null to draw from the font image.
static const Piece* glyphPiece(int box) {
  if (g_font->flags & SDL_SRCALPHA) return nullptr;
  for (int i = 0; i < FONT_COUNT; i++) {
    if (g_fonts[i] != g_font) continue;
    GlyphPieces& glyphs = s_glyphs[i];
    if (glyphs.font != g_font) {
      freeGlyphPieces(glyphs);
      glyphs.font = g_font;
    }
    if (!glyphs.tried[box]) {
      glyphs.tried[box] = true;
      glyphs.pieces[box] = cutPiece(g_font, boxX(box), boxY(box), GLYPH_BOX, GLYPH_BOX);
    }
    return glyphs.pieces[box];
  }
  return nullptr;
}

void loadFonts() {
  for (int i = 0; i < FONT_COUNT; i++) g_fonts[i] = loadBitmap(FONT_FILES[i]);
  g_font = g_fonts[0];
}

void freeFonts() {
  for (GlyphPieces& glyphs : s_glyphs) freeGlyphPieces(glyphs);
  for (SDL_Surface*& font : g_fonts) {
    if (font) SDL_FreeSurface(font);
    font = nullptr;
  }
  g_font = nullptr;
}

void selectFont(int n) {
  if (n == 2) {
    g_font = g_fonts[1];
  } else if (n == 3) {
    g_font = g_fonts[2];
  } else {
    g_font = g_fonts[0];
  }
}

// Box (c - 32) mod 256 of the font image, 16 boxes a row.
static void drawGlyph(unsigned char c, int x, int y) {
  int box = (c - 32) & 255;
  const Piece* piece = glyphPiece(box);
  if (piece && blitPiece(*piece, x, y, g_screen)) return;
  blitSurface(g_font, boxX(box), boxY(box), GLYPH_BOX, GLYPH_BOX, x, y, g_screen);
}

// Formats into text (cut to fit); false when nothing is to be drawn.
static bool formatText(char (&text)[TEXT_BUFFER], const char* format, va_list args) {
  if (!g_font || !format) return false;
  vsnprintf(text, sizeof text, format, args);
  return true;
}

void drawText(int x, int y, const char* format, ...) {
  char text[TEXT_BUFFER];
  va_list args;
  va_start(args, format);
  bool drawable = formatText(text, format, args);
  va_end(args);
  if (!drawable) return;
  for (int i = 0; text[i]; i++) drawGlyph(text[i], x + GLYPH_ADVANCE * i, y);
}

void drawTextWave(int x, int y, int amplitude, const char* format, ...) {
  char text[TEXT_BUFFER];
  va_list args;
  va_start(args, format);
  bool drawable = formatText(text, format, args);
  va_end(args);
  if (!drawable) return;
  int n = static_cast<int>(strlen(text));
  for (int i = 0; i < n; i++) {
    double phase = g_ticks * static_cast<double>(0.00625f) + i * static_cast<double>(9.28f) / n;
    int waveY = y + static_cast<int>(amplitude * sin(phase));
    drawGlyph(text[i], x + GLYPH_ADVANCE * i, waveY);
  }
}
