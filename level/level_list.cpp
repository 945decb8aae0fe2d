// Level lists and progress: reading a pack's list with the solved marks and
// writing it back without ever leaving a half-written file behind.
#include "level/level_list.h"

#include <cstdio>
#include <cstring>

#include <string>
#include <vector>

#include "archive/pak.h"
#include "level/level_renames.h"

LevelListEntry g_levelList[MAX_LEVELS];
int g_levelCount = 0;
int g_levelIndex = 0;
int g_scenario = 0;
char g_levelListPath[LEVEL_LIST_PATH_SIZE];

int32_t completionCheck(const char* name) {
  // The first three characters as signed bytes; a shorter name counts as padded with 0.
  int32_t c[3] = {0, 0, 0};
  for (int i = 0; i < 3 && name[i] != '\0'; i++) c[i] = static_cast<signed char>(name[i]);
  int32_t mixed = (c[0] + 128) * 7919 + (c[1] + 128) * 104729 + (c[2] + 128) * 613;
  return 1 + mixed % 65521;  // 1..65521: a solved level is never written as 0
}

const char* levelListFile(int scenario) {
  switch (scenario) {
    case 2: return "data/levels_medium.txt";
    case 3: return "data/levels_hard.txt";
    case 4: return "data/levels_pack1.txt";
    case 5: return "data/levels_pack2.txt";
    case 6: return "data/levels_pack3.txt";
    default: return "data/levels_easy.txt";
  }
}

static void firstWord(const char* line, char* word, size_t size) {
  word[0] = '\0';
  char format[16];
  snprintf(format, sizeof format, "%%%zus", size - 1);
  sscanf(line, format, word);
}

// Reads the first line of a level file into name; an empty name when the file is missing.
static bool readLevelName(const char* file, char* name) {
  name[0] = '\0';
  PakFile* f = pak_fopen(file, "r");
  if (!f) return false;
  if (!pak_fgets(name, LEVEL_NAME_SIZE, f)) name[0] = '\0';
  pak_fclose(f);
  return true;
}

// Reads one line of a level list; the rest of a line too long for the
// buffer is passed over, never read as a line of its own, whatever bytes
// (NUL included) the line carries. A line without end ends the list.
static char* readListLine(char* line, int size, PakFile* f) {
  memset(line, 0, size_t(size));
  if (!pak_fgets(line, size, f)) return nullptr;
  // A line end read, or room left over: the whole line is in the buffer.
  bool lineEnded = memchr(line, '\n', size_t(size)) != nullptr || line[size - 2] == '\0';
  if (!lineEnded && !skipRestOfLine(f)) return nullptr;
  return line;
}

void loadLevelList(const char* path) {
  g_levelCount = 0;
  snprintf(g_levelListPath, sizeof g_levelListPath, "%s", path);
  for (LevelListEntry& e : g_levelList) e.solved = 0;

  PakFile* f = pak_fopen(path, "r");
  if (!f) {
    printf("ERROR: I cannot read levels file %s\n", path);
    return;
  }
  char line[LEVEL_LIST_LINE_SIZE];
  char word[LEVEL_LIST_LINE_SIZE];
  while (readListLine(line, sizeof line, f)) {
    firstWord(line, word, sizeof word);
    if (strcmp(word, "END") == 0) break;
    if (g_levelCount == MAX_LEVELS) {
      printf("Levels file %s holds more than %d levels; the rest are left out\n", path, MAX_LEVELS);
      break;
    }
    LevelListEntry& e = g_levelList[g_levelCount];
    int check = 0;
    int unused = 0;
    if (sscanf(line, "%d %95s %d", &check, e.file, &unused) < 2) continue;  // not a level line
    e.storedCheck = check;
    if (!readLevelName(e.file, e.name)) printf("Levels file %s names a missing level %s\n", path, e.file);
    e.solved = (e.name[0] != '\0' && check == completionCheck(e.name)) ? 1 : 0;
    g_levelCount++;
  }
  printf("Loaded %d levels\n", g_levelCount);
  pak_fclose(f);
}

// The number written for an entry. A level whose file could not be read keeps
// the number it had, so a level file that is missing for a while costs no progress.
static int32_t checkToWrite(const LevelListEntry& e) {
  if (e.name[0] == '\0') return e.storedCheck;
  return e.solved ? completionCheck(e.name) : 0;
}

static bool writeLevelListLines(FILE* f, const void*) {
  bool ok = true;
  for (int i = 0; i < g_levelCount; i++)
    ok = ok && fprintf(f, "%d %s %d\n", checkToWrite(g_levelList[i]), g_levelList[i].file, 0) > 0;
  return ok && fprintf(f, "END\n") > 0;
}

// A level's title: its name without the line end and trailing blanks.
static std::string titleOf(const char* name) {
  std::string title = name;
  size_t end = title.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? "" : title.substr(0, end + 1);
}

static int entryOfTitle(const std::string& title) {
  for (int i = 0; i < g_levelCount; i++)
    if (titleOf(g_levelList[i].name) == title) return i;
  return -1;
}

static int entryOfFile(const std::string& file) {
  for (int i = 0; i < g_levelCount; i++)
    if (file == g_levelList[i].file) return i;
  return -1;
}

int savedLevelEntry(const char* name, int savedIndex) {
  std::string title = titleOf(name);
  if (title.empty()) return -1;
  if (savedIndex >= 0 && savedIndex < g_levelCount && titleOf(g_levelList[savedIndex].name) == title)
    return savedIndex;
  int entry = entryOfTitle(title);
  if (entry >= 0) return entry;
  std::vector<LevelRename> renames = readLevelRenames(LEVEL_RENAMES_FILE);
  for (const LevelRename& r : renames) {
    if (r.oldTitle != title) continue;
    entry = entryOfFile(renamedLevelPath(renames, r.oldPath));
    if (entry >= 0) return entry;
  }
  return -1;
}

void markLevelSolved(int index) {
  if (index < 0 || index >= g_levelCount || g_levelList[index].solved) return;
  g_levelList[index].solved = 1;
  saveLevelList();
}

int saveLevelList() {
  char failure[LEVEL_LIST_PATH_SIZE + 32];
  snprintf(failure, sizeof failure, "ERROR: I cannot write to %s\n", g_levelListPath);
  return writeFileSafely(g_levelListPath, writeLevelListLines, nullptr, failure);
}
