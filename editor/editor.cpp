// The editor's life and input: opening and saving the file, the history of
// changes (undo and redo), the palette, the tools and the settings fields.
#include "editor/editor.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/pak.h"
#include "editor/editor_state.h"
#include "level/grid_chars.h"
#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "objects/monsters.h"
#include "objects/object_names.h"
#include "objects/player.h"
#include "platform/input.h"
#include "platform/script.h"
#include "platform/video.h"
#include "sound/sound_bank.h"
#include "sprites/cell_ids.h"
#include "sprites/cells.h"

// The one editor state every function here reads and writes; startEditor and stopEditor reset it
// by assigning a default Editor.
Editor g_editor;

namespace {

// The picture of each monster variant (1..5), indexed from 0.
constexpr int EMPTY_PALETTE_CELL = 0;  // an empty cell is drawn as a marked square
// How long a status message stays on the bar, in platform ticks, before editorPass clears it.
constexpr unsigned STATUS_MS = 2500;
// The upper bound for a number setting whose format row gives no range; the lower bound is then 0.
constexpr int NUMBER_FIELD_LIMIT = 9999;

// The key states of the last pass. editorPass copies them after all input is handled, so pressed()
// sees a key only on the pass it goes down.
unsigned char s_previousKeys[SDLK_LAST];
// The same for the left mouse button, so a click can be told from a drag.
int s_previousMouseLeft = 0;

// True only on the first pass a key is held, so held keys do not repeat.
bool pressed(SDLKey key) { return g_keys[key] && !s_previousKeys[key]; }
bool ctrlHeld() { return g_keys[SDLK_LCTRL] || g_keys[SDLK_RCTRL]; }

// A cell has a picture when its id is in range, it has a sheet and its width is positive.
bool cellHasPicture(int id) {
  return id >= 0 && id < MAX_CELLS && g_cells[id].sheet != 0 && g_cells[id].w > 0;
}

// Everything a level can hold: empty, the start, the monsters, then every
// grid character whose object has a picture, one character a type.
std::vector<PaletteEntry> buildPalette() {
  // The empty square and the player start always come first, at indices 0 and 1.
  std::vector<PaletteEntry> palette = {{GRID_CHAR_EMPTY, EMPTY_PALETTE_CELL},
                                       {GRID_CHAR_PLAYER, CELL_MAN_DOWN}};
  // Every byte is tried in order, so monsters follow in byte order.
  for (int byte = 0; byte <= 255; byte++) {
    unsigned char b = static_cast<unsigned char>(byte);
    if (gridCharRole(b) == GRID_MONSTER) palette.push_back({b, monsterCell(gridCharMonster(b))});
  }
  // Several characters can give the same object type. Only the lowest such character gets an
  // entry: if two bytes both give type 12, only the first one reached is shown.
  bool typeShown[MAX_CELLS] = {};
  // Starts at '!' to skip the space and control bytes, and skips 127. Only object types with a
  // picture are offered.
  for (int byte = '!'; byte <= 255; byte++) {
    unsigned char b = static_cast<unsigned char>(byte);
    if (byte == 127 || gridCharRole(b) != GRID_OBJECT) continue;
    int type = gridCharType(b);
    if (type < 0 || type >= MAX_CELLS || typeShown[type] || !cellHasPicture(type)) continue;
    typeShown[type] = true;
    palette.push_back({b, type});
  }
  return palette;
}

// The checker gets each cell's picture flag and size from the loaded cells, and looks for music
// from the current folder.
LevelCheckSetup checkSetup() {
  LevelCheckSetup setup;
  for (int id = 0; id < MAX_CELLS; id++) {
    setup.cellHasPicture[id] = cellHasPicture(id);
    setup.cellWidth[id] = g_cells[id].w;
    setup.cellHeight[id] = g_cells[id].h;
  }
  setup.musicRoot = ".";
  return setup;
}

// The callback for writeFileSafely. The opaque pointer is the std::string to write, and it
// succeeds only when every byte was written.
bool writeString(FILE* file, const void* text) {
  const std::string* s = static_cast<const std::string*>(text);
  return fwrite(s->data(), 1, s->size(), file) == s->size();
}

// On success the unsaved flag is cleared. On failure the reason comes from the errno the failed
// write left, and writeTextSafely has kept the old file.
void save() {
  std::string text = levelDocumentText(g_editor.document);
  std::string failure = "ERROR: I cannot write to " + g_editor.path + "; the previous file is kept\n";
  if (writeTextSafely(g_editor.path, text, failure)) {
    g_editor.changed = false;
    setStatus("SAVED");
  } else {
    setStatus("CANNOT SAVE: " + failureReason(errno));
  }
}

// One step between the history stacks: the current document goes onto `to`, and the last entry of
// `from` becomes current. Undo passes (undo, redo) and redo passes (redo, undo). An empty `from`
// does nothing. It does not go through applyChange, so the redo stack is kept.
void stepHistory(std::vector<LevelDocument>& from, std::vector<LevelDocument>& to) {
  if (from.empty()) return;
  to.push_back(g_editor.document);
  g_editor.document = from.back();
  from.pop_back();
  g_editor.changed = true;
  refreshPreview();
}

// Off-grid cells and writes of the byte already there are dropped. A drag over painted cells
// therefore adds no identical documents to the undo history.
void placeAt(int col, int row, unsigned char byte) {
  if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return;
  if (g_editor.document.grid[row][col] == byte) return;
  LevelDocument changed = g_editor.document;
  changed.grid[row][col] = byte;
  applyChange(changed);
}

// A click or Enter on a cell with the tool in hand.
void useTool(int col, int row, bool erase) {
  // The cursor follows every use, so the keyboard carries on from the last click.
  g_editor.cursorCol = col;
  g_editor.cursorRow = row;
  // A copy to edit and hand to applyChange, so the old document can go onto the undo stack.
  LevelDocument changed = g_editor.document;
  switch (g_editor.tool) {
    // Erasing paints a space.
    case TOOL_PAINT: placeAt(col, row, erase ? ' ' : g_editor.brush); return;
    case TOOL_DECORATE:
      if (erase) {
        // A change is recorded only when a decoration was really removed.
        if (removeDecorationsAt(&changed, col, row)) applyChange(changed);
      } else {
        addDecoration(&changed, col, row, g_editor.decorationCell, g_editor.decorationLayer);
        applyChange(changed);
      }
      return;
    // Linking a teleporter takes two uses. The first use stores the picked cell. The second sets
    // that cell's target to the clicked cell and forgets the pick. Erasing clears the clicked
    // cell's target to (-1,-1).
    case TOOL_TELEPORT:
      if (erase) {
        setTeleportTarget(&changed, col, row, -1, -1);
        applyChange(changed);
      } else if (g_editor.teleportCol < 0) {
        g_editor.teleportCol = col;
        g_editor.teleportRow = row;
        setStatus("NOW PICK ITS TARGET");
      } else {
        setTeleportTarget(&changed, g_editor.teleportCol, g_editor.teleportRow, col, row);
        g_editor.teleportCol = -1;
        applyChange(changed);
        setStatus("TARGET SET");
      }
      return;
  }
}

void handleGridMouse() {
  // Pixels become a cell by integer division by the tile size.
  int col = g_mouseX / TILE_SIZE, row = g_mouseY / TILE_SIZE;
  bool clicked = g_mouseLeft && !s_previousMouseLeft;
  // Painting follows a drag; the other tools act once a click.
  if (g_mouseLeft && (clicked || g_editor.tool == TOOL_PAINT)) useTool(col, row, false);
  // The right button erases on every pass it is held, whatever the tool.
  if (g_mouseRight) useTool(col, row, true);
}

// Wraps at the edges. Moving left from column 0 lands on GRID_COLS - 1; adding the size first
// keeps the left operand of % non-negative.
void moveCursor(int dc, int dr) {
  g_editor.cursorCol = (g_editor.cursorCol + dc + GRID_COLS) % GRID_COLS;
  g_editor.cursorRow = (g_editor.cursorRow + dr + GRID_ROWS) % GRID_ROWS;
}

// Changing tools drops a teleporter that was picked but not yet linked.
void chooseTool(EditorTool tool, const char* status) {
  g_editor.tool = tool;
  g_editor.teleportCol = -1;
  setStatus(status);
}

void handleGridKeys() {
  if (pressed(SDLK_LEFT)) moveCursor(-1, 0);
  if (pressed(SDLK_RIGHT)) moveCursor(1, 0);
  if (pressed(SDLK_UP)) moveCursor(0, -1);
  if (pressed(SDLK_DOWN)) moveCursor(0, 1);
  if (pressed(SDLK_RETURN)) useTool(g_editor.cursorCol, g_editor.cursorRow, false);
  if (pressed(SDLK_DELETE) || pressed(SDLK_BACKSPACE)) useTool(g_editor.cursorCol, g_editor.cursorRow, true);
  if (pressed(SDLK_TAB)) g_editor.panel = PANEL_PALETTE;
  // The settings panel always opens out of typing mode.
  if (pressed(SDLK_F2)) {
    g_editor.panel = PANEL_SETTINGS;
    g_editor.typing = false;
  }
  if (pressed(SDLK_p)) chooseTool(TOOL_PAINT, "PAINT");
  if (pressed(SDLK_t)) chooseTool(TOOL_TELEPORT, "PICK A TELEPORTER");
  if (pressed(SDLK_d)) chooseTool(TOOL_DECORATE, "DECORATE");
  if (pressed(SDLK_l)) {
    // Switches between 0 (behind) and 1 (in front).
    g_editor.decorationLayer = g_editor.decorationLayer == 0 ? 1 : 0;
    setStatus(g_editor.decorationLayer ? "LAYER: IN FRONT" : "LAYER: BEHIND");
  }
  if (pressed(SDLK_F5)) startPlayTest();
  // The mouse is read after the keys, on every pass the grid is shown.
  handleGridMouse();
}

// The palette: arrows and Enter or a click choose; Tab or Esc close. With
// the decoration tool it offers every picture instead of the level's objects.
int paletteSize() {
  // The decoration tool offers every cell id from 0 to MAX_CELLS - 1; the other tools offer the
  // built palette.
  return g_editor.tool == TOOL_DECORATE ? MAX_CELLS : static_cast<int>(g_editor.palette.size());
}

// The index is checked against the current size, so a click past the last entry does nothing.
// Choosing closes the panel and keeps the index, so the palette reopens on it.
void choosePaletteEntry(int index) {
  if (index < 0 || index >= paletteSize()) return;
  if (g_editor.tool == TOOL_DECORATE) {
    g_editor.decorationCell = index;
  } else {
    g_editor.brush = g_editor.palette[index].byte;
  }
  g_editor.paletteIndex = index;
  g_editor.panel = PANEL_NONE;
}

void handlePaletteInput() {
  int columns = paletteColumns();
  int n = paletteSize();
  int& i = g_editor.paletteIndex;
  // Left and right wrap through the whole list. Up and down move by one row of columns, modulo the
  // size: with 20 columns and 45 entries, down from 30 gives 50 % 45 = 5.
  if (pressed(SDLK_LEFT)) i = (i + n - 1) % n;
  if (pressed(SDLK_RIGHT)) i = (i + 1) % n;
  if (pressed(SDLK_UP)) i = (i + n - columns) % n;
  if (pressed(SDLK_DOWN)) i = (i + columns) % n;
  if (pressed(SDLK_RETURN)) choosePaletteEntry(i);
  if (pressed(SDLK_TAB) || pressed(SDLK_ESCAPE)) g_editor.panel = PANEL_NONE;
  if (g_mouseLeft && !s_previousMouseLeft) {
    // A click maps to an index as row times columns plus column.
    int index = g_mouseY / TILE_SIZE * columns + g_mouseX / TILE_SIZE;
    choosePaletteEntry(index);
  }
}

}  // namespace

