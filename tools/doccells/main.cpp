// Makes the pictures of the player's manual from the game's own sprite
// sheets: one small BMP per cell (DOC_DIR/img/cellN.bmp), on the manual's
// page colour, and the legend of every graphic set (DOC_DIR/legend-<set>.png).
// Usage: doccells DATA_DIR DOC_DIR   (DATA_DIR holds data/cells.txt and the fonts)
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "level/grid_chars.h"
#include "platform/bitmap.h"
#include "platform/video.h"
#include "sprites/cell_ids.h"
#include "sprites/cells.h"
#include "tools/doccells/legend.h"

// The manual's background (#f6f3ea), so the sprites' transparent parts blend in.
static const Uint8 PAGE_RED = 0xf6, PAGE_GREEN = 0xf3, PAGE_BLUE = 0xea;

// The manual's pictures: the objects by the level characters its table
// shows, then the player in both figures, the dead player and a monster.
static const char OBJECT_CHARACTERS[] = "01*N-VaJBECOT@#%P&+XZ";
static const int FIGURE_CELLS[] = {CELL_MAN_RIGHT, CELL_WOMAN_RIGHT, CELL_DEAD_PLAYER, CELL_MONSTER_1_RIGHT};

static bool saveCell(int id, const std::string& outDir) {
  const Cell& cell = g_cells[id];
  if (cell.sheet <= 0 || cell.w <= 0 || cell.h <= 0 || !g_bitmaps[cell.sheet].surface) {
    printf("doccells: cell %d has no picture\n", id);
    return false;
  }
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, cell.w, cell.h, 24, 0xff0000, 0x00ff00, 0x0000ff,
                                              0);
  if (!picture) return false;
  SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, PAGE_RED, PAGE_GREEN, PAGE_BLUE));
  blitSurface(g_bitmaps[cell.sheet].surface, cell.x, cell.y, cell.w, cell.h, 0, 0, picture);
  std::string path = outDir + "/cell" + std::to_string(id) + ".bmp";
  bool saved = SDL_SaveBMP(picture, path.c_str()) == 0;
  if (!saved) printf("doccells: cannot write %s\n", path.c_str());
  SDL_FreeSurface(picture);
  return saved;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    printf("usage: doccells DATA_DIR DOC_DIR\n");
    return 2;
  }
  std::string docDir = argv[2];
  std::string outDir = docDir + "/img";
  if (chdir(argv[1]) != 0) {
    printf("doccells: no folder %s\n", argv[1]);
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
      !(g_screen = SDL_SetVideoMode(LEGEND_WIDTH, LEGEND_MAX_HEIGHT, 32, SDL_SWSURFACE))) {
    printf("doccells: no video: %s\n", SDL_GetError());
    return 1;
  }
  int failures = loadCells("data/cells.txt") == 0 ? 0 : 1;
  for (const char* c = OBJECT_CHARACTERS; *c && failures == 0; c++)
    if (!saveCell(gridCharType(static_cast<unsigned char>(*c)), outDir)) failures++;
  for (int id : FIGURE_CELLS)
    if (failures == 0 && !saveCell(id, outDir)) failures++;
  if (failures == 0 && !drawLegends(docDir)) failures++;
  freeCells();
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}
