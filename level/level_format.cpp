// The table of the level file format (see level_format.h).
#include "level/level_format.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"
#include "level/grid_chars.h"
#include "level/level_list.h"
#include "objects/monsters.h"
#include "sound/sound_bank.h"

namespace {

// The highest sample number a SAMPLE field accepts: the last sound buffer.
constexpr int LAST_SAMPLE = SOUND_BUFFERS - 1;
constexpr int LAST_GRAPHIC_SET = GRAPHIC_SETS - 1;
// checkRanges prints this after the bad value in place of its generic range text.
const char* const NEVER_DRAWN = "is never drawn (0 or 1)";

// COL and ROW form a pair; checkRanges checks the COL number and the number after it as one grid
// cell.
const KeywordNumber COL = {"cell", NUMBER_COL, 0, 0, nullptr};
const KeywordNumber ROW = {"cell", NUMBER_ROW, 0, 0, nullptr};
// Checked against the picture table, not against a range.
const KeywordNumber PICTURE = {"cell", NUMBER_CELL, 0, 0, nullptr};
// Only layers 0 and 1 pass.
const KeywordNumber LAYER = {"layer", NUMBER_RANGE, 0, 1, NEVER_DRAWN};
// Shared by BACKGROUNDMUSIC and STARTSOUND.
const KeywordNumber SAMPLE = {"sample", NUMBER_RANGE, 0, LAST_SAMPLE, nullptr};

}  // namespace

// The saved game writes its lines in this order, the end line last; the
// editor offers its settings in this order.
const LevelKeyword LEVEL_KEYWORDS[] = {
    {"TELEPORT",
     ROLE_TELEPORT,
     TEXT_NUMBERS,
     4,
     {COL, ROW, {"target", NUMBER_COL, 0, 0, nullptr}, {"target", NUMBER_ROW, 0, 0, nullptr}},
     0,
     nullptr,
     SAVE_ALWAYS,
     nullptr},
    {"MONSTERS",
     ROLE_MONSTERS,
     TEXT_NUMBERS,
     1,
     {{"count", NUMBER_RANGE, 0, MAX_MONSTERS, nullptr}},
     0,
     nullptr,
     SAVE_ALWAYS,
     nullptr},
    {"SCENARIO",
     ROLE_SETTING,
     TEXT_NUMBERS,
     1,
     {{"pack", NUMBER_RANGE, 0, LEVEL_PACKS, nullptr}},
     0,
     [](Level*) { return &g_scenario; },
     SAVE_ALWAYS,
     nullptr},
    {"LEVEL",
     ROLE_SETTING,
     TEXT_NUMBERS,
     1,
     {{"entry", NUMBER_RANGE, 0, MAX_LEVELS - 1, nullptr}},
     0,
     [](Level*) { return &g_levelIndex; },
     SAVE_ALWAYS,
     nullptr},
    {"GOTCRYSTALS",
     ROLE_SETTING,
     TEXT_NUMBERS,
     1,
     {{"count", NUMBER_RANGE, 0, INT32_MAX, nullptr}},
     0,
     [](Level*) { return &g_crystals; },
     SAVE_ALWAYS,
     nullptr},
    {"BACKGROUNDMUSIC",
     ROLE_AMBIENT_SAMPLE,
     TEXT_NUMBERS,
     1,
     {SAMPLE},
     0,
     [](Level* level) { return &level->ambientSample; },
     SAVE_UNLESS_ZERO,
     nullptr},
    {"MUSIC", ROLE_MUSIC, TEXT_WORD, 0, {}, 0, nullptr, SAVE_NEVER, "MUSIC"},
    {"STARTSOUND",
     ROLE_SETTING,
     TEXT_NUMBERS,
     1,
     {SAMPLE},
     0,
     [](Level* level) { return &level->startSound; },
     SAVE_NEVER,
     "START SOUND"},
    {"FLOATING",
     ROLE_SETTING,
     TEXT_NUMBERS,
     1,
     {{"value", NUMBER_RANGE, 0, 1, nullptr}},
     0,
     [](Level* level) { return &level->floating; },
     SAVE_UNLESS_ZERO,
     "FLOATING"},
    {"GRAPHIC",
     ROLE_GRAPHIC_SET,
     TEXT_NUMBERS,
     1,
     {{"set", NUMBER_RANGE, 0, LAST_GRAPHIC_SET, nullptr}},
     0,
     [](Level* level) { return &level->graphicSet; },
     SAVE_UNLESS_ZERO,
     "GRAPHIC SET"},
    {"DEMO", ROLE_FLAG, TEXT_NONE, 0, {}, 0, [](Level* level) { return &level->demo; }, SAVE_NEVER, "DEMO"},
    {"RANDOM_GRAPHIC",
     ROLE_RANDOM_GRAPHIC,
     TEXT_NUMBERS,
     1,
     {{"sets", NUMBER_RANGE, 1, GRAPHIC_SETS, nullptr}},
     0,
     [](Level* level) { return &level->graphicSet; },
     SAVE_NEVER,
     nullptr},
    {"DECO", ROLE_DECORATION, TEXT_NUMBERS, 4, {COL, ROW, PICTURE, LAYER}, 0, nullptr, SAVE_NEVER, nullptr},
    {"DECOXY",
     ROLE_DECORATION_XY,
     TEXT_NUMBERS,
     4,
     {{"x", NUMBER_ANY, 0, 0, nullptr}, {"y", NUMBER_ANY, 0, 0, nullptr}, PICTURE, LAYER},
     0,
     nullptr,
     SAVE_NEVER,
     nullptr},
    {"HELP", ROLE_HELP_TEXT, TEXT_LINE, 0, {}, MAX_HELP_TEXT, nullptr, SAVE_NEVER, nullptr},
    {"HELPICON", ROLE_HELP_ICON, TEXT_NUMBERS, 1, {PICTURE}, 0, nullptr, SAVE_NEVER, nullptr},
    {"IDEA", ROLE_NOTE, TEXT_LINE, 0, {}, MAX_IDEA_TEXT, nullptr, SAVE_NEVER, nullptr},
    {"CRYSTALS",
     ROLE_END,
     TEXT_NUMBERS,
     1,
     {{"count", NUMBER_ANY, 0, 0, nullptr}},
     0,
     [](Level* level) { return &level->declaredCrystals; },
     SAVE_ALWAYS,
     nullptr},
};
// Taken from the array size, so a new row needs no other change.
const int LEVEL_KEYWORD_COUNT = sizeof LEVEL_KEYWORDS / sizeof LEVEL_KEYWORDS[0];
// Every lookup goes through this, so replacing its keywords or count changes what findLevelKeyword
// and keywordOfRole see.
LevelFormat g_levelFormat = {LEVEL_KEYWORDS, LEVEL_KEYWORD_COUNT};

