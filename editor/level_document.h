// A level file as the editor holds it: the name, the 20x15 grid of raw
// bytes, and every line after the grid in its order (keywords, comments and
// a MONSTERS block with its raw records), so that a file opened and saved
// unchanged keeps all it held. The CRYSTALS line is written from the grid.
#pragma once
#include <string>
#include <vector>

#include "level/level.h"

struct DocumentLine {
  std::string text;     // the line without its line end
  std::string records;  // for a MONSTERS line: the raw records on the lines after it
};

struct LevelDocument {
  std::string name = "NEW LEVEL";
  unsigned char grid[GRID_ROWS][GRID_COLS] = {};
  std::vector<DocumentLine> lines;
};

// A new level: a wall border around an empty room.
LevelDocument newLevelDocument();

// Reads a level file. Returns false when it cannot be opened; a file that is
// cut short still gives what it held (empty cells for missing bytes).
bool readLevelDocument(const char* path, LevelDocument* document);

// The file's bytes, with "CRYSTALS n" counted from the grid as its last line.
std::string levelDocumentText(const LevelDocument& document);

// The number of crystal bytes ('0' to '9') on the grid.
int countCrystals(const LevelDocument& document);

// Keyword lines. The value of the first line whose first word is `keyword`
// (the rest of the line after one blank), or "" when there is none.
std::string keywordValue(const LevelDocument& document, const char* keyword);
bool hasKeyword(const LevelDocument& document, const char* keyword);
// Sets the first such line to "KEYWORD value" (a bare "KEYWORD" when value is
// empty and `bare` is set), appending it when missing; `remove` drops every
// such line instead.
void setKeyword(LevelDocument* document, const char* keyword, const std::string& value, bool bare = false);
void removeKeyword(LevelDocument* document, const char* keyword);

// Help lines, in order: a text, or "ICON n" for a HELPICON line.
std::vector<std::string> helpEntries(const LevelDocument& document);
// Replaces every HELP and HELPICON line by `entries`, placed where the first
// one stood (or at the end).
void setHelpEntries(LevelDocument* document, const std::vector<std::string>& entries);

// Teleporter targets: TELEPORT col row targetCol targetRow.
struct TeleportLink {
  int col, row, targetCol, targetRow;
};
std::vector<TeleportLink> teleportLinks(const LevelDocument& document);
// Sets (or with target -1 removes) the target of the teleporter at (col, row).
void setTeleportTarget(LevelDocument* document, int col, int row, int targetCol, int targetRow);

// Decorations: DECO col row cell layer and DECOXY x y cell layer, in pixels.
struct DecorationEntry {
  int x, y, cell, layer;
  size_t line;  // index into lines
};
std::vector<DecorationEntry> decorationEntries(const LevelDocument& document);
void addDecoration(LevelDocument* document, int col, int row, int cell, int layer);
// Removes the decorations whose top-left corner lies on cell (col, row); true when any.
bool removeDecorationsAt(LevelDocument* document, int col, int row);
