// levelcheck: checks level files and level lists and prints one line per
// fault, "FILE:LINE: message"; exits 1 when it found any.
//   levelcheck [--source DIR] [--runtime DIR] [--solutions DIR] FILE...
//   levelcheck --table [--source DIR]
// A file whose first line is a list line or END is a level list: its own
// lines are checked, then every level it names (paths relative to the source
// folder), numbered as the list numbers them. Pictures come from the art list
// DIR/data/art/cells.art of the source folder, MUSIC files from the runtime
// folder, solutions from DIR/data/solutions of the source folder unless
// --solutions names another folder.
// --table prints data/level/README.md instead: every level of the six packs
// with its idea, what it uses and the length of its solution.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "level/grid_chars.h"
#include "level/level.h"
#include "level/level_check.h"
#include "level/level_format.h"
#include "objects/game_object.h"
#include "objects/object_names.h"

namespace {

struct Options {
  std::string source = LEVELCHECK_SOURCE_DIR;
  std::string runtime = LEVELCHECK_RUNTIME_DIR;
  std::string solutions;
  std::vector<std::string> files;
  bool table = false;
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
// The cells the art list gives a picture, and their sizes: a cell line takes
// the size of the sheet line above it, an image line names its own.
bool readPictures(const std::string& artList, LevelCheckSetup& setup) {
  std::ifstream in(artList);
  if (!in) return false;
  std::string line;
  int sheetWidth = 0, sheetHeight = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind, painter, unused;
    int id = -1, width = 0, height = 0;
    words >> kind;
    if (kind == "sheet") words >> unused >> sheetWidth >> sheetHeight;
    words >> id;
    if (kind == "cell") width = sheetWidth, height = sheetHeight;
    if (kind == "image") words >> unused >> width >> height;
    if ((kind != "cell" && kind != "image") || !(words >> painter)) continue;
    if (id >= 0 && id < MAX_CELLS && painter != "blank") {
      setup.cellHasPicture[id] = true;
      setup.cellWidth[id] = width;
      setup.cellHeight[id] = height;
    }
  }
  return true;
}

int report(const std::string& file, const std::vector<LevelFault>& faults) {
  for (const LevelFault& f : faults) {
    std::string where = f.col >= 0
                            ? " (column " + std::to_string(f.col) + ", row " + std::to_string(f.row) + ")"
                            : "";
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
    if (arg == "--source")
      options.source = argv[++i];
    else if (arg == "--runtime")
      options.runtime = argv[++i];
    else if (arg == "--solutions")
      options.solutions = argv[++i];
    else if (arg == "--table")
      options.table = true;
    else if (arg.compare(0, 2, "--") == 0)
      return false;
    else
      options.files.push_back(arg);
  }
  if (options.solutions.empty() && isDirectory(options.source + "/data/solutions")) {
    options.solutions = options.source + "/data/solutions";
  }
  return options.table || !options.files.empty();
}

const char* const PACKS[] = {"easy", "medium", "hard", "pack1", "pack2", "pack3"};
const char* const PACK_TITLES[] = {
    "Easy", "Medium", "Hard", "Peat Bog (pack1)", "Salt Mine (pack2)", "Clockwork (pack3)"};

// What a level is made of, as the table shows it.
struct LevelSummary {
  std::string name;
  std::string idea;
  std::vector<std::string> uses;
  int graphicSet = 0;
};

// The objects with rules of their own, in the order the table lists them;
// then the monsters. Their names are the ones players read (object_names.h).
const int USED_TYPES[] = {
    CELL_SOFT_PEAT,   CELL_SOFT_SAND, CELL_SOFT_HEATHER, CELL_SOFT_MOSS,      CELL_SOFT_SPOIL,
    CELL_SOFT_GRAVEL, TYPE_ROCK,      TYPE_PUSH_BLOCK,   TYPE_SHELL,          TYPE_FRAGILE,
    TYPE_BALL,        TYPE_BOMB,      TYPE_SPRING,       TYPE_TELEPORT,       TYPE_FLIP_SWITCH,
    TYPE_SLIPPERY,    TYPE_SMASHABLE, TYPE_BREAKER,      TYPE_BREAKABLE_WALL,
};

// The names the table uses, in its order.
std::vector<std::string> useNames() {
  std::vector<std::string> names;
  for (int type : USED_TYPES) names.push_back(objectName(type));
  for (int variant = 1; variant <= MONSTER_VARIANTS; variant++) names.push_back(monsterName(variant));
  return names;
}

void addUse(LevelSummary& summary, const char* name) {
  for (const std::string& use : summary.uses) {
    if (use == name) return;
  }
  summary.uses.push_back(name);
}

std::string afterWord(const std::string& line, size_t wordLength) {
  std::string rest = line.size() > wordLength ? line.substr(wordLength + 1) : "";
  if (!rest.empty() && rest.back() == '\r') rest.pop_back();
  return rest;
}

LevelSummary summarize(const std::string& text) {
  LevelSummary summary;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, summary.name);
  bool present[MAX_CELLS] = {};
  bool monsters[MONSTER_VARIANTS + 1] = {};  // by variant 1..5
  for (int row = 0; row < GRID_ROWS && std::getline(lines, line); row++) {
    for (size_t col = 0; col < line.size() && col < GRID_COLS; col++) {
      unsigned char byte = static_cast<unsigned char>(line[col]);
      GridRole role = gridCharRole(byte);
      if (role == GRID_MONSTER) monsters[gridCharMonster(byte)] = true;
      if (role == GRID_OBJECT) present[gridCharType(byte)] = true;
    }
  }
  // The settings the level's lines give, read by the format table into a level of its own
  // (the saved game's SCENARIO, LEVEL and GOTCRYSTALS set the game's globals, unused here).
  Level settings;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    const LevelKeyword* keyword = findLevelKeyword(word.c_str());
    if (!keyword) continue;
    if (keyword->role == ROLE_NOTE) summary.idea = afterWord(line, word.size());
    bool setting = keyword->role == ROLE_SETTING || keyword->role == ROLE_GRAPHIC_SET;
    if (setting && keyword->setting) {
      int32_t value = 0;
      if (parseKeywordNumbers(keywordArguments(line.c_str(), *keyword), &value, 1) == 1)
        *keyword->setting(&settings) = value;
    }
    if (keyword->role == ROLE_MONSTERS) monsters[1] = true;  // recorded monsters: shown as the first kind
    if (keyword->role == ROLE_END) break;
  }
  summary.graphicSet = settings.graphicSet;
  for (int type : USED_TYPES)
    if (present[type]) addUse(summary, objectName(type));
  for (int variant = 1; variant <= MONSTER_VARIANTS; variant++)
    if (monsters[variant]) addUse(summary, monsterName(variant));
  if (settings.floating != 0) addUse(summary, "floating");
  return summary;
}

