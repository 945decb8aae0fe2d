// The manual's legends: for each graphic set, every picture a level can
// show with the name players know it by, drawn with the game's own cells
// and font into OUT_DIR/legend-<set>.png.
#include "tools/doccells/legend.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "objects/object_names.h"
#include "platform/font.h"
#include "platform/video.h"
#include "sprites/cells.h"
#include "tools/png/png_writer.h"

namespace {

constexpr int MARGIN = 8;
constexpr int LINE = 36;        // one line of the game's font
constexpr int STRIP_STEP = 42;  // pictures side by side in the wall and earth strips
constexpr int COLUMNS = 3;      // named pictures a row
constexpr int NAME_GAP = 8;     // between a picture and its name
constexpr int ROW_GAP = 10;

std::string upper(const char* text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return out;
}

int pictureHeight(int cell) { return std::max(g_cells[cell].h, TILE_SIZE); }

// Draws a picture (its resting look, not an animation frame) with its bottom
// edge at `bottom`, as the game stands it on its cell.
void drawPicture(int cell, int x, int bottom) { g_cells[cell].drawCellImage(x, bottom - g_cells[cell].h); }

// A labelled strip of every picture that goes by one name (the walls, the earth).
int drawStrip(const std::vector<LegendPicture>& pictures, const char* name, int y) {
  drawText(MARGIN, y, "%s", upper(name).c_str());
  y += LINE;
  int x = MARGIN, rowHeight = 0;
  for (const LegendPicture& p : pictures) {
    if (strcmp(p.name, name) != 0) continue;
    if (x + TILE_SIZE > LEGEND_WIDTH) x = MARGIN, y += rowHeight + 2, rowHeight = 0;
    rowHeight = std::max(rowHeight, pictureHeight(p.cell));
    drawPicture(p.cell, x, y + pictureHeight(p.cell));
    x += STRIP_STEP;
  }
  return y + rowHeight + ROW_GAP;
}

// The pictures of one name (or, with `name` null, of every name without a
// section of its own), three a row, each labelled with its name or kind.
int drawNamed(const std::vector<LegendPicture>& pictures, const char* name, int y) {
  static const char* const SECTIONS[] = {"wall", "earth", "crystal", "monster", "you"};
  std::vector<const LegendPicture*> named;
  for (const LegendPicture& p : pictures) {
    bool inSection = false;
    for (const char* section : SECTIONS) inSection = inSection || strcmp(p.name, section) == 0;
    if (name ? strcmp(p.name, name) == 0 : !inSection) named.push_back(&p);
  }
  if (name) {
    drawText(MARGIN, y, "%s", upper(name).c_str());
    y += LINE;
  }
  int columnWidth = (LEGEND_WIDTH - MARGIN) / COLUMNS;
  for (size_t i = 0; i < named.size(); i += COLUMNS) {
    int rowHeight = 0;
    for (size_t k = i; k < named.size() && k < i + COLUMNS; k++)
      rowHeight = std::max(rowHeight, pictureHeight(named[k]->cell));
    for (size_t k = i; k < named.size() && k < i + COLUMNS; k++) {
      const LegendPicture& p = *named[k];
      int x = MARGIN + static_cast<int>(k - i) * columnWidth;
      drawPicture(p.cell, x, y + rowHeight);
      drawText(x + TILE_SIZE + NAME_GAP, y + rowHeight - LINE + 2, "%s",
               upper(*p.kind ? p.kind : p.name).c_str());
    }
    y += rowHeight + ROW_GAP;
  }
  return y;
}

RgbaImage screenImage(int height) {
  RgbaImage image;
  image.width = LEGEND_WIDTH;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(LEGEND_WIDTH) * height * 4);
  SDL_LockSurface(g_screen);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < LEGEND_WIDTH; x++) {
      const Uint8* p = static_cast<const Uint8*>(g_screen->pixels) + y * g_screen->pitch + x * 4;
      Uint32 v;
      memcpy(&v, p, 4);
      uint8_t* out = &image.pixels[(static_cast<size_t>(y) * LEGEND_WIDTH + x) * 4];
      SDL_GetRGB(v, g_screen->format, &out[0], &out[1], &out[2]);
      out[3] = 255;
    }
  }
  SDL_UnlockSurface(g_screen);
  return image;
}

bool drawLegend(int set, const std::string& outDir) {
  SDL_FillRect(g_screen, nullptr, SDL_MapRGB(g_screen->format, 0, 0, 0));  // the game's floor
  std::vector<LegendPicture> pictures = legendPictures(set);
  selectFont(2);
  drawText(MARGIN, MARGIN, "GRAPHIC %d: %s", set, upper(graphicSetName(set)).c_str());
  selectFont(1);
  int y = MARGIN + LINE + ROW_GAP;
  y = drawStrip(pictures, "wall", y);
  y = drawStrip(pictures, "earth", y);
  y = drawNamed(pictures, nullptr, y);
  y = drawNamed(pictures, "crystal", y);
  y = drawNamed(pictures, "monster", y);
  y = drawStrip(pictures, "you", y);
  std::string path = outDir + "/legend-" + graphicSetName(set) + ".png";
  return writePng(path, screenImage(std::min(y, LEGEND_MAX_HEIGHT)));
}

}  // namespace

bool drawLegends(const std::string& outDir) {
  bool ok = true;
  loadFonts();
  for (int set = 0; set < GRAPHIC_SETS && ok; set++) ok = drawLegend(set, outDir);
  freeFonts();
  return ok;
}