// The settings fields, their labels and their values as text.
const LevelKeyword* settingOfField(int field) {
  // Fields after FIELD_NAME count only the format rows that have an editor label, in table order:
  // the first labelled keyword is field 1, the next field 2. The result is null for the name and
  // for every field past the last labelled keyword.
  int index = FIELD_NAME;
  for (int k = 0; k < g_levelFormat.count; k++) {
    const LevelKeyword& keyword = g_levelFormat.keywords[k];
    if (keyword.editorLabel && ++index == field) return &keyword;
  }
  return nullptr;
}

int firstHelpField() {
  // Counts upward until settingOfField returns null. With three labelled keywords this gives 4.
  int field = FIELD_NAME + 1;
  while (settingOfField(field)) field++;
  return field;
}

// The name, the settings, one field for each help line and one more to add a line. With 3 settings
// and 2 help lines that is 4 + 2 + 1 = 7 fields, numbered 0 to 6.
int fieldCount() { return firstHelpField() + static_cast<int>(helpEntries(g_editor.document).size()) + 1; }

std::string fieldLabel(int field) {
  if (field == FIELD_NAME) return "NAME";
  if (const LevelKeyword* setting = settingOfField(field)) return setting->editorLabel;
  // Help lines are numbered from 1 on screen. The field after the last line is the one that adds a
  // line.
  int line = field - firstHelpField();
  return line < static_cast<int>(helpEntries(g_editor.document).size()) ? "HELP " + std::to_string(line + 1)
                                                                        : "NEW HELP LINE";
}