// What a level's solution file (and its trap file) say for the table.
struct SolutionFacts {
  int moves = 0;        // arrow steps of the written solution ("# moves: RRD..")
  double seconds = 0;   // its length in play: the last "at" line
  int slots = -1;       // "# solver: N": the fewest 400 ms slots the solver found
  int steps = -1;       // "# solver steps: N": the fewest arrow steps it found
  std::string proven;   // "# solver proven: slots, steps" (or one of them, or none)
  int difficulty = -1;  // "# difficulty: N"
  bool warmUp = false;  // "# warm-up": a level without a trap
};

SolutionFacts readSolution(const std::string& solution) {
  SolutionFacts facts;
  int lastMs = 0;
  std::istringstream lines(solution);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 9, "# moves: ") == 0) {
      for (char c : line.substr(9)) facts.moves += c == 'U' || c == 'D' || c == 'L' || c == 'R';
    }
    int at;
    if (sscanf(line.c_str(), " at %d", &at) == 1 && at > lastMs) lastMs = at;
    sscanf(line.c_str(), "# solver: %d", &facts.slots);
    sscanf(line.c_str(), "# solver steps: %d", &facts.steps);
    sscanf(line.c_str(), "# difficulty: %d", &facts.difficulty);
    if (line.compare(0, 17, "# solver proven: ") == 0) facts.proven = line.substr(17);
    if (line == "# warm-up") facts.warmUp = true;
  }
  facts.seconds = lastMs / 1000.0;
  return facts;
}

// A solver length for the table, marked when the solver proved it fewest.
std::string solverLength(int length, const SolutionFacts& facts, const char* measure) {
  if (length < 0) return "—";
  bool proven = facts.proven.find(measure) != std::string::npos;
  return std::to_string(length) + (proven ? " proven" : "");
}

// The trap column: proven when the solver found no way on after the trap
// ("# solver after: UNSOLVED" in the trap file, written with the suite's
// budget), replayed when the trap file exists, warm-up when the solution says
// so; blank in the tutorial pack.
std::string trapText(const std::string& pack, const std::string& trapFile, const SolutionFacts& facts) {
  std::string trap;
  if (readFile(trapFile, trap))
    return trap.find("\n# solver after: UNSOLVED") != std::string::npos ||
                   trap.rfind("# solver after: UNSOLVED", 0) == 0
               ? "proven"
               : "replayed";
  if (facts.warmUp) return "warm-up";
  return pack == "easy" ? "" : "—";
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text.empty() ? "crystals only" : text;
}

