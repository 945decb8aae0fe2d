// Glyph source reading, font image rendering and text on pictures.
#include "tools/artgen/glyphs.h"

#include <cstdio>
#include <cstring>

// Holds the glyphs by character code; only the codes from 32 to 126 can be filled by loadGlyphs,
// and a slot stays undefined with no ink until a header names it.
static Glyph s_glyphs[128];

// Maps a glyph header's name to its code: "space" gives 32, a single printable non-blank character
// gives itself (for example "A" gives 65), and anything else, such as "AB", gives -1.
static int glyphCode(const char* name) {
  if (strcmp(name, "space") == 0) return ' ';
  if (strlen(name) == 1 && name[0] > 32 && name[0] < 127) return name[0];
  return -1;
}

bool loadGlyphs(const std::string& path) {
  FILE* f = fopen(path.c_str(), "r");
  if (!f) {
    printf("artgen: cannot read %s\n", path.c_str());
    return false;
  }
  char line[128];
  int code = -1, row = 0, lineNo = 0;
  bool ok = true;
  while (fgets(line, sizeof line, f)) {
    lineNo++;
    char name[32];
    if (line[0] == '#' && line[1] == ' ') continue;  // a comment; glyph rows have no blanks
    // A header starts a new glyph at row 0; an unknown name leaves code at -1, so its rows are
    // skipped until the next valid header.
    if (sscanf(line, "glyph %31s", name) == 1) {
      code = glyphCode(name);
      row = 0;
      if (code < 0) {
        printf("artgen: %s:%d: unknown glyph name %s\n", path.c_str(), lineNo, name);
        ok = false;
        continue;
      }
      s_glyphs[code].defined = true;
      continue;
    }
    if (code < 0 || (line[0] != '#' && line[0] != '.')) continue;
    if (row >= GLYPH_ROWS) {
      printf("artgen: %s:%d: glyph has more than %d rows\n", path.c_str(), lineNo, GLYPH_ROWS);
      ok = false;
      continue;
    }
    // A row ends at the first character that is neither '#' nor '.', so a short row leaves its
    // remaining columns as they were.
    for (int col = 0; col < GLYPH_COLS && (line[col] == '#' || line[col] == '.'); col++)
      s_glyphs[code].ink[row][col] = line[col] == '#';
    row++;
  }
  fclose(f);
  // Every printable character must have a glyph; each missing one is reported, so one run lists
  // all the gaps.
  for (int ch = 32; ch < 127; ch++) {
    if (!s_glyphs[ch].defined) {
      printf("artgen: %s: no glyph for '%c'\n", path.c_str(), ch);
      ok = false;
    }
  }
  return ok;
}

// Codes from 128 up get an empty glyph, which paints nothing but still takes its full advance.
const Glyph& glyphFor(unsigned char c) {
  static const Glyph missing;
  return c < 128 ? s_glyphs[c] : missing;
}

// Every character is 8 font pixels wide whatever its ink, so for example "Hi" at scale 2 measures
// 2 * 8 * 2 = 32.
int textWidth(const std::string& text, int scale) { return static_cast<int>(text.size()) * 8 * scale; }

// One glyph, ink in a colour ramp, into a transparent canvas at (x, y).
static void paintGlyphInk(Canvas& c, int x, int y, const Glyph& g, int scale, Color top, Color bottom) {
  for (int row = 0; row < GLYPH_ROWS; row++) {
    for (int col = 0; col < GLYPH_COLS; col++) {
      if (!g.ink[row][col]) continue;
      for (int sy = 0; sy < scale; sy++) {
        for (int sx = 0; sx < scale; sx++) {
          int py = row * scale + sy;
          // Rows 9 and 10 lie below the ramp and clamp to the bottom colour; at scale 2, py 18
          // gives t = 1.
          double t = static_cast<double>(py) / (9 * scale);  // the ramp spans the capitals
          Color col2 = mix(top, bottom, t > 1 ? 1 : t);
          // A lighter first pixel row on each stroke gives a little bevel.
          bool topEdge = sy == 0 && (row == 0 || !g.ink[row - 1][col]);
          c.set(x + col * scale + sx, y + py, topEdge ? shade(col2, 1.35) : col2);
        }
      }
    }
  }
}

static void paintTextLayer(Canvas& layer, int x, int y, const std::string& text, int scale, Color top,
                           Color bottom, int advance) {
  for (size_t i = 0; i < text.size(); i++) {
    paintGlyphInk(layer, x + static_cast<int>(i) * advance, y, glyphFor(text[i]), scale, top, bottom);
  }
}

// With scale 1 the margin is 4, so the layer is textWidth + 8 wide and 11 + 8 = 19 high. The
// shadow is the same text in the edge colour moved down and right by one font pixel. It is pasted
// first so the outlined lettering covers it. The width returned leaves out the margin, so callers
// can place the next text right after.
int paintText(Canvas& c, int x, int y, const std::string& text, int scale, Color top, Color bottom,
              Color edge) {
  // Painted in a small canvas of its own with a margin for outline and shadow.
  int margin = 2 * scale + 2;
  int w = textWidth(text, scale) + 2 * margin, h = GLYPH_ROWS * scale + 2 * margin;
  Canvas layer(w, h);
  paintTextLayer(layer, margin, margin, text, scale, top, bottom, 8 * scale);
  Canvas shadow(w, h);
  paintTextLayer(shadow, margin + scale, margin + scale, text, scale, edge, edge, 8 * scale);
  outline(layer, edge);
  c.paste(shadow, x - margin, y - margin);
  c.paste(layer, x - margin, y - margin);
  return textWidth(text, scale);
}

// The style must be 0, 1 or 2, since it indexes the colour tables. Box n = code - 32 sits at
// column n % 16 and row n / 16. For example 'A' (65) is box 33, which puts it at (32, 64). The 95
// characters fill six rows of the 512x512 image. Each glyph is drawn at scale 2, and its shadow is
// set two pixels lower and further right.
Canvas renderFont(FontStyle style) {
  static const Color tops[3] = {{250, 248, 240}, {255, 236, 120}, {190, 255, 240}};
  static const Color bottoms[3] = {{176, 184, 204}, {236, 132, 36}, {64, 190, 200}};
  static const Color edges[3] = {{22, 20, 34}, {60, 24, 8}, {8, 34, 44}};
  Canvas font(512, 512);
  for (int code = 32; code < 127; code++) {
    int box = code - 32;
    Canvas cell(32, 32);
    Canvas shadow(32, 32);
    paintGlyphInk(cell, 1, 4, glyphFor(code), 2, tops[style], bottoms[style]);
    paintGlyphInk(shadow, 3, 6, glyphFor(code), 2, edges[style], edges[style]);
    outline(cell, edges[style]);
    font.paste(shadow, (box % 16) * 32, (box / 16) * 32);
    font.paste(cell, (box % 16) * 32, (box / 16) * 32);
  }
  return font;
}