std::string fieldValue(int field) {
  const LevelDocument& d = g_editor.document;
  if (field == FIELD_NAME) return d.name;
  if (const LevelKeyword* setting = settingOfField(field)) {
    // A keyword without text is a flag, shown as YES or NO by whether it is present.
    if (setting->text == TEXT_NONE) return hasKeyword(d, setting->word) ? "YES" : "NO";
    return keywordValue(d, setting->word);
  }
  std::vector<std::string> help = helpEntries(d);
  size_t line = static_cast<size_t>(field - firstHelpField());
  // The add-a-line field has no entry yet and shows empty.
  return line < help.size() ? help[line] : "";
}

namespace {

bool isNumberField(int field) {
  const LevelKeyword* setting = settingOfField(field);
  return setting && setting->text == TEXT_NUMBERS;
}

// A number typed into a setting, kept within the range the format table gives it.
void setNumberKeyword(LevelDocument* d, const LevelKeyword& setting, const std::string& value) {
  // Emptying a number field removes the keyword instead of storing 0.
  if (value.empty()) {
    removeKeyword(d, setting.word);
    return;
  }
  // Only the first number spec is used. handleTyping lets only digits through, and strtol's result
  // is clamped: with a range of 1 to 50, typing 75 stores "50" and typing 0 stores "1".
  const KeywordNumber& range = setting.numbers[0];
  long low = range.kind == NUMBER_RANGE ? range.low : 0;
  long high = range.kind == NUMBER_RANGE ? range.high : NUMBER_FIELD_LIMIT;
  long number = strtol(value.c_str(), nullptr, 10);
  if (number < low) number = low;
  if (number > high) number = high;
  setKeyword(d, setting.word, std::to_string(number));
}

void commitSetting(LevelDocument* changed, const LevelKeyword& setting, const std::string& value) {
  if (setting.text == TEXT_NUMBERS) {
    setNumberKeyword(changed, setting, value);
  } else if (setting.text != TEXT_NONE) {  // a flag changes with Return alone
    if (value.empty())
      removeKeyword(changed, setting.word);
    else
      setKeyword(changed, setting.word, value);
  }
}

// Emptying an existing line deletes it, and later lines move up. Other text replaces the line.
// Text in the add-a-line field is appended, and an empty new line changes nothing. The list is
// written back in every case.
void commitHelpLine(LevelDocument* changed, int field, const std::string& value) {
  std::vector<std::string> help = helpEntries(*changed);
  size_t line = static_cast<size_t>(field - firstHelpField());
  if (line < help.size() && value.empty()) {
    help.erase(help.begin() + static_cast<long>(line));
  } else if (line < help.size()) {
    help[line] = value;
  } else if (!value.empty()) {
    help.push_back(value);
  }
  setHelpEntries(changed, help);
}

// Every commit goes through applyChange, even an unchanged value, so each Return adds an undo
// step.
void commitField(int field, const std::string& value) {
  LevelDocument changed = g_editor.document;
  if (field == FIELD_NAME) {
    changed.name = value;
  } else if (const LevelKeyword* setting = settingOfField(field)) {
    commitSetting(&changed, *setting, value);
  } else {
    commitHelpLine(&changed, field, value);
  }
  applyChange(changed);
}

// The character a key types into a settings field, or 0.
char typedCharacter(SDLKey key) {
  bool shift = g_keys[SDLK_LSHIFT] || g_keys[SDLK_RSHIFT];
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>('A' + (key - SDLK_a));
  if (key == SDLK_1 && shift) return '!';
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<char>('0' + (key - SDLK_0));
  if (key == SDLK_SLASH) return shift ? '?' : '/';
  switch (key) {
    case SDLK_SPACE: return ' ';
    case SDLK_PERIOD: return '.';
    case SDLK_COMMA: return ',';
    case SDLK_MINUS: return '-';
    case SDLK_QUOTE: return '\'';
    case SDLK_SEMICOLON: return shift ? ':' : ';';
    default: return 0;
  }
}

// Return commits the typed text; Esc drops it and the field keeps its old value.
void handleTyping() {
  if (pressed(SDLK_RETURN)) {
    commitField(g_editor.field, g_editor.typed);
    g_editor.typing = false;
    return;
  }
  if (pressed(SDLK_ESCAPE)) {
    g_editor.typing = false;
    return;
  }
  if (pressed(SDLK_BACKSPACE) && !g_editor.typed.empty()) g_editor.typed.pop_back();
  // The name may hold MAX_LEVEL_LINE characters; every other field uses the help text keyword's
  // maxText.
  size_t limit = g_editor.field == FIELD_NAME ? MAX_LEVEL_LINE : keywordOfRole(ROLE_HELP_TEXT).maxText;
  // Every key is scanned each pass, so several keys going down on one pass all type, in key-code
  // order.
  for (int key = 0; key < SDLK_LAST; key++) {
    char c = pressed(static_cast<SDLKey>(key)) ? typedCharacter(static_cast<SDLKey>(key)) : 0;
    if (c == 0 || g_editor.typed.size() >= limit) continue;
    // Number fields take digits only.
    if (isNumberField(g_editor.field) && (c < '0' || c > '9')) continue;
    g_editor.typed.push_back(c);
  }
}

void handleSettingsInput() {
  if (g_editor.typing) {
    handleTyping();
    return;
  }
  // Up and down wrap through all fields.
  int n = fieldCount();
  if (pressed(SDLK_UP)) g_editor.field = (g_editor.field + n - 1) % n;
  if (pressed(SDLK_DOWN)) g_editor.field = (g_editor.field + 1) % n;
  if (pressed(SDLK_F2) || pressed(SDLK_ESCAPE) || pressed(SDLK_TAB)) g_editor.panel = PANEL_NONE;
  // Return on a flag switches it at once. On any other field it starts typing.
  if (!pressed(SDLK_RETURN)) return;
  const LevelKeyword* setting = settingOfField(g_editor.field);
  if (setting && setting->text == TEXT_NONE) {  // a flag: Return switches it
    LevelDocument changed = g_editor.document;
    if (hasKeyword(changed, setting->word))
      removeKeyword(&changed, setting->word);
    else
      setKeyword(&changed, setting->word, "", true);
    applyChange(changed);
    return;
  }
  g_editor.typing = true;
  // Typing starts from the field's current value, so Backspace edits the value rather than
  // starting it again.
  g_editor.typed = fieldValue(g_editor.field);
}

// Y or Enter answers yes, N or Esc no.
void handleQuestion(void (*answer)(bool)) {
  if (pressed(SDLK_y) || pressed(SDLK_RETURN)) {
    answer(true);
  } else if (pressed(SDLK_n) || pressed(SDLK_ESCAPE)) {
    answer(false);
  }
}

// Ctrl+S saves, Ctrl+Z undoes and Ctrl+Y redoes. editorPass skips this while a field is being
// typed.
void handleCommonKeys() {
  if (!ctrlHeld()) return;
  if (pressed(SDLK_s)) save();
  if (pressed(SDLK_z)) stepHistory(g_editor.undo, g_editor.redo);
  if (pressed(SDLK_y)) stepHistory(g_editor.redo, g_editor.undo);
}

// F10 quits as in the game; with unsaved changes the first press warns.
void guardQuit() {
  // F10 is cleared in the key table, so the quit test later in the same pass does not see it.
  // quitWarned stays set until applyChange clears it, so the next F10 press quits.
  if (!g_keys[SDLK_F10] || !g_editor.changed || g_editor.quitWarned) return;
  g_keys[SDLK_F10] = 0;
  g_editor.quitWarned = true;
  setStatus("UNSAVED CHANGES: F10 AGAIN QUITS");
}

}  // namespace

