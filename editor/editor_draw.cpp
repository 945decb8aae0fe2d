// Drawing the editor: the level as the game draws it, with the teleporter
// links, the cells the checker faults, the cursor and a status bar; the
// palette, the settings fields and the keep-the-play question as panels.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "editor/editor_state.h"
#include "level/grid_chars.h"
#include "level/level.h"
#include "objects/object_names.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/video.h"
#include "shell/game_state.h"
#include "sprites/cells.h"

namespace {

constexpr int GLYPH_ADVANCE = 16;
constexpr int LINE_HEIGHT = 36;
constexpr int BAR_TOP = SCREEN_HEIGHT - LINE_HEIGHT;
// The number of characters that fit the bar, leaving two tiles free at the right for the brush
// picture.
constexpr int BAR_CHARACTERS = (SCREEN_WIDTH - 2 * TILE_SIZE) / GLYPH_ADVANCE;
constexpr int PALETTE_ROWS = GRID_ROWS - 1;  // the last row tells what is picked
constexpr int FRAME_WIDTH = 2;
constexpr int LINK_DOT = 4;
constexpr int LINK_DOT_STEP = 6;

struct Rgb {
  Uint8 r, g, b;
};
constexpr Rgb PANEL_COLOUR = {16, 18, 34};
constexpr Rgb CURSOR_COLOUR = {255, 220, 90};
constexpr Rgb FAULT_COLOUR = {240, 40, 40};
constexpr Rgb LINK_COLOUR = {120, 220, 255};
constexpr Rgb EMPTY_COLOUR = {70, 70, 90};

// The colour is mapped to the screen's pixel format on each call.
Uint32 mapped(Rgb c) { return SDL_MapRGB(g_screen->format, c.r, c.g, c.b); }

// SDL_Rect holds 16-bit fields, so the coordinates are narrowed.
void fill(int x, int y, int w, int h, Rgb colour) {
  SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                static_cast<Uint16>(h)};
  SDL_FillRect(g_screen, &r, mapped(colour));
}

// Four FRAME_WIDTH strips drawn inside the rectangle's edges; w and h include the frame.
void frame(int x, int y, int w, int h, Rgb colour) {
  fill(x, y, w, FRAME_WIDTH, colour);
  fill(x, y + h - FRAME_WIDTH, w, FRAME_WIDTH, colour);
  fill(x, y, FRAME_WIDTH, h, colour);
  fill(x + w - FRAME_WIDTH, y, FRAME_WIDTH, h, colour);
}

void cellFrame(int col, int row, Rgb colour) {
  frame(col * TILE_SIZE, row * TILE_SIZE, TILE_SIZE, TILE_SIZE, colour);
}

bool onGrid(int col, int row) { return col >= 0 && col < GRID_COLS && row >= 0 && row < GRID_ROWS; }

// A dotted line between two cell centres. A target off the grid (the
// checker names it) has no line: a far one would take millions of dots.
void link(int fromCol, int fromRow, int toCol, int toRow) {
  if (!onGrid(fromCol, fromRow) || !onGrid(toCol, toRow)) return;
  int x0 = fromCol * TILE_SIZE + TILE_SIZE / 2, y0 = fromRow * TILE_SIZE + TILE_SIZE / 2;
  int x1 = toCol * TILE_SIZE + TILE_SIZE / 2, y1 = toRow * TILE_SIZE + TILE_SIZE / 2;
  // Dots every LINK_DOT_STEP pixels along the longer axis. A 96-pixel run gives 96 / 6 = 16 steps
  // and 17 dots, both ends included; a link to its own cell draws one dot.
  int steps = std::max(abs(x1 - x0), abs(y1 - y0)) / LINK_DOT_STEP;
  for (int i = 0; i <= steps; i++) {
    int x = steps ? x0 + (x1 - x0) * i / steps : x0;
    int y = steps ? y0 + (y1 - y0) * i / steps : y0;
    fill(x - LINK_DOT / 2, y - LINK_DOT / 2, LINK_DOT, LINK_DOT, LINK_COLOUR);
  }
  // A half-tile square marks the target end.
  frame(x1 - TILE_SIZE / 4, y1 - TILE_SIZE / 4, TILE_SIZE / 2, TILE_SIZE / 2, LINK_COLOUR);
}

