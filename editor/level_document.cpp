// Reading, writing and changing a level file as text (see level_document.h).
#include "editor/level_document.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"
#include "level/level_format.h"
#include "objects/monsters.h"

namespace {

// The byte that newLevelDocument puts on every edge cell of a new grid.
constexpr unsigned char BORDER_WALL = 'X';
// A level file is a few kilobytes; a file far larger is no level, and its
// lines would be kept in memory without end.
constexpr off_t MAX_LEVEL_FILE_BYTES = 1 << 20;

// One line without its line end (and without a carriage return before it);
// false at the end of the file. What a line holds beyond MAX_LINE_LENGTH
// bytes is dropped.
bool readTextLine(FILE* file, std::string* line) {
  // The line is cleared first, so a call that meets the end of the file leaves an empty string
  // behind.
  line->clear();
  int c;
  bool any = false;
  // The flag becomes true on the first byte read, so a last line with no line end still counts as
  // a line, and a bare "\n" gives true with empty text.
  while ((c = fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    // Bytes past the limit are still consumed up to the line end, so the next call starts on the
    // next line, not in the middle of this one.
    if (line->size() < static_cast<size_t>(MAX_LINE_LENGTH)) line->push_back(static_cast<char>(c));
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return any;
}

// The keyword of a role of the format table.
const char* word(KeywordRole role) { return keywordOfRole(role).word; }

// Leading blanks and tabs are skipped, so "  HELP hi" gives "HELP"; a line of only blanks gives
// "".
std::string firstWord(const std::string& text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  size_t end = text.find_first_of(" \t", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The text after the keyword and one separator.
std::string afterKeyword(const std::string& text, const char* keyword) {
  // Callers pass only lines whose first word is the keyword, so the first match is that word.
  // Exactly one separator byte is skipped: "HELP  hi" gives " hi", and a line holding only "HELP"
  // gives "".
  size_t at = text.find(keyword) + strlen(keyword);
  return at < text.size() ? text.substr(at + 1) : "";
}

// The whole first word must match, so a "HELPICON" line is not taken for a "HELP" line.
bool isKeywordLine(const DocumentLine& line, const char* keyword) { return firstWord(line.text) == keyword; }
bool isKeywordLine(const DocumentLine& line, KeywordRole role) { return isKeywordLine(line, word(role)); }

// Reads the raw records of a MONSTERS block and the rest of its line.
void readMonsterRecords(FILE* file, DocumentLine* line) {
  // strtol gives 0 for a count it cannot parse; a count outside 0..MAX_MONSTERS is also treated as
  // 0, and no records are read.
  long count = strtol(afterKeyword(line->text, word(ROLE_MONSTERS)).c_str(), nullptr, 10);
  if (count < 0 || count > MAX_MONSTERS) count = 0;
  for (long i = 0; i < count * MONSTER_RECORD_BYTES; i++) {
    int c = fgetc(file);
    // A file that ends inside the records keeps the bytes read so far.
    if (c == EOF) return;
    line->records.push_back(static_cast<char>(c));
  }
  // The line end after the records is read and dropped; levelDocumentText writes it back after
  // them.
  std::string rest;
  readTextLine(file, &rest);
}

// The numbers of a keyword line; false when fewer parse than the keyword has.
bool parseNumbers(const DocumentLine& line, KeywordRole role, int32_t* numbers) {
  // The numbers array must hold at least keyword.numberCount values; callers pass arrays of
  // MAX_KEYWORD_NUMBERS.
  const LevelKeyword& keyword = keywordOfRole(role);
  std::string args = afterKeyword(line.text, keyword.word);
  return parseKeywordNumbers(args.c_str(), numbers, keyword.numberCount) == keyword.numberCount;
}

}  // namespace

LevelDocument newLevelDocument() {
  LevelDocument document;
  for (int row = 0; row < GRID_ROWS; row++)
    for (int col = 0; col < GRID_COLS; col++) {
      // On the first and last row and column, so a new room is closed on all four sides.
      bool edge = row == 0 || col == 0 || row == GRID_ROWS - 1 || col == GRID_COLS - 1;
      document.grid[row][col] = edge ? BORDER_WALL : ' ';
    }
  return document;
}

bool readLevelDocument(const char* path, LevelDocument* document) {
  FILE* file = openRegularFile(path);
  if (!file) return false;
  struct stat st;
  // The size is checked before anything is read; a failed fstat is reported with the same message
  // and also gives false.
  if (fstat(fileno(file), &st) != 0 || st.st_size > MAX_LEVEL_FILE_BYTES) {
    printf("%s is too large to be a level file\n", path);
    fclose(file);
    return false;
  }
  *document = LevelDocument();
  readTextLine(file, &document->name);
  std::string line;
  for (int row = 0; row < GRID_ROWS; row++) {
    bool read = readTextLine(file, &line);
    for (int col = 0; col < GRID_COLS; col++) {
      // Short grid lines are padded with blanks, and bytes past GRID_COLS are ignored; once the
      // file has ended, every later row is blank.
      bool present = read && col < static_cast<int>(line.size());
      document->grid[row][col] = present ? static_cast<unsigned char>(line[col]) : ' ';
    }
  }
  // The END line stops the loop and is not kept, because levelDocumentText writes it anew from the
  // grid; lines after it are not kept either.
  while (readTextLine(file, &line)) {
    if (firstWord(line) == word(ROLE_END)) break;
    DocumentLine entry = {line, ""};
    // The records must be read right here, before the next text line, since they follow the
    // MONSTERS line directly in the file.
    if (firstWord(line) == word(ROLE_MONSTERS)) readMonsterRecords(file, &entry);
    document->lines.push_back(entry);
  }
  fclose(file);
  return true;
}

int countCrystals(const LevelDocument& document) {
  int count = 0;
  for (const auto& row : document.grid)
    for (unsigned char byte : row) count += byte >= '0' && byte <= '9';
  return count;
}

std::string levelDocumentText(const LevelDocument& document) {
  std::string text = document.name + "\n";
  for (const auto& row : document.grid) {
    // The GRID_COLS raw bytes of each row are written as they are, including zero bytes.
    text.append(reinterpret_cast<const char*>(row), GRID_COLS);
    text += "\n";
  }
  for (const DocumentLine& line : document.lines) {
    text += line.text + "\n";
    // A MONSTERS line is followed by its raw records and a line end of their own.
    if (isKeywordLine(line, ROLE_MONSTERS)) text += line.records + "\n";
  }
  // The count is taken from the grid at save time: a grid holding three '5' bytes ends the text
  // with the END keyword and " 3".
  text += std::string(word(ROLE_END)) + " " + std::to_string(countCrystals(document)) + "\n";
  return text;
}

std::string keywordValue(const LevelDocument& document, const char* keyword) {
  for (const DocumentLine& line : document.lines)
    if (isKeywordLine(line, keyword)) return afterKeyword(line.text, keyword);
  return "";
}

bool hasKeyword(const LevelDocument& document, const char* keyword) {
  for (const DocumentLine& line : document.lines)
    if (isKeywordLine(line, keyword)) return true;
  return false;
}

void setKeyword(LevelDocument* document, const char* keyword, const std::string& value, bool bare) {
  // A bare keyword is written only when the value is empty and bare is set; an empty value without
  // bare gives the keyword and a trailing blank.
  std::string text = value.empty() && bare ? std::string(keyword) : std::string(keyword) + " " + value;
  for (DocumentLine& line : document->lines) {
    // Only the first matching line is rewritten; any later duplicates stay as they are.
    if (isKeywordLine(line, keyword)) {
      line.text = text;
      return;
    }
  }
  document->lines.push_back({text, ""});
}

void removeKeyword(LevelDocument* document, const char* keyword) {
  std::vector<DocumentLine> kept;
  for (const DocumentLine& line : document->lines)
    if (!isKeywordLine(line, keyword)) kept.push_back(line);
  document->lines = kept;
}

std::vector<std::string> helpEntries(const LevelDocument& document) {
  std::vector<std::string> entries;
  for (const DocumentLine& line : document.lines) {
    if (isKeywordLine(line, ROLE_HELP_TEXT)) entries.push_back(afterKeyword(line.text, word(ROLE_HELP_TEXT)));
    if (isKeywordLine(line, ROLE_HELP_ICON))
      entries.push_back("ICON " + afterKeyword(line.text, word(ROLE_HELP_ICON)));
  }
  return entries;
}

void setHelpEntries(LevelDocument* document, const std::vector<std::string>& entries) {
  std::vector<DocumentLine> kept;
  size_t insertAt = std::string::npos;
  for (const DocumentLine& line : document->lines) {
    if (isKeywordLine(line, ROLE_HELP_TEXT) || isKeywordLine(line, ROLE_HELP_ICON)) {
      // Remembers where, among the kept lines, the first help line stood, so the new help lines
      // take its place.
      if (insertAt == std::string::npos) insertAt = kept.size();
      continue;
    }
    kept.push_back(line);
  }
  if (insertAt == std::string::npos) insertAt = kept.size();
  std::vector<DocumentLine> help;
  for (const std::string& entry : entries) {
    // An entry starting with "ICON " becomes a HELPICON line holding the rest: "ICON 7" gives the
    // HELPICON keyword followed by " 7". Any other entry becomes a HELP line.
    bool icon = entry.compare(0, 5, "ICON ") == 0;
    std::string keyword = word(icon ? ROLE_HELP_ICON : ROLE_HELP_TEXT);
    help.push_back({keyword + " " + (icon ? entry.substr(5) : entry), ""});
  }
  kept.insert(kept.begin() + static_cast<long>(insertAt), help.begin(), help.end());
  document->lines = kept;
}

std::vector<TeleportLink> teleportLinks(const LevelDocument& document) {
  std::vector<TeleportLink> links;
  for (const DocumentLine& line : document.lines) {
    int32_t n[MAX_KEYWORD_NUMBERS];
    // Teleport lines whose numbers do not all parse are skipped.
    if (isKeywordLine(line, ROLE_TELEPORT) && parseNumbers(line, ROLE_TELEPORT, n))
      links.push_back({n[0], n[1], n[2], n[3]});
  }
  return links;
}

void setTeleportTarget(LevelDocument* document, int col, int row, int targetCol, int targetRow) {
  std::vector<DocumentLine> kept;
  for (const DocumentLine& line : document->lines) {
    int32_t n[MAX_KEYWORD_NUMBERS];
    // Every line for the source cell is dropped, so duplicates collapse into the single line
    // appended below.
    bool same = isKeywordLine(line, ROLE_TELEPORT) && parseNumbers(line, ROLE_TELEPORT, n) && n[0] == col &&
                n[1] == row;
    if (!same) kept.push_back(line);
  }
  document->lines = kept;
  // A negative target column only removes the link.
  if (targetCol < 0) return;
  char text[80];
  snprintf(text, sizeof text, "%s %d %d %d %d", word(ROLE_TELEPORT), col, row, targetCol, targetRow);
  document->lines.push_back({text, ""});
}

std::vector<DecorationEntry> decorationEntries(const LevelDocument& document) {
  std::vector<DecorationEntry> entries;
  // The line index is kept, so removeDecorationsAt can erase the matching line.
  for (size_t i = 0; i < document.lines.size(); i++) {
    const DocumentLine& line = document.lines[i];
    int32_t n[MAX_KEYWORD_NUMBERS];
    // As the game reads them: a cell whose pixels would not fit an int is no decoration.
    if (isKeywordLine(line, ROLE_DECORATION) && parseNumbers(line, ROLE_DECORATION, n) &&
        labs(n[0]) <= MAX_GRID_NUMBER && labs(n[1]) <= MAX_GRID_NUMBER)
      entries.push_back({n[0] * TILE_SIZE, n[1] * TILE_SIZE, n[2], n[3], i});
    if (isKeywordLine(line, ROLE_DECORATION_XY) && parseNumbers(line, ROLE_DECORATION_XY, n))
      entries.push_back({n[0], n[1], n[2], n[3], i});
  }
  return entries;
}

void addDecoration(LevelDocument* document, int col, int row, int cell, int layer) {
  char text[80];
  snprintf(text, sizeof text, "%s %d %d %d %d", word(ROLE_DECORATION), col, row, cell, layer);
  document->lines.push_back({text, ""});
}

bool removeDecorationsAt(LevelDocument* document, int col, int row) {
  std::vector<DecorationEntry> entries = decorationEntries(*document);
  bool removed = false;
  // The entries are in ascending line order, so erasing from the back leaves the indices still to
  // be visited valid.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // Negative pixels are skipped because integer division truncates toward zero: an x of -5
    // divides to column 0 for any TILE_SIZE above 5.
    if (it->x / TILE_SIZE != col || it->y / TILE_SIZE != row || it->x < 0 || it->y < 0) continue;
    document->lines.erase(document->lines.begin() + static_cast<long>(it->line));
    removed = true;
  }
  return removed;
}