// An exact, case-sensitive match, so DECO never matches DECOXY; null lets the checker treat the
// line as a comment.
const LevelKeyword* findLevelKeyword(const char* word) {
  for (int k = 0; k < g_levelFormat.count; k++)
    if (strcmp(g_levelFormat.keywords[k].word, word) == 0) return &g_levelFormat.keywords[k];
  return nullptr;
}

// Returns the first row with that role; if none matches, it falls back to row 0, TELEPORT.
const LevelKeyword& keywordOfRole(KeywordRole role) {
  for (int k = 0; k < g_levelFormat.count; k++)
    if (g_levelFormat.keywords[k].role == role) return g_levelFormat.keywords[k];
  return g_levelFormat.keywords[0];  // every role has a row; the table's test says so
}

// Returns how many numbers were read before the first failure. strtol skips leading blanks, and
// text after the needed numbers is ignored. "3 x 5" with count 3 returns 1, with numbers[0] = 3.
int parseKeywordNumbers(const char* text, int32_t* numbers, int count) {
  for (int i = 0; i < count; i++) {
    char* end;
    errno = 0;
    long value = strtol(text, &end, 10);
    // A value outside int32 stops the parse just as a missing digit does.
    if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return i;
    numbers[i] = static_cast<int32_t>(value);
    text = end;
  }
  return count;
}

// Points just past the keyword's first occurrence in line.
const char* keywordArguments(const char* line, const LevelKeyword& keyword) {
  return strstr(line, keyword.word) + strlen(keyword.word);
}

// Reads the file byte by byte through the pak layer and needs the name line plus 15 grid rows,
// each ended by '\n'. A last row without a line end fails.
bool checkLevelGrid(const char* path, std::string* error) {
  constexpr int GRID_LINES = 1 + GRID_ROWS;  // the name, then the rows
  PakFile* file = pak_fopen(path, "rb");
  if (!file) {
    *error = std::string("cannot read ") + path;
    return false;
  }
  int lines = 0;
  bool start = false;
  unsigned char byte = 0;
  // Reading stops at the newline that ends the last grid row, so keyword lines are never scanned.
  while (lines < GRID_LINES && pak_fread(&byte, 1, 1, file) == 1) {
    if (byte == '\n') lines++;
    // lines >= 1 skips the name line, so an 'S' in the name never counts as a start.
    if (byte == GRID_CHAR_PLAYER && lines >= 1) start = true;
  }
  pak_fclose(file);
  if (lines < GRID_LINES) {
    *error = std::string(path) + " is not a level: it ends before its " + std::to_string(GRID_ROWS) +
             " grid rows";
    return false;
  }
  if (!start) {
    *error = std::string(path) + " has no player start (S) in its grid";
    return false;
  }
  return true;
}
