// The level checker: reads a level file or a level list as text, the way the
// game reads it, and lists what would go wrong in play.
#include "level/level_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "level/decoration_check.h"
#include "level/grid_chars.h"
#include "level/level.h"
#include "level/level_format.h"
#include "level/level_list.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "platform/video.h"

namespace {

// Glyph width of the title font in pixels; longestTitleName gives each name character half of it,
// because the name is centred and only half of each extra character's width pushes the right end
// further out.
constexpr int TITLE_CHAR_PX = 16;
// The separator is counted as two characters of title width, the same as each digit of the number.
constexpr int TITLE_SEPARATOR = 2;  // ". " between the number and the name
// Longest list line, in characters, that checkLevelList accepts; it matches the %79s limit on the
// path buffer, which holds 79 characters plus the terminator.
constexpr int MAX_LIST_LINE = 79;

// Walks the text line by line; a MONSTERS block may skip raw bytes.
struct LineCursor {
  // A reference, so the text must outlive the cursor; the cursor never copies it.
  const std::string& text;
  // Byte offset of the next unread line; skipMonsterRecords moves it past raw bytes.
  size_t at = 0;
  size_t lineStart = 0;  // of the line last read
  // The 1-based number of the line last read, or 0 before the first; skipped MONSTERS bytes do not
  // advance it.
  int number = 0;

  bool next(std::string& line) {
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lineStart = at;
    line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    number++;
    return true;
  }
};

// Shared state of one checkLevel run. readGrid fills grid first, then checkKeywords sets
// graphicSet, teleportTargets and decorations, which the later grid checks read.
struct Checker {
  const LevelCheckSetup& setup;
  std::vector<LevelFault> faults;
  // After readGrid this holds all 15 rows of exactly 20 bytes, even when the file was short.
  std::string grid[GRID_ROWS];  // the cell bytes, a row padded with blanks when short
  // The file line of each grid row, so that cell faults point at the right line.
  int gridLine[GRID_ROWS] = {};
  // Rows the file really had; the grid loops stop here and skip the padded blank rows.
  int gridRows = 0;
  int graphicSet = 0;
  // Indexed col + row * 20; set when a TELEPORT line names a real teleporter on that cell.
  bool teleportTargets[GRID_CELLS] = {};
  std::vector<PlacedDecoration> decorations = {};

