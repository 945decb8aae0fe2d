// Reading data/art/cells.art, painting the sheets and writing the cell table.
#include "tools/artgen/art_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "tools/artgen/glyphs.h"

namespace {

bool fail(const std::string& path, int line, const std::string& why) {
  printf("artgen: %s:%d: %s\n", path.c_str(), line, why.c_str());
  return false;
}

// Splits "words | description".
void splitLine(const std::string& line, std::vector<std::string>& words, std::string& description) {
  // Everything after the first bar is the description, including the newline that fgets leaves on
  // the line; only the part before it is split into whitespace-separated words.
  size_t bar = line.find('|');
  std::string head = line.substr(0, bar);
  description = bar == std::string::npos ? "" : line.substr(bar + 1);
  std::istringstream in(head);
  std::string w;
  while (in >> w) words.push_back(w);
}

bool isConstantName(const std::string& name) {
  // The first character must be an upper-case letter and the rest upper case, digits or
  // underscores, so "WALL_2" passes while "_WALL", "2WALL" and "Wall" fail.
  if (name.empty() || !isupper(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!isupper(static_cast<unsigned char>(c)) && !isdigit(static_cast<unsigned char>(c)) && c != '_')
      return false;
  return true;
}

bool addName(ArtList& list, const std::string& name, int id, const std::string& path, int lineNo) {
  if (!isConstantName(name)) return fail(path, lineNo, "a cell name is upper case, digits and _: " + name);
  // Only the name is checked for duplicates; two names for the same id are accepted.
  for (const CellName& known : list.names)
    if (known.name == name) return fail(path, lineNo, "the cell name " + name + " is given twice");
  list.names.push_back({name, id});
  return true;
}

// Takes a trailing "= NAME" off the words of a cell or image line.
bool takeName(std::vector<std::string>& words, int id, ArtList& list, const std::string& path, int lineNo) {
  // For "cell 12 brick red = WALL_A" the last two words are "=" and "WALL_A"; they are cut off
  // before the painter arguments are taken, and the name is recorded against id 12.
  if (words.size() < 2 || words[words.size() - 2] != "=") return true;
  std::string name = words.back();
  words.resize(words.size() - 2);
  return addName(list, name, id, path, lineNo);
}

bool readCellLine(const std::vector<std::string>& words, const std::string& description, ArtSheet& sheet,
                  const std::string& path, int lineNo) {
  ArtCell cell;
  // Lines passed here have at least three words, because the cell branch requires them and the
  // image branch always builds them.
  cell.id = atoi(words[1].c_str());
  if (words.size() < 3 || cell.id < 0 || cell.id > 499) return fail(path, lineNo, "bad cell line");
  // Ids must rise strictly within a sheet, because a cell's place on the sheet is its index in
  // this vector.
  if (!sheet.cells.empty() && cell.id <= sheet.cells.back().id)
    return fail(path, lineNo, "cells of a sheet must rise");
  cell.painter = words[2];
  if (!findPainter(cell.painter)) return fail(path, lineNo, "unknown painter " + cell.painter);
  cell.args.words.assign(words.begin() + 3, words.end());
  cell.description = description;
  // Gaps in a run become blank spare cells.
  while (!sheet.cells.empty() && sheet.cells.back().id + 1 < cell.id) {
    ArtCell spare{sheet.cells.back().id + 1, "blank", {}, "spare"};
    sheet.cells.push_back(spare);
  }
  sheet.cells.push_back(cell);
  return true;
}

}  // namespace

bool readArtList(const std::string& path, ArtList& list) {
  FILE* f = fopen(path.c_str(), "r");
  if (!f) return fail(path, 0, "cannot be read");
  char buffer[512];
  int lineNo = 0;
  // Errors do not stop the read: `ok` collects them so that every broken line is reported in one
  // pass.
  bool ok = true;
  // Points into list.sheets and becomes stale after any later push_back, which is why an image
  // line resets it and only a new sheet line sets it again.
  ArtSheet* sheet = nullptr;
  while (fgets(buffer, sizeof buffer, f)) {
    lineNo++;
    std::vector<std::string> words;
    std::string description;
    splitLine(buffer, words, description);
    // Blank lines and lines whose first word starts with '#' are skipped; a '#' later on a line
    // does not start a comment.
    if (words.empty() || words[0][0] == '#') continue;
    const std::string key = words[0];
    if (key == "cell" || key == "image") {
      int id = words.size() > 1 ? atoi(words[1].c_str()) : -1;
      // The name is taken off before the branches below, so their word counts never include the "=
      // NAME" part.
      ok = takeName(words, id, list, path, lineNo) && ok;
    }
    // "sheet FILE CELLW CELLH COLUMNS"; columns is at least 1, so the divisions in sheetSize and
    // paintSheet never divide by zero.
    if (key == "sheet" && words.size() == 5) {
      list.sheets.push_back({words[1],
                             atoi(words[2].c_str()),
                             atoi(words[3].c_str()),
                             std::max(1, atoi(words[4].c_str())),
                             0,
                             0,
                             {}});
      sheet = &list.sheets.back();
    } else if (key == "image" && words.size() >= 6) {
      // "image ID FILE W H PAINTER ARGS..." becomes a sheet with cell size 0 0 and one cell,
      // rebuilt as "cell ID PAINTER ARGS..." so it goes through the same checks as any cell.
      ArtSheet image{words[2], 0, 0, 1, atoi(words[3].c_str()), atoi(words[4].c_str()), {}};
      std::vector<std::string> cellWords = {"cell", words[1]};
      cellWords.insert(cellWords.end(), words.begin() + 5, words.end());
      ok = readCellLine(cellWords, description, image, path, lineNo) && ok;
      list.sheets.push_back(image);
      sheet = nullptr;
    } else if (key == "cell" && words.size() >= 3) {
      if (!sheet) {
        ok = fail(path, lineNo, "cell line outside a sheet");
        continue;
      }
      ok = readCellLine(words, description, *sheet, path, lineNo) && ok;
    } else if (key == "name" && words.size() == 3) {
      ok = addName(list, words[2], atoi(words[1].c_str()), path, lineNo) && ok;
    } else if (key == "anim" && words.size() == 4) {
      list.animationLines.push_back("ANIMATION " + words[1] + " " + words[2] + " " + words[3]);
    } else if (key == "animlist" && words.size() >= 4) {
      // "animlist 40 120 41 42" becomes "ANIM 40 2 120" followed by the lines "41" and "42", with
      // the frame count taken from the number of trailing words.
      std::string text = "ANIM " + words[1] + " " + std::to_string(words.size() - 3) + " " + words[2];
      for (size_t i = 3; i < words.size(); i++) text += "\n" + words[i];
      list.animationLines.push_back(text);
    } else {
      // A known key with the wrong number of words also ends up here.
      ok = fail(path, lineNo, "cannot read this line");
    }
  }
  fclose(f);
  return ok;
}

static void sheetSize(const ArtSheet& sheet, int& w, int& h) {
  // A whole-sheet picture has cell width 0 and takes its size from imageW and imageH.
  if (sheet.cellW == 0) {
    w = sheet.imageW;
    h = sheet.imageH;
    return;
  }
  int n = static_cast<int>(sheet.cells.size());
  // Ten 32×32 cells with 4 columns give a sheet 128 wide and 3 rows (96) high; three cells with 8
  // columns give 96 by 32, so a short sheet is only as wide as its cells.
  int cols = std::min(sheet.columns, n);
  w = cols * sheet.cellW;
  h = ((n + sheet.columns - 1) / sheet.columns) * sheet.cellH;
}

static Canvas paintCell(const ArtSheet& sheet, const ArtCell& cell) {
  Canvas picture(sheet.cellW ? sheet.cellW : sheet.imageW, sheet.cellH ? sheet.cellH : sheet.imageH);
  // The painter is not checked again here; readCellLine already rejected names findPainter did not
  // know.
  findPainter(cell.painter)(picture, cell.args);
  return picture;
}

Canvas paintSheet(const ArtSheet& sheet) {
  int w, h;
  sheetSize(sheet, w, h);
  Canvas image(w, h);
  for (size_t k = 0; k < sheet.cells.size(); k++) {
    Canvas picture = paintCell(sheet, sheet.cells[k]);
    // Cells go row by row; for a whole-sheet picture cellW and cellH are 0, so it lands at 0,0.
    int col = static_cast<int>(k) % sheet.columns, row = static_cast<int>(k) / sheet.columns;
    image.paste(picture, col * sheet.cellW, row * sheet.cellH);
  }
  return image;
}

std::string cellsText(const ArtList& list) {
  std::string text =
      "# The cell table of Brindlemoor, written by the art generator from data/art/cells.art.\n"
      "# first-cell sheet-file cell-width cell-height count; ANIMATION cell frames ms;\n"
      "# ANIM cell frames ms followed by one cell a line.\n";
  for (const ArtSheet& sheet : list.sheets) {
    char line[160];
    // Columns: first id, file, cell width, cell height, cell count; a whole-sheet picture writes 0
    // as its count.
    snprintf(line, sizeof line, "%d %s %d %d %d\n", sheet.cells.front().id, sheet.file.c_str(), sheet.cellW,
             sheet.cellH, sheet.cellW ? static_cast<int>(sheet.cells.size()) : 0);
    text += line;
  }
  // Animation lines follow all sheet lines in the order they were read, and "END" closes the
  // table.
  for (const std::string& anim : list.animationLines) text += anim + "\n";
  return text + "END\n";
}

std::string cellIdsText(const ArtList& list) {
  std::string text =
      "// The named cells, written by the art generator from data/art/cells.art.\n"
      "// A cell number is also the type code of the grid object it draws.\n"
      "#pragma once\n\n";
  for (const CellName& cell : list.names)
    text += "constexpr int CELL_" + cell.name + " = " + std::to_string(cell.id) + ";\n";
  return text;
}

Canvas contactSheet(const ArtList& list) {
  const int box = 104, perRow = 16;
  int count = 0;
  for (const ArtSheet& sheet : list.sheets)
    for (const ArtCell& cell : sheet.cells) count += cell.painter != "blank";
  // Each cell gets a 104-pixel box, 16 to a row, and the row count is rounded up; blank cells take
  // no box.
  Canvas out(box * perRow, box * ((count + perRow - 1) / perRow), rgb(40, 44, 52));
  int k = 0;
  for (const ArtSheet& sheet : list.sheets) {
    for (const ArtCell& cell : sheet.cells) {
      if (cell.painter == "blank") continue;
      Canvas picture = paintCell(sheet, cell);
      int bx = (k % perRow) * box, by = (k / perRow) * box;
      // The picture is shrunk by a whole-number step until it fits 96×84: a 192×64 picture gets
      // scale max(2, 1) = 2 and is shown at 96×32.
      int scale = std::max((picture.w + 95) / 96, (picture.h + 83) / 84);
      // A checkerboard of 8-pixel squares behind the picture makes its transparent parts visible.
      for (int y = 0; y < 86; y++)
        for (int x = 0; x < 98; x++)
          out.set(bx + 3 + x, by + 3 + y, ((x / 8 + y / 8) % 2) ? rgb(70, 74, 84) : rgb(86, 90, 100));
      for (int y = 0; y < picture.h / scale; y++)
        for (int x = 0; x < picture.w / scale; x++)
          if (picture.opaque(x * scale, y * scale))
            out.set(bx + 4 + x, by + 4 + y, picture.get(x * scale, y * scale));
      // The cell number is written beneath the picture, in the bottom part of the box.
      paintText(out, bx + 4, by + 89, std::to_string(cell.id), 1, rgb(255, 255, 255), rgb(200, 200, 200),
                rgb(0, 0, 0));
      k++;
    }
  }
  return out;
}