bool writeTextSafely(const std::string& path, const std::string& text, const std::string& failureMessage) {
  // True only when the writer returns 0.
  return writeFileSafely(path.c_str(), writeString, &text, failureMessage.c_str(), REPORT_EVERY_FAILURE) == 0;
}

std::string failureReason(int error) {
  std::string reason = strerror(error);
  // Upper case, to match the rest of the bar's text.
  for (char& c : reason) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return reason;
}

// For "data/level/mine/easy/x.dat" the stem is "data/level/mine/easy/x". The "/" added in front
// lets a match at the very start count, and it keeps "xdata/level/" from matching. The result is
// "data/solutions/mine/easy/x.txt". For "levels/x.dat" it is "levels/x.solution.txt". A name that
// is only ".dat" is not stripped, because the size must exceed nameStart + 4.
std::string solutionPathFor(const std::string& levelPath) {
  static const std::string LEVELS = "data/level/";
  size_t slash = levelPath.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  bool dat = levelPath.size() > nameStart + 4 && levelPath.compare(levelPath.size() - 4, 4, ".dat") == 0;
  std::string stem = dat ? levelPath.substr(0, levelPath.size() - 4) : levelPath;
  // The last "data/level/" that starts a folder name (found in "/" + stem at
  // the index where it starts in stem): everything below it is mirrored.
  size_t levels = ("/" + stem).rfind("/" + LEVELS);
  if (levels != std::string::npos && levels + LEVELS.size() < stem.size())
    return stem.substr(0, levels) + "data/solutions/" + stem.substr(levels + LEVELS.size()) + ".txt";
  return stem + ".solution.txt";
}

