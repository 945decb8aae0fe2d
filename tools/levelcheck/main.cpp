// levelcheck: checks level files and level lists and prints one line per
// fault, "FILE:LINE: message"; exits 1 when it found any.
//   levelcheck [--source DIR] [--runtime DIR] [--solutions DIR] FILE...
// A file whose first line is a list line or END is a level list: its own
// lines are checked, then every level it names (paths relative to the source
// folder), numbered as the list numbers them. Pictures come from the art list
// DIR/data/art/cells.art of the source folder, MUSIC files from the runtime
// folder, solutions from DIR/data/solutions of the source folder unless
// --solutions names another folder.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/level_check.h"

namespace {

struct Options {
  std::string source = LEVELCHECK_SOURCE_DIR;
  std::string runtime = LEVELCHECK_RUNTIME_DIR;
  std::string solutions;
  std::vector<std::string> files;
};

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Cells with a picture: every "cell ID PAINTER" and "image ID FILE W H PAINTER"
// line of the art list whose painter is not "blank".
bool readPictures(const std::string& artList, bool* hasPicture) {
  std::ifstream in(artList);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, painter, unused;
    int id = -1;
    words >> kind >> id;
    if (kind == "image") words >> unused >> unused >> unused;
    if ((kind != "cell" && kind != "image") || !(words >> painter)) continue;
    if (id >= 0 && id < MAX_CELLS && painter != "blank") hasPicture[id] = true;
  }
  return true;
}

int report(const std::string& file, const std::vector<LevelFault>& faults) {
  for (const LevelFault& f : faults) {
    std::string where = f.col >= 0 ? " (column " + std::to_string(f.col) + ", row " + std::to_string(f.row) + ")" : "";
    printf("%s:%d:%s %s\n", file.c_str(), f.line, where.c_str(), f.message.c_str());
  }
  return static_cast<int>(faults.size());
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int checkLevelFile(const std::string& path, LevelCheckSetup& setup, int titleNumber) {
  std::string text;
  if (!readFile(path, text)) return report(path, {{0, -1, -1, "cannot read the file"}});
  setup.isHub = endsWith(path, "data/level/main.dat");
  setup.titleNumber = titleNumber;
  return report(path, checkLevel(text, setup));
}

int checkListFile(const std::string& path, const std::string& text, const Options& options,
                  LevelCheckSetup& setup) {
  LevelListCheckSetup listSetup{options.source, options.solutions};
  std::vector<ListedLevel> levels;
  int faults = report(path, checkLevelList(text, listSetup, levels));
  for (size_t i = 0; i < levels.size(); i++) {
    std::string level = options.source + "/" + levels[i].file;
    std::ifstream exists(level);
    if (exists) faults += checkLevelFile(level, setup, static_cast<int>(i) + 1);
  }
  return faults;
}

bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    bool takesValue = arg == "--source" || arg == "--runtime" || arg == "--solutions";
    if (takesValue && i + 1 >= argc) return false;
    if (arg == "--source") options.source = argv[++i];
    else if (arg == "--runtime") options.runtime = argv[++i];
    else if (arg == "--solutions") options.solutions = argv[++i];
    else if (arg.compare(0, 2, "--") == 0) return false;
    else options.files.push_back(arg);
  }
  if (options.solutions.empty() && isDirectory(options.source + "/data/solutions")) {
    options.solutions = options.source + "/data/solutions";
  }
  return !options.files.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    fprintf(stderr, "usage: levelcheck [--source DIR] [--runtime DIR] [--solutions DIR] FILE...\n");
    return 2;
  }
  LevelCheckSetup setup;
  std::string artList = options.source + "/data/art/cells.art";
  if (!readPictures(artList, setup.cellHasPicture)) {
    fprintf(stderr, "levelcheck: cannot read the art list %s\n", artList.c_str());
    return 2;
  }
  setup.musicRoot = options.runtime;
  int faults = 0;
  for (const std::string& file : options.files) {
    std::string text;
    if (readFile(file, text) && isLevelListText(text)) {
      faults += checkListFile(file, text, options, setup);
    } else {
      faults += checkLevelFile(file, setup, LevelCheckSetup().titleNumber);
    }
  }
  return faults > 0 ? 1 : 0;
}
