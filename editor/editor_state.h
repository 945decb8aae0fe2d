// The editor's state, shared by its input, drawing and play-test files.
#pragma once
#include <string>
#include <vector>

#include "editor/level_document.h"
#include "level/level_check.h"
#include "level/level_format.h"

constexpr int EDITOR_HISTORY = 500;  // undo steps kept

enum EditorPanel { PANEL_NONE, PANEL_PALETTE, PANEL_SETTINGS, PANEL_KEEP_PLAY, PANEL_REPLACE_SOLUTION };
enum EditorTool { TOOL_PAINT, TOOL_TELEPORT, TOOL_DECORATE };

// The settings panel (F2): field 0 is the level's name, then come the
// keywords the format table offers as settings (in the table's order), then
// one field a help line and one to add a line.
constexpr int FIELD_NAME = 0;

struct PaletteEntry {
  unsigned char byte;  // the grid character
  int cell;            // the picture shown for it
};

struct Editor {
  std::string path;
  LevelDocument document;
  std::vector<LevelDocument> undo, redo;
  bool changed = false;  // unsaved changes
  bool quitWarned = false;

  int cursorCol = 1, cursorRow = 1;
  unsigned char brush = 'X';
  EditorTool tool = TOOL_PAINT;
  EditorPanel panel = PANEL_NONE;
  int paletteIndex = 0;
  std::vector<PaletteEntry> palette;
  int decorationCell = 1;
  int decorationLayer = 0;
  int teleportCol = -1, teleportRow = -1;  // the teleporter picked, waiting for its target

  int field = 0;        // settings: the field picked
  bool typing = false;  // settings: a field's text is being typed
  std::string typed;    // its text so far

  std::vector<LevelFault> faults;
  std::string status;        // the last thing that happened, shown at the bottom for a while
  unsigned statusUntil = 0;  // platform ticks

  bool playing = false;  // a play-test runs
  std::string played;    // the winning play, waiting for keep or drop
  std::string solutionPath;
};

extern Editor g_editor;

// editor.cpp
void applyChange(const LevelDocument& changed);  // records undo, refreshes preview and checks
void refreshPreview();
void setStatus(const std::string& text);
// Where the editor keeps a level's solution: the level's path below
// data/level/ mirrored below data/solutions/ (data/level/mine/easy/x.dat has
// data/solutions/mine/easy/x.txt); a level elsewhere has <name>.solution.txt
// beside it.
std::string solutionPathFor(const std::string& levelPath);
// The first line of a solution the editor keeps, naming its level; a file
// without it, or naming another level, is never replaced without a yes.
std::string solutionHeaderFor(const std::string& levelPath);
// Writes text to path through the game's safe writer; false when the old
// file was kept (errno then tells why).
bool writeTextSafely(const std::string& path, const std::string& text, const std::string& failureMessage);
// Why a file could not be written, for the status bar ("PERMISSION DENIED").
std::string failureReason(int error);

// The settings fields: their number, the format table's row of a setting
// field (null for the name and the help lines), the first help field, and a
// field's label and value as the panel shows them.
int fieldCount();
const LevelKeyword* settingOfField(int field);
int firstHelpField();
std::string fieldLabel(int field);
std::string fieldValue(int field);

// editor_draw.cpp
void drawEditor();
int paletteColumns();

// play_test.cpp
void startPlayTest();
void keepPlay(bool keep);
// The answer to "replace the file that is there?" after a kept play.
void replaceSolution(bool replace);
