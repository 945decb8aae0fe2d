// Reading the renames file (see level_renames.h).
#include "level/level_renames.h"

#include <cstdio>
#include <cstring>

#include "archive/pak.h"

namespace {

constexpr int RENAME_LINE_SIZE = 512;  // two paths and a title, with room to spare
const char* const BLANKS = " \t\r\n";

// The next blank-separated word of text from *at on; "" at the end.
std::string nextWord(const std::string& text, size_t* at) {
  size_t start = text.find_first_not_of(BLANKS, *at);
  if (start == std::string::npos) {
    *at = text.size();
    return "";
  }
  size_t end = text.find_first_of(BLANKS, start);
  if (end == std::string::npos) end = text.size();
  *at = end;
  return text.substr(start, end - start);
}

// The rest of the line from at on, without its leading blanks and line end.
std::string restOfLine(const std::string& text, size_t at) {
  size_t start = text.find_first_not_of(BLANKS, at);
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(BLANKS);
  return text.substr(start, end + 1 - start);
}

}  // namespace

std::vector<LevelRename> readLevelRenames(const char* path, std::vector<std::string>* problems) {
  std::vector<LevelRename> renames;
  PakFile* file = pak_fopen(path, "r");
  if (!file) return renames;
  char buffer[RENAME_LINE_SIZE];
  for (int number = 1; pak_fgets(buffer, sizeof buffer, file); number++) {
    std::string line = buffer;
    bool whole = !line.empty() && line.back() == '\n';
    if (!whole && !skipRestOfLine(file)) break;  // no text file
    size_t at = 0;
    LevelRename rename;
    rename.oldPath = nextWord(line, &at);
    if (rename.oldPath.empty() || rename.oldPath[0] == '#') continue;  // a blank or comment line
    rename.newPath = nextWord(line, &at);
    rename.oldTitle = restOfLine(line, at);
    if (whole && !rename.oldTitle.empty()) {
      renames.push_back(rename);
    } else if (problems) {
      const char* problem = whole ? "not OLD_PATH NEW_PATH OLD TITLE" : "the line is too long";
      problems->push_back(std::string(path) + ":" + std::to_string(number) + ": " + problem);
    }
  }
  pak_fclose(file);
  return renames;
}

std::string renamedLevelPath(const std::vector<LevelRename>& renames, const std::string& path) {
  std::string now = path;
  // Each step follows one line; a circle of renames ends after as many steps.
  for (size_t step = 0; step < renames.size(); step++) {
    const LevelRename* next = nullptr;
    for (const LevelRename& r : renames)
      if (r.oldPath == now && r.newPath != now) next = &r;
    if (!next) break;
    now = next->newPath;
  }
  return now;
}