std::string solutionHeaderFor(const std::string& levelPath) { return "# level " + levelPath + "\n"; }

void setStatus(const std::string& text) {
  g_editor.status = text;
  g_editor.statusUntil = platformTicks() + STATUS_MS;
}

void refreshPreview() {
  // The preview is rebuilt from the document's text after each change. The checker reads the same
  // text, so the faults match what is drawn.
  std::string text = levelDocumentText(g_editor.document);
  // The preview is the game's own level, read from the document in memory
  // and loaded without its music and start sound.
  SoundBank* bank = g_soundBank;
  // The sound bank and music flag are saved, cleared for the load and then put back, so the load
  // plays nothing.
  int music = g_musicOn;
  g_soundBank = nullptr;
  g_musicOn = 0;
  if (!g_player) g_player = new Player();
  replaceLevelWithText(text, g_editor.path.c_str());
  g_soundBank = bank;
  g_musicOn = music;
  g_editor.faults = checkLevel(text, checkSetup());
}

void applyChange(const LevelDocument& changed) {
  // The old document goes onto the undo stack, and the oldest entry is dropped beyond
  // EDITOR_HISTORY. Any new change empties redo and re-arms the quit warning.
  g_editor.undo.push_back(g_editor.document);
  if (g_editor.undo.size() > EDITOR_HISTORY) g_editor.undo.erase(g_editor.undo.begin());
  g_editor.redo.clear();
  g_editor.document = changed;
  g_editor.changed = true;
  g_editor.quitWarned = false;
  refreshPreview();
}

