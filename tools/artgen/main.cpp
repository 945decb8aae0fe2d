// artgen: paints every sprite sheet, the three fonts and the window icon of
// Brindlemoor from the cell list in data/art, and writes data/cells.txt.
//   artgen ART_DIR PACK_DIR RUNTIME_DIR       the whole art set
//   artgen --contact-sheet OUT.bmp ART_DIR    every cell in use on one picture
//   artgen --ids OUT.h ART_DIR                 the header of named cells
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/artgen/art_list.h"
#include "tools/artgen/glyphs.h"

static bool writeText(const std::string& path, const std::string& text) {
  makeDirsFor(path);
  std::string tmp = path + ".tmp";
  FILE* f = fopen(tmp.c_str(), "w");
  if (!f) return false;
  bool ok = fputs(text.c_str(), f) >= 0;
  ok = fclose(f) == 0 && ok;
  return ok && rename(tmp.c_str(), path.c_str()) == 0;
}

static bool loadSources(const std::string& artDir, ArtList& list) {
  return loadGlyphs(artDir + "/font.txt") && readArtList(artDir + "/cells.art", list);
}

static int generate(const std::string& artDir, const std::string& packDir, const std::string& runtimeDir) {
  ArtList list;
  if (!loadSources(artDir, list)) return 1;
  bool ok = true;
  for (const ArtSheet& sheet : list.sheets)
    ok = writeBmp(packDir + "/" + sheet.file, paintSheet(sheet)) && ok;
  static const char* const fontFiles[3] = {"font.bmp", "font2.bmp", "font3.bmp"};
  for (int i = 0; i < 3; i++)
    ok = writeBmp(packDir + "/data/font/" + fontFiles[i], renderFont(static_cast<FontStyle>(i))) && ok;
  Canvas icon(32, 32);
  paintIcon(icon, PaintArgs());
  ok = writeBmp(runtimeDir + "/icon.bmp", icon) && ok;
  ok = writeText(packDir + "/data/cells.txt", cellsText(list)) && ok;
  if (!ok) printf("artgen: could not write every file\n");
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "--contact-sheet") == 0) {
    ArtList list;
    if (!loadSources(argv[3], list)) return 1;
    return writeBmp(argv[2], contactSheet(list)) ? 0 : 1;
  }
  if (argc == 4 && strcmp(argv[1], "--ids") == 0) {
    ArtList list;
    if (!readArtList(std::string(argv[3]) + "/cells.art", list)) return 1;
    return writeText(argv[2], cellIdsText(list)) ? 0 : 1;
  }
  if (argc == 4) return generate(argv[1], argv[2], argv[3]);
  printf(
      "usage: artgen ART_DIR PACK_DIR RUNTIME_DIR\n"
      "       artgen --contact-sheet OUT.bmp ART_DIR\n"
      "       artgen --ids OUT.h ART_DIR\n");
  return 2;
}
