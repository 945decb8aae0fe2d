// The pixel font of the art generator: glyphs read from data/art/font.txt,
// the three font images, and text painted onto pictures.
#pragma once
#include <string>

#include "tools/artgen/canvas.h"

constexpr int GLYPH_COLS = 8;
constexpr int GLYPH_ROWS = 11;

struct Glyph {
  bool defined = false;
  bool ink[GLYPH_ROWS][GLYPH_COLS] = {};
};

// Reads the glyph source; false (after a message) when it is unusable.
bool loadGlyphs(const std::string& path);
const Glyph& glyphFor(unsigned char c);

// The three font images: 512x512, 32x32 boxes from the space character.
enum FontStyle { FONT_NORMAL = 0, FONT_HIGHLIGHT = 1, FONT_NUMBERS = 2 };
Canvas renderFont(FontStyle style);

// Paints text with each font pixel as a scale x scale block, top colour
// fading to bottom colour, with a dark outline and shadow. Returns the width.
int paintText(Canvas& c, int x, int y, const std::string& text, int scale, Color top, Color bottom,
              Color edge);
int textWidth(const std::string& text, int scale);
