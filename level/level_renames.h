// Kept levels that moved to another file or took another title: the file
// "data/levelpacks/renames.txt" has one line "OLD_PATH NEW_PATH OLD TITLE"
// for each (lines starting with '#' are comments). A level that is replaced
// by a new idea is no rename: it gets a new path and no line here. The list
// merge carries a solved mark across a rename; loading a saved game finds
// the level it was saved in by its old title.
#pragma once
#include <string>
#include <vector>

constexpr const char* LEVEL_RENAMES_FILE = "data/levelpacks/renames.txt";

struct LevelRename {
  std::string oldPath;
  std::string newPath;
  std::string oldTitle;  // the level's first line then, without its line end
};

// Reads a renames file through the file layer; a missing file holds none. A
// line that is not a rename is left out and described in *problems
// ("FILE:LINE: what is wrong") when problems is given.
std::vector<LevelRename> readLevelRenames(const char* path, std::vector<std::string>* problems = nullptr);

// Where the level first kept at path lives now, following renames in turn
// (a level renamed twice has two lines); path itself when it was never renamed.
std::string renamedLevelPath(const std::vector<LevelRename>& renames, const std::string& path);