// The checker's messages on standard output, as levelcheck prints them.
static void reportFaults() {
  // Printed once at start, so the faults of an opened file also show in the terminal.
  for (const LevelFault& f : g_editor.faults)
    printf("%s:%d: %s\n", g_editor.path.c_str(), f.line, f.message.c_str());
}

void startEditor(const char* path) {
  // Clears everything left from an earlier session.
  g_editor = Editor();
  g_editor.path = path;
  // When the file cannot be read, a new document takes its place. The path is kept, so saving
  // creates the file there.
  if (readLevelDocument(path, &g_editor.document)) {
    setStatus("OPENED");
  } else {
    g_editor.document = newLevelDocument();
    setStatus("NEW LEVEL");
  }
  g_editor.solutionPath = solutionPathFor(g_editor.path);
  g_editor.palette = buildPalette();
  g_levelCount = 0;
  g_levelIndex = 0;
  refreshPreview();
  reportFaults();
}

bool editorShown() { return !g_editor.path.empty() && !g_editor.playing; }

void editorPass() {
  // The clock is ticked before any input is handled.
  tickClock();
  switch (g_editor.panel) {
    case PANEL_NONE: handleGridKeys(); break;
    case PANEL_PALETTE: handlePaletteInput(); break;
    case PANEL_SETTINGS: handleSettingsInput(); break;
    case PANEL_KEEP_PLAY: handleQuestion(keepPlay); break;
    case PANEL_REPLACE_SOLUTION: handleQuestion(replaceSolution); break;
  }
  // The Ctrl commands are skipped while a field is being typed.
  if (!g_editor.typing) handleCommonKeys();
  // The copy is made after every input handler and before pumpEvents reads new events. pressed()
  // therefore compares each pass's keys with the keys of the pass before.
  memcpy(s_previousKeys, g_keys, sizeof s_previousKeys);
  s_previousMouseLeft = g_mouseLeft;
  // From here on, drawing, event reading and the quit test are left to the play-test.
  if (g_editor.playing) return;  // F5 started a play-test: the game's passes take over
  // An expired status is cleared, and the bar falls back to faults or help.
  if (!g_editor.status.empty() && platformTicks() >= g_editor.statusUntil) g_editor.status.clear();
  clearScreen();
  drawEditor();
  flipScreen();
  pumpEvents();
  // guardQuit runs after pumpEvents loads the new keys and before the quit test, so its clearing
  // of F10 stops the quit on the pass that warns. Alt+F4 quits without any warning.
  guardQuit();
  if (g_keys[SDLK_F10] || (g_keys[SDLK_LALT] && g_keys[SDLK_F4])) g_quit = 1;
}

void stopEditor() { g_editor = Editor(); }