// The designers' table of every level, for data/level/README.md.
int printTable(const Options& options) {
  printf("# The levels of Brindlemoor\n\n");
  printf("Made by `tools/levels/leveltable` (`levelcheck --table`) from the level lists, the levels'\n");
  printf("IDEA lines and the solutions in `data/solutions/`; a test fails when this file is stale.\n");
  printf("Moves counts the arrow steps of the written solution, seconds its length in play. Slots\n");
  printf("and steps are the solver's shortest solution in 400 ms slots (waits included; a line\n");
  printf("`# solver: N` in the solution file) and in arrow steps (waits free; `# solver steps: N`),\n");
  printf("marked proven when the solver proved no shorter one exists (`# solver proven:`). Trap:\n");
  printf("proven when the solver finds no way on after the level's trap play within the suite's\n");
  printf("budget (`# solver after: UNSOLVED` in `<name>.trap.txt`), replayed when the trap play\n");
  printf("exists, warm-up when the solution says `# warm-up`. Difficulty (1 to 5) comes from a line\n");
  printf("`# difficulty: N`. `tools/levels/solveall` renews the solver's lines and this table.\n");
  std::map<std::string, int> useCounts;
  std::map<int, int> setCounts;
  for (size_t p = 0; p < sizeof PACKS / sizeof PACKS[0]; p++) {
    std::string list;
    if (!readFile(options.source + "/data/levels_" + PACKS[p] + ".txt", list)) continue;
    std::vector<ListedLevel> levels;
    checkLevelList(list, LevelListCheckSetup{options.source, ""}, levels);
    printf("\n## %s\n\n", PACK_TITLES[p]);
    printf("| # | Name | Idea | Uses | Set | Moves | Seconds | Slots | Steps | Trap | Difficulty |\n");
    printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < levels.size(); i++) {
      std::string text, solution;
      readFile(options.source + "/" + levels[i].file, text);
      LevelSummary summary = summarize(text);
      std::string file = levels[i].file;
      size_t slash = file.rfind('/');
      std::string base = file.substr(slash + 1, file.size() - slash - 5);
      std::string solutionFile = options.source + "/data/solutions/" + PACKS[p] + "/" + base;
      SolutionFacts facts;
      std::string movesText = "—", secondsText = "—";
      if (readFile(solutionFile + ".txt", solution)) {
        facts = readSolution(solution);
        movesText = std::to_string(facts.moves);
        char buffer[32];
        snprintf(buffer, sizeof buffer, "%.1f", facts.seconds);
        secondsText = buffer;
      }
      std::string difficulty = facts.difficulty > 0 ? std::to_string(facts.difficulty) : "—";
      printf("| %zu | %s | %s | %s | %d | %s | %s | %s | %s | %s | %s |\n", i + 1, summary.name.c_str(),
             summary.idea.empty() ? "—" : summary.idea.c_str(), joined(summary.uses).c_str(),
             summary.graphicSet, movesText.c_str(), secondsText.c_str(),
             solverLength(facts.slots, facts, "slots").c_str(),
             solverLength(facts.steps, facts, "steps").c_str(),
             trapText(PACKS[p], solutionFile + ".trap.txt", facts).c_str(), difficulty.c_str());
      for (const std::string& use : summary.uses) useCounts[use]++;
      setCounts[summary.graphicSet]++;
    }
  }
  printf("\n## Coverage\n\n| Object | Levels |\n|---|---|\n");
  for (const std::string& name : useNames()) {
    auto counted = useCounts.find(name);
    if (counted == useCounts.end()) continue;
    printf("| %s | %d |\n", name.c_str(), counted->second);
    useCounts.erase(counted);
  }
  if (useCounts.count("floating")) printf("| floating | %d |\n", useCounts["floating"]);
  for (const auto& set : setCounts) printf("| graphic set %d | %d |\n", set.first, set.second);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    fprintf(stderr, "usage: levelcheck [--source DIR] [--runtime DIR] [--solutions DIR] FILE...\n");
    return 2;
  }
  if (options.table) return printTable(options);
  LevelCheckSetup setup;
  std::string artList = options.source + "/data/art/cells.art";
  if (!readPictures(artList, setup)) {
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