  // The default col and row of -1 mark a fault that belongs to no cell.
  void fault(int line, const std::string& message, int col = -1, int row = -1) {
    faults.push_back(LevelFault{line, col, row, message});
  }
  // The unsigned cast keeps bytes above 127 positive. col must be below 20 and row below 15.
  unsigned char byteAt(int col, int row) const { return static_cast<unsigned char>(grid[row][col]); }
  // Gives the raw type of an object byte and 0 for any other role. The graphic set is not applied
  // here.
  int typeAtCell(int col, int row) const {
    unsigned char byte = byteAt(col, row);
    return gridCharRole(byte) == GRID_OBJECT ? gridCharType(byte) : 0;
  }
  // Checks the range before indexing the table, so 0, negative and oversized ids all count as
  // having no picture.
  bool hasPicture(int cell) const { return cell > 0 && cell < MAX_CELLS && setup.cellHasPicture[cell]; }
};

// Formats a cell, for example "(3, 7)".
std::string cellText(int col, int row) {
  return "(" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

// Printable ASCII comes back quoted, such as 'A'; any other byte comes back as hex, so byte 9
// gives \x09. Four characters plus the terminator fit hex.
std::string byteText(unsigned char byte) {
  if (byte >= 32 && byte < 127) return std::string("'") + static_cast<char>(byte) + "'";
  char hex[8];
  snprintf(hex, sizeof hex, "\\x%02x", byte);
  return hex;
}

// Only a regular file counts, so a directory with that name is reported as missing.
bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Returns the first run of non-blank characters, so "  DECO 1 2" gives "DECO", and a blank line
// gives "".
std::string firstWord(const std::string& line) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  size_t end = line.find_first_of(" \t", start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Reports at most one fault: a name of only spaces, or a name too long for the title of
// setup.titleNumber.
void checkName(Checker& c, const std::string& name) {
  int longest = longestTitleName(c.setup.titleNumber);
  if (name.find_first_not_of(' ') == std::string::npos) {
    c.fault(1, "the name line is empty");
  } else if (static_cast<int>(name.size()) > longest) {
    c.fault(1, "the name has " + std::to_string(name.size()) + " characters; the title line of level " +
                   std::to_string(c.setup.titleNumber) + " shows " + std::to_string(longest));
  }
}

// Takes up to 15 lines after the name line. A short row's fault marks its first missing cell, so a
// 17-byte row is marked at column 17. Longer rows are cut to 20 without a fault.
void readGrid(Checker& c, LineCursor& lines) {
  std::string line;
  while (c.gridRows < GRID_ROWS && lines.next(line)) {
    int row = c.gridRows++;
    c.gridLine[row] = lines.number;
    if (static_cast<int>(line.size()) < GRID_COLS) {
      c.fault(lines.number,
              "grid row " + std::to_string(row) + " has " + std::to_string(line.size()) +
                  " cells; a row needs 20",
              static_cast<int>(line.size()), row);
    }
    // Pads short rows with blanks so that every later check can index all 20 cells.
    line.resize(GRID_COLS, ' ');
    c.grid[row] = line.substr(0, GRID_COLS);
  }
  // Rows the file never had become blank, which keeps grid complete for decorationFaults.
  for (int row = c.gridRows; row < GRID_ROWS; row++) c.grid[row] = std::string(GRID_COLS, ' ');
  if (c.gridRows < GRID_ROWS) {
    // The fault points at the last line read, or at the name line when no row came.
    c.fault(lines.number, "the file ends after " + std::to_string(c.gridRows) + " of the 15 grid rows");
  }
}

// Runs after checkKeywords, because GRAPHIC decides which type each object byte shows.
void checkGridBytes(Checker& c) {
  int starts = 0;
  int monsters = 0;
  for (int row = 0; row < c.gridRows; row++) {
    for (int col = 0; col < GRID_COLS; col++) {
      unsigned char byte = c.byteAt(col, row);
      int line = c.gridLine[row];
      GridRole role = gridCharRole(byte);
      // On the hub, every 'S' is a fault; elsewhere each start after the first is a fault.
      if (role == GRID_PLAYER_START) {
        starts++;
        if (c.setup.isHub)
          c.fault(line, "the hub level has no player, so no start 'S'", col, row);
        else if (starts > 1)
          c.fault(line, "a second start 'S'; a level has exactly one", col, row);
      } else if (role == GRID_MONSTER && ++monsters > GRID_MONSTER_LIMIT) {
        // Short-circuit evaluation counts only monster bytes, and each monster beyond the limit
        // gets its own fault.
        c.fault(line, "more than 31 monsters: this one is never added", col, row);
      }
      // Only object bytes have a type to check against the picture table.
      if (role != GRID_OBJECT) continue;
      int type = graphicSetType(gridCharType(byte), c.graphicSet);
      if (byte < ' ') {
        c.fault(line, "control byte " + byteText(byte) + " in the grid", col, row);
      } else if (!c.hasPicture(type)) {
        c.fault(line,
                "byte " + byteText(byte) + " makes type " + std::to_string(type) +
                    ", which has no picture in the cell table",
                col, row);
      }
    }
  }
  if (starts == 0 && !c.setup.isHub) c.fault(0, "no start 'S' in the grid");
}

// Crystals vanish in pairs or more of a kind; a shell cracks into crystal '0'.
void checkCrystals(Checker& c) {
  // One counter per crystal kind, indexed by the type minus TYPE_CRYSTAL_FIRST.
  int crystals[GOAL_TYPES] = {};
  int shells = 0;
  int total = 0;
  for (int row = 0; row < c.gridRows; row++) {
    for (int col = 0; col < GRID_COLS; col++) {
      int type = c.typeAtCell(col, row);
      if (type >= TYPE_CRYSTAL_FIRST && type <= TYPE_CRYSTAL_LAST) {
        crystals[type - TYPE_CRYSTAL_FIRST]++;
        total++;
      }
      if (type == TYPE_SHELL) shells++;
    }
  }
  // The hub level is exempt, as it is from the start check.
  if (total == 0 && !c.setup.isHub)
    c.fault(0, "no crystal in the grid: the level is solved the moment it starts");
  for (int kind = 0; kind < GOAL_TYPES; kind++) {
    // Shells can only become kind 0. So one '0' crystal plus one shell gives 2 partners and no
    // fault, while a lone '3' crystal faults. A kind with no crystals never faults.
    int partners = crystals[kind] + (kind == 0 ? shells : 0);
    if (crystals[kind] == 1 && partners < 2) {
      c.fault(0, "only one crystal '" + std::to_string(kind) +
                     "' and nothing that makes another: it never clears");
    }
  }
}

void checkTeleport(Checker& c, int line, const int* n) {
  int col = n[0], row = n[1], toCol = n[2], toRow = n[3];
  // An off-grid cell cannot be marked, so its fault gets col and row -1.
  if (!isOnGrid(col, row) || c.typeAtCell(col, row) != TYPE_TELEPORT) {
    c.fault(line, "TELEPORT names " + cellText(col, row) + ", which holds no teleporter 'P'",
            isOnGrid(col, row) ? col : -1, isOnGrid(col, row) ? row : -1);
    return;
  }
  // Marked before the target check, so a teleporter whose target is off the grid is not also
  // reported as having no TELEPORT line.
  c.teleportTargets[col + row * GRID_COLS] = true;
  if (!isOnGrid(toCol, toRow))
    c.fault(line, "TELEPORT target " + cellText(toCol, toRow) + " is off the grid", col, row);
}

// Needs teleportTargets, which checkKeywords fills, so it must run after it.
void checkTeleportersHaveTargets(Checker& c) {
  for (int row = 0; row < c.gridRows; row++) {
    for (int col = 0; col < GRID_COLS; col++) {
      if (c.typeAtCell(col, row) == TYPE_TELEPORT && !c.teleportTargets[col + row * GRID_COLS]) {
        c.fault(c.gridLine[row], "teleporter " + cellText(col, row) + " has no TELEPORT line", col, row);
      }
    }
  }
}

// A keyword the game reads (the designers' note is none).
bool isGameKeyword(const std::string& word) {
  // IDEA is found in the table but is excluded here, so a note after CRYSTALS raises no fault.
  const LevelKeyword* keyword = findLevelKeyword(word.c_str());
  return keyword && keyword->role != ROLE_NOTE;
}

// Gives "1 number" or, for example, "4 numbers".
std::string numbersText(int count) { return std::to_string(count) + (count == 1 ? " number" : " numbers"); }

// Every number of a line against the range the format table gives it.
void checkRanges(Checker& c, int line, const LevelKeyword& keyword, const int32_t* n) {
  // A COL number uses the number after it as its row and checks the pair as one cell. NUMBER_ANY
  // numbers are never checked. For example "DECO 25 3 ..." reports "DECO cell (25, 3) is off the
  // grid".
  std::string word = keyword.word;
  for (int i = 0; i < keyword.numberCount; i++) {
    const KeywordNumber& number = keyword.numbers[i];
    std::string name = word + " " + number.name;
    if (number.kind == NUMBER_COL && i + 1 < keyword.numberCount) {
      if (!isOnGrid(n[i], n[i + 1]))
        c.fault(line, name + " " + cellText(n[i], n[i + 1]) + " is off the grid");
      i++;  // the row went with it
    } else if (number.kind == NUMBER_CELL && !c.hasPicture(n[i])) {
      c.fault(line, name + " " + std::to_string(n[i]) + " has no picture");
    } else if (number.kind == NUMBER_RANGE && (n[i] < number.low || n[i] > number.high)) {
      // A field's own wording replaces the generic range text, so a layer of 2 reads "DECO layer 2
      // is never drawn (0 or 1)".
      if (number.outOfRange) {
        c.fault(line, name + " " + std::to_string(n[i]) + " " + number.outOfRange);
      } else {
        c.fault(line, name + " must be " + std::to_string(number.low) + " to " + std::to_string(number.high) +
                          ", not " + std::to_string(n[i]));
      }
    }
  }
}

// Counts that run across all keyword lines of one file.
struct KeywordState {
  int helpLines = 0;
  int decorations = 0;
};

// Counts a decoration and keeps the pixels its picture covers for the
// decoration rules; its numbers were checked against the format table.
void placeDecoration(Checker& c, KeywordState& state, int line, bool inCells, const int32_t* n) {
  // The counter keeps rising, so every decoration past the limit gets its own fault and none of
  // them is kept.
  if (++state.decorations > MAX_DECORATIONS) {
    c.fault(line, "more than 31 decorations: this one is ignored");
    return;
  }
  // An id outside the table is looked up as cell 0, so the size arrays are never indexed out of
  // range.
  int cell = n[2] >= 0 && n[2] < MAX_CELLS ? n[2] : 0;
  int w = c.setup.cellWidth[cell], h = c.setup.cellHeight[cell];
  // DECO gives cells, which are scaled to pixels, so "DECO 3 2" lands at (120, 80); DECOXY is
  // already in pixels. A size of 0 means one 40-pixel tile.
  c.decorations.push_back({line, inCells ? n[0] * TILE_SIZE : n[0], inCells ? n[1] * TILE_SIZE : n[1],
                           w > 0 ? w : TILE_SIZE, h > 0 ? h : TILE_SIZE, n[2], n[3]});
}

void checkHelpLine(Checker& c, KeywordState& state, int line, const std::string& text, int maxText) {
  // The == test reports only the first line past the page limit, not every extra line.
  if (++state.helpLines == MAX_HELP_PAGE_LINES + 1) {
    c.fault(line,
            "more than " + std::to_string(MAX_HELP_PAGE_LINES) + " help lines do not fit the help page");
  }
  if (static_cast<int>(text.size()) > maxText) {
    c.fault(line, "help text has " + std::to_string(text.size()) + " characters; the help page shows " +
                      std::to_string(maxText));
  }
}

// Raw records follow a MONSTERS line's number directly; skips them and their line end.
void skipMonsterRecords(LineCursor& lines, const std::string& line, const std::string& word, int count) {
  // Finds the digits of the count after the keyword; the raw records begin right after the last
  // digit and may contain line breaks of their own.
  size_t numberAt = line.find_first_not_of(" \t", line.find(word) + word.size());
  size_t numberEnd = numberAt == std::string::npos ? line.size()
                                                   : line.find_first_not_of("-0123456789", numberAt);
  size_t recordsAt = lines.lineStart + (numberEnd == std::string::npos ? line.size() : numberEnd);
  // A negative count skips nothing. The end is clamped to the text, so a short block stops at the
  // end of the file.
  size_t end = std::min(recordsAt + static_cast<size_t>(std::max(count, 0)) * MONSTER_RECORD_BYTES,
                        lines.text.size());
  // The rest of the line holding the last record byte is skipped as well.
  size_t lineEnd = lines.text.find('\n', end);
  lines.at = lineEnd == std::string::npos ? lines.text.size() : lineEnd + 1;
}

// Acts on one keyword line; false once the end line (CRYSTALS) has ended the level.
bool checkKeywordLine(Checker& c, KeywordState& state, LineCursor& lines, const std::string& line) {
  std::string word = firstWord(line);
  const LevelKeyword* keyword = findLevelKeyword(word.c_str());
  // Any first word that is not in the table makes the line a comment, with no fault.
  if (!keyword) return true;  // a comment
  int number = lines.number;
  std::string args = line.substr(line.find(word) + word.size());
  int32_t n[MAX_KEYWORD_NUMBERS] = {};
  // Keywords that take a text, a word or nothing need no numbers here.
  int needed = keyword->text == TEXT_NUMBERS ? keyword->numberCount : 0;
  if (parseKeywordNumbers(args.c_str(), n, needed) < needed) {
    c.fault(number, word + " needs " + numbersText(needed));
    // A CRYSTALS line with too few numbers still ends the keyword section.
    return keyword->role != ROLE_END;
  }
  if (keyword->role == ROLE_END) return false;
  // A teleport's cells are checked against the grid's teleporters below.
  if (keyword->role != ROLE_TELEPORT) checkRanges(c, number, *keyword, n);
  // Everything after the keyword and the one character that follows it; empty when nothing
  // follows.
  std::string text = line.size() > word.size() + 1 ? line.substr(word.size() + 1) : "";
  switch (keyword->role) {
    case ROLE_TELEPORT: checkTeleport(c, number, n); break;
    case ROLE_DECORATION: placeDecoration(c, state, number, true, n); break;
    case ROLE_DECORATION_XY: placeDecoration(c, state, number, false, n); break;
    // A later GRAPHIC line overrides an earlier one, and the last one decides the grid check.
    case ROLE_GRAPHIC_SET: c.graphicSet = n[0]; break;
    case ROLE_HELP_TEXT: checkHelpLine(c, state, number, text, keyword->maxText); break;
    // An icon takes a help line on the page, but it has no text to measure.
    case ROLE_HELP_ICON: checkHelpLine(c, state, number, "", keyword->maxText); break;
    case ROLE_MUSIC: {
      std::string file = firstWord(args);
      if (file.empty())
        c.fault(number, word + " needs a file name");
      else if (!c.setup.musicRoot.empty() && !fileExists(c.setup.musicRoot + "/" + file))
        c.fault(number, word + " file " + file + " does not exist in " + c.setup.musicRoot);
      break;
    }
    // n[0] is the record count; the cursor moves past the records so they are not read as lines.
    case ROLE_MONSTERS: skipMonsterRecords(lines, line, word, n[0]); break;
    case ROLE_NOTE:
      // args starts with the separator character, hence the -1: "IDEA abc" has an args size of 4
      // for a 3-character sentence.
      if (static_cast<int>(args.size()) - 1 > keyword->maxText)
        c.fault(number, "the " + word + " sentence has more than " + std::to_string(keyword->maxText) +
                            " characters");
      break;
    default: break;
  }
  return true;
}

void checkKeywords(Checker& c, LineCursor& lines) {
  KeywordState state;
  std::string line;
  bool ended = false;
  while (lines.next(line)) {
    std::string word = firstWord(line);
    // After CRYSTALS the game stops reading, so the later lines are only checked for keywords it
    // would have wanted.
    if (ended) {
      if (isGameKeyword(word)) c.fault(lines.number, word + " after CRYSTALS is never read");
      continue;
    }
    // A MONSTERS line runs on into its raw records.
    if (static_cast<int>(line.size()) > MAX_LEVEL_LINE && word != keywordOfRole(ROLE_MONSTERS).word) {
      c.fault(lines.number, "line has " + std::to_string(line.size()) + " characters; at most 78");
    }
    // Blank lines have no word and are skipped.
    if (!word.empty()) ended = !checkKeywordLine(c, state, lines, line);
  }
  if (!ended) c.fault(0, "no CRYSTALS line: the level's keyword lines never end");
}

}  // namespace

// For level 12 there are two digits, so 16 * 4 = 64 pixels come off half the screen width, and the
// rest is divided into 8-pixel half glyphs.
int longestTitleName(int number) {
  int digits = static_cast<int>(std::to_string(number).size());
  // The title is centred on the name alone, so the number in front pushes it right.
  return (SCREEN_WIDTH / 2 - TITLE_CHAR_PX * (digits + TITLE_SEPARATOR)) / (TITLE_CHAR_PX / 2);
}

std::vector<LevelFault> checkLevel(const std::string& text, const LevelCheckSetup& setup) {
  // faults and decorations start empty; the other fields start at their defaults.
  Checker c{setup, {}, {}};
  LineCursor lines{text};
  std::string name;
  // An empty text gives this one fault and no other check runs.
  if (!lines.next(name)) {
    c.fault(0, "the file is empty");
    return c.faults;
  }
  checkName(c, name);
  readGrid(c, lines);
  checkKeywords(c, lines);
  // The grid checks come last because they read what the keyword lines set.
  checkGridBytes(c);  // after the keywords: GRAPHIC changes what the grid shows
  checkCrystals(c);
  checkTeleportersHaveTargets(c);
  // Gets the padded grid and the kept decorations, so any decoration past the limit is never
  // checked.
  for (const LevelFault& f : decorationFaults(c.grid, c.decorations)) c.faults.push_back(f);
  return c.faults;
}

bool isLevelListText(const std::string& text) {
  // Only the first line decides: END, or a number, a word and a number, as in "3
  // data/level/a/b.dat 0".
  std::string line = text.substr(0, text.find('\n'));
  std::string word = firstWord(line);
  if (word == "END") return true;
  int check;
  char path[MAX_LIST_LINE + 1];
  int unused;
  return sscanf(line.c_str(), "%d %79s %d", &check, path, &unused) == 3;
}

std::vector<LevelFault> checkLevelList(const std::string& text, const LevelListCheckSetup& setup,
                                       std::vector<ListedLevel>& levels) {
  std::vector<LevelFault> faults;
  auto fault = [&faults](int line, const std::string& message) { faults.push_back({line, -1, -1, message}); };
  LineCursor lines{text};
  std::string line;
  bool ended = false;
  // Lines after END are never read.
  while (!ended && lines.next(line)) {
    if (static_cast<int>(line.size()) > MAX_LIST_LINE)
      fault(lines.number, "line has more than 79 characters");
    if (firstWord(line) == "END") {
      ended = true;
      continue;
    }
    int check;
    int unused;
    char path[MAX_LIST_LINE + 1];
    // A line that does not fit the pattern is reported and skipped, so it is not added to levels.
    if (sscanf(line.c_str(), "%d %79s %d", &check, path, &unused) != 3) {
      fault(lines.number, "a list line reads: check-number level-file 0");
      continue;
    }
    // The fault fires only on the first entry past the limit, but every entry is still appended to
    // levels.
    if (static_cast<int>(levels.size()) == MAX_LEVELS)
      fault(lines.number, "more than 200 levels: the rest are not read");
    levels.push_back(ListedLevel{lines.number, path});
    std::string file = path;
    if (!fileExists(setup.levelRoot + "/" + file))
      fault(lines.number, "level file " + file + " does not exist");
    // data/level/<pack>/<name>.dat has its solution in <solutions>/<pack>/<name>.txt.
    const std::string prefix = "data/level/";
    // A slash after the prefix is required, because a pack folder must sit under data/level/.
    size_t slash = file.find('/', prefix.size());
    // For example "data/level/forest/l01.dat" is packed, and its solution is
    // solutionsDir/forest/l01.txt.
    bool packed = file.compare(0, prefix.size(), prefix) == 0 && slash != std::string::npos &&
                  file.size() > 4 && file.compare(file.size() - 4, 4, ".dat") == 0;
    if (!setup.solutionsDir.empty() && packed) {
      std::string solution = setup.solutionsDir + "/" +
                             file.substr(prefix.size(), file.size() - 4 - prefix.size()) + ".txt";
      if (!fileExists(solution)) fault(lines.number, "no solution file " + solution);
    }
  }
  if (!ended) fault(0, "the list has no END line");
  return faults;
}
