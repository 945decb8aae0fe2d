// Level lists: one small text file per level pack naming its level files in
// playing order, with a check number per line that records which levels the
// player has solved. The loaded list is the global table g_levelList.
#pragma once
#include <cstdint>

constexpr int MAX_LEVELS = 200;
constexpr int LEVEL_PACKS = 6;  // numbered 1..6
constexpr int LEVEL_NAME_SIZE = 80;
constexpr int LEVEL_FILE_SIZE = 96;
constexpr int LEVEL_LIST_PATH_SIZE = 80;
// Room for the longest line the game writes: a check number, a path of
// LEVEL_FILE_SIZE - 1 characters and the unused third number.
constexpr int LEVEL_LIST_LINE_SIZE = 128;

struct LevelListEntry {
  char name[LEVEL_NAME_SIZE];  // first line of the level file, line end included
  char file[LEVEL_FILE_SIZE];  // path of the level file
  int32_t solved;              // 1 when the player has solved the level
  int32_t storedCheck;         // the check number as read; kept for a level whose file is missing
};

extern LevelListEntry g_levelList[MAX_LEVELS];
extern int g_levelCount;  // entries of the loaded list
extern int g_levelIndex;  // the current level's entry
extern int g_scenario;    // the chosen level pack, 1..6 (0 before any choice)
extern char g_levelListPath[LEVEL_LIST_PATH_SIZE];

// The check number that marks a level solved; computed from the first three
// characters of the level's name and never 0.
int32_t completionCheck(const char* name);

// Replaces g_levelList and g_levelCount by the list in the file at path.
void loadLevelList(const char* path);
// Writes g_levelList back to g_levelListPath (temporary file, then rename).
// 0 when written, -1 when the file could not be written.
int saveLevelList();
// Marks entry index solved and writes the list at once, so a solved level is
// kept whatever the player does next. Without a list entry (a level started
// with --level, the editor's play-test) nothing is marked.
void markLevelSolved(int index);

// The entry of the level a saved game was saved in (its name as read from
// the saved game), once that game's list is loaded: the saved index while
// that entry still holds the level; else the entry of that name (the level
// moved in its list); else the entry the level was renamed to (its name the
// old title of a line of the renames file); else -1, no entry: the level
// left the pack (or came from --level), and solving it marks nothing.
int savedLevelEntry(const char* name, int savedIndex);

// The level list of a level pack (1..LEVEL_PACKS); any other number gives the easy pack.
const char* levelListFile(int scenario);