void drawClipped(int x, int y, const std::string& text, size_t characters) {
  // The text is cut to a character count and passed through "%s", so any % in it is printed as it
  // is.
  drawText(x, y, "%s", text.substr(0, characters).c_str());
}

// The picture of a palette entry; an empty cell is a dim square.
void drawEntry(int cell, unsigned char byte, int x, int y) {
  // The empty cell is a dim square inset 8 pixels on each side.
  if (gridCharRole(byte) == GRID_EMPTY) {
    frame(x + 8, y + 8, TILE_SIZE - 16, TILE_SIZE - 16, EMPTY_COLOUR);
    return;
  }
  drawCell(cell, x, y, 0);
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

// A grid byte as players know it: its name, after its character for an object.
std::string describeByte(unsigned char b) {
  std::string name = upper(gridByteName(b));
  // An object shows its character in quotes before its name; every other byte shows its name
  // alone.
  return gridCharRole(b) == GRID_OBJECT ? std::string("'") + static_cast<char>(b) + "' " + name : name;
}

std::string describeBrush() {
  if (g_editor.tool == TOOL_DECORATE)
    return "DECO " + std::to_string(g_editor.decorationCell) +
           (g_editor.decorationLayer ? " FRONT" : " BEHIND");
  if (g_editor.tool == TOOL_TELEPORT) return "TELEPORT TARGETS";
  return describeByte(g_editor.brush);
}

// The cell under the mouse, or the cursor's when the mouse is off the grid,
// with what stands on it.
std::string describeHoveredCell() {
  // The mouse counts as on the grid only above the bar. Otherwise the keyboard cursor's cell is
  // described.
  bool mouseOnGrid = g_mouseY < BAR_TOP && g_mouseX >= 0 && g_mouseX < SCREEN_WIDTH && g_mouseY >= 0;
  int col = mouseOnGrid ? g_mouseX / TILE_SIZE : g_editor.cursorCol;
  int row = mouseOnGrid ? g_mouseY / TILE_SIZE : g_editor.cursorRow;
  unsigned char byte = static_cast<unsigned char>(g_editor.document.grid[row][col]);
  return "(" + std::to_string(col) + "," + std::to_string(row) + ") " + upper(gridByteName(byte));
}

void drawStatusBar() {
  fill(0, BAR_TOP, SCREEN_WIDTH, LINE_HEIGHT, PANEL_COLOUR);
  std::string text = g_editor.status;
  // A status message comes first. Without one, the bar shows the fault count with the first fault.
  // With no faults it shows the hovered cell and the key help.
  if (text.empty() && !g_editor.faults.empty()) {
    text = std::to_string(g_editor.faults.size()) + "! " + g_editor.faults[0].message;
  } else if (text.empty()) {
    text = describeHoveredCell() + "  TAB PALETTE F2 SETTINGS F5 PLAY";
  }
  drawClipped(4, BAR_TOP + 2, text, BAR_CHARACTERS);
  // With the paint tool, the brush picture sits at the bottom right, starting 4 pixels above the
  // bar.
  if (g_editor.tool == TOOL_PAINT)
    drawEntry(gridCharType(g_editor.brush), g_editor.brush, SCREEN_WIDTH - TILE_SIZE, BAR_TOP - 4);
}

void drawLevelView() {
  // The level, links, fault frames, picked teleporter, cursor and bar are drawn in this order, so
  // each later one lies on top.
  if (g_currentLevel) g_currentLevel->draw();
  for (const TeleportLink& l : teleportLinks(g_editor.document)) link(l.col, l.row, l.targetCol, l.targetRow);
  for (const LevelFault& f : g_editor.faults)
    if (f.col >= 0 && f.row >= 0) cellFrame(f.col, f.row, FAULT_COLOUR);
  if (g_editor.teleportCol >= 0) cellFrame(g_editor.teleportCol, g_editor.teleportRow, LINK_COLOUR);
  cellFrame(g_editor.cursorCol, g_editor.cursorRow, CURSOR_COLOUR);
  drawStatusBar();
}

void drawPalette() {
  fill(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, PANEL_COLOUR);
  int columns = paletteColumns();
  int perPage = columns * PALETTE_ROWS;
  // The page is found from the picked index. With 100 entries a page, index 250 shows entries 200
  // to 299.
  int first = g_editor.paletteIndex / perPage * perPage;
  bool decorations = g_editor.tool == TOOL_DECORATE;
  int size = decorations ? MAX_CELLS : static_cast<int>(g_editor.palette.size());
  for (int i = first; i < size && i < first + perPage; i++) {
    int x = (i - first) % columns * TILE_SIZE, y = (i - first) / columns * TILE_SIZE;
    if (decorations)
      drawCell(i, x, y, 0);
    else
      drawEntry(g_editor.palette[i].cell, g_editor.palette[i].byte, x, y);
    if (i == g_editor.paletteIndex) frame(x, y, TILE_SIZE, TILE_SIZE, CURSOR_COLOUR);
  }
  std::string picked;
  if (decorations) {
    picked = "PICTURE " + std::to_string(g_editor.paletteIndex);
  } else if (g_editor.paletteIndex < size) {
    // describeBrush reads g_editor.brush, so the highlighted entry is put there for the call and
    // the real brush is then restored.
    unsigned char saved = g_editor.brush;
    g_editor.brush = g_editor.palette[g_editor.paletteIndex].byte;
    picked = describeBrush();
    g_editor.brush = saved;
  }
  drawClipped(4, BAR_TOP + 2, picked + "  ENTER PICKS, TAB CLOSES", BAR_CHARACTERS);
}

void drawSettings() {
  fill(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, PANEL_COLOUR);
  selectFont(2);
  drawText(4, 4, "LEVEL SETTINGS");
  selectFont(1);
  int fields = fieldCount();
  // The list scrolls so that the picked field is never more than PALETTE_ROWS - 3 lines below the
  // first one drawn.
  int firstShown = std::max(0, g_editor.field - (PALETTE_ROWS - 3));
  int y = LINE_HEIGHT + 8;
  // Drawing stops at the last field or one line above the bar.
  for (int field = firstShown; field < fields && y < BAR_TOP - LINE_HEIGHT; field++, y += LINE_HEIGHT) {
    bool typing = field == g_editor.field && g_editor.typing;
    // While typing, the field shows the typed text with an underscore after it.
    std::string value = typing ? g_editor.typed + "_" : fieldValue(field);
    if (field == g_editor.field) drawText(4, y, "&");
    drawClipped(24, y, fieldLabel(field) + ": " + value, BAR_CHARACTERS);
  }
  drawClipped(4, BAR_TOP + 2, "ENTER EDITS, ESC CLOSES; 'ICON N' FOR A PICTURE", BAR_CHARACTERS);
}

// A yes-or-no question about the solution file, over the level.
void drawSolutionQuestion(const char* question) {
  // The question box is drawn over the level view, framed in the cursor colour.
  drawLevelView();
  int top = SCREEN_HEIGHT / 2 - LINE_HEIGHT * 2;
  fill(TILE_SIZE, top, SCREEN_WIDTH - 2 * TILE_SIZE, LINE_HEIGHT * 4, PANEL_COLOUR);
  frame(TILE_SIZE, top, SCREEN_WIDTH - 2 * TILE_SIZE, LINE_HEIGHT * 4, CURSOR_COLOUR);
  selectFont(2);
  drawText(TILE_SIZE + 12, top + 12, "%s", question);
  selectFont(1);
  // The solution path goes under the question, clipped two characters shorter to fit the inset
  // box.
  drawClipped(TILE_SIZE + 12, top + 12 + LINE_HEIGHT * 2, g_editor.solutionPath, BAR_CHARACTERS - 2);
}

}  // namespace

// The palette is as wide as the grid. Drawing and the palette's input handling both use this, so
// clicks land on the entries drawn.
int paletteColumns() { return GRID_COLS; }

void drawEditor() {
  switch (g_editor.panel) {
    case PANEL_NONE: drawLevelView(); break;
    case PANEL_PALETTE: drawPalette(); break;
    case PANEL_SETTINGS: drawSettings(); break;
    case PANEL_KEEP_PLAY: drawSolutionQuestion("SOLVED! KEEP THIS PLAY? Y/N"); break;
    case PANEL_REPLACE_SOLUTION: drawSolutionQuestion("ANOTHER FILE IS THERE. REPLACE IT? Y/N"); break;
  }
  // The mouse pointer is drawn last, over every panel.
  drawCell(CURSOR_CELL, g_mouseX, g_mouseY, -1);
}
