// levelrenames RENAMES ROOT TABLE: writes the table the level-list merge
// reads to carry solved marks across renamed levels, one line a rename:
//   OLD_PATH NEW_PATH OLD_CHECK NEW_CHECK
// NEW_PATH is where the level lives now (renames followed in turn), the two
// numbers the completion checks of its old title and of its present one (the
// first line of ROOT/NEW_PATH). A broken line or a level that is not there
// is reported ("FILE:LINE: message") and makes it exit 1. A missing RENAMES
// file gives an empty table. The table is written through the game's safe
// writer, so the merge never reads half of one.
#include <cstdio>
#include <string>
#include <vector>

#include "archive/pak.h"
#include "level/level_list.h"
#include "level/level_renames.h"

namespace {

// The level's name as the level list reads it: its first line, line end included.
bool readTitle(const std::string& path, char* name) {
  PakFile* file = pak_fopen(path.c_str(), "r");
  bool read = file && pak_fgets(name, LEVEL_NAME_SIZE, file);
  pak_fclose(file);
  return read;
}

bool writeTable(FILE* file, const void* table) {
  const std::string* text = static_cast<const std::string*>(table);
  return fwrite(text->data(), 1, text->size(), file) == text->size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: levelrenames RENAMES ROOT TABLE\n");
    return 2;
  }
  std::vector<std::string> problems;
  std::vector<LevelRename> renames = readLevelRenames(argv[1], &problems);
  std::string root = argv[2];
  std::string table;
  for (const LevelRename& r : renames) {
    std::string now = renamedLevelPath(renames, r.oldPath);
    char title[LEVEL_NAME_SIZE];
    if (!readTitle(root + "/" + now, title)) {
      problems.push_back(std::string(argv[1]) + ": " + r.oldPath + " was renamed to " + now +
                         ", which is not there");
      continue;
    }
    table += r.oldPath + " " + now + " " + std::to_string(completionCheck((r.oldTitle + "\n").c_str())) +
             " " + std::to_string(completionCheck(title)) + "\n";
  }
  for (const std::string& p : problems) fprintf(stderr, "%s\n", p.c_str());
  std::string failure = std::string("levelrenames: I cannot write ") + argv[3] + "\n";
  if (writeFileSafely(argv[3], writeTable, &table, failure.c_str(), REPORT_EVERY_FAILURE) != 0) return 1;
  return problems.empty() ? 0 : 1;
}
