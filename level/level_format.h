// The level file format in one table: every keyword a line after the grid
// may start with, what follows the keyword and the range of each number,
// what the line does to the level, which lines the saved game writes back
// and which the level editor offers as settings. The reader, the saver, the
// level checker, the editor's document and levelcheck all work from it, so
// a keyword that sets one number of the level is one new row.
#pragma once
#include <climits>
#include <cstdint>
#include <string>

#include "level/level.h"

// What follows a keyword on its line.
enum KeywordText {
  TEXT_NONE,     // nothing
  TEXT_NUMBERS,  // `numberCount` decimal integers, separated by blanks
  TEXT_WORD,     // one word without blanks (a file name)
  TEXT_LINE,     // the rest of the line after one separator
};

// What a number names, and so which values are in range.
enum NumberKind {
  NUMBER_ANY,    // any integer
  NUMBER_RANGE,  // low to high
  NUMBER_COL,    // a grid column, 0 to 19, followed by its row
  NUMBER_ROW,    // a grid row, 0 to 14
  NUMBER_CELL,   // a cell id that the cell table draws
};

struct KeywordNumber {
  const char* name;  // as messages call it: "cell", "layer", "count"
  NumberKind kind;
  int32_t low, high;       // of NUMBER_RANGE
  const char* outOfRange;  // what a message says of a number out of range; null: "must be low to high"
};

// What a line does beyond its numbers; most lines set one number of the level.
enum KeywordRole {
  ROLE_SETTING,         // sets the number `setting` names
  ROLE_FLAG,            // sets the number `setting` names to 1
  ROLE_GRAPHIC_SET,     // a setting that also changes which cells the grid shows
  ROLE_AMBIENT_SAMPLE,  // a setting; the sample loops while music is on
  ROLE_RANDOM_GRAPHIC,  // draws the graphic set at random
  ROLE_MUSIC,           // names the level's MIDI file
  ROLE_TELEPORT,        // gives the teleporter on a cell its target
  ROLE_MONSTERS,        // a count, then that many raw monster records
  ROLE_DECORATION,      // a decoration placed on a cell
  ROLE_DECORATION_XY,   // a decoration placed in pixels
  ROLE_HELP_TEXT,       // a line of the help page
  ROLE_HELP_ICON,       // a picture on the help page
  ROLE_NOTE,            // the designers' note, never read by the game
  ROLE_END,             // the last line: nothing after it is read
};

// Which lines the saved game writes (in the table's order, the end last).
enum SaveRule {
  SAVE_NEVER,
  SAVE_ALWAYS,       // a setting always; teleports and monsters as the level holds them
  SAVE_UNLESS_ZERO,  // a setting that is not 0
};

constexpr int MAX_KEYWORD_NUMBERS = 4;
constexpr int MAX_HELP_TEXT = 50;  // characters of a help line that fit the help page
constexpr int MAX_IDEA_TEXT = 70;  // characters of the designers' IDEA sentence

struct LevelKeyword {
  const char* word;
  KeywordRole role;
  KeywordText text;
  int numberCount;
  KeywordNumber numbers[MAX_KEYWORD_NUMBERS];
  int maxText;                        // characters of a TEXT_LINE that fit where it is shown; 0 = no limit
  int32_t* (*setting)(Level* level);  // the number a setting, flag or end line sets
  SaveRule save;
  const char* editorLabel;  // the editor offers it as a setting under this name; null = not offered
};

extern const LevelKeyword LEVEL_KEYWORDS[];
extern const int LEVEL_KEYWORD_COUNT;

// The keywords in use: everything that reads, writes or checks level files
// goes through this, which holds LEVEL_KEYWORDS; a test may put a longer
// copy in its place to show that a new row needs no other code.
struct LevelFormat {
  const LevelKeyword* keywords;
  int count;
};
extern LevelFormat g_levelFormat;

// The row of a keyword, or null for a word that is none (the line is a comment).
const LevelKeyword* findLevelKeyword(const char* word);
// The first row of a role (every role but ROLE_SETTING has one row).
const LevelKeyword& keywordOfRole(KeywordRole role);

// Keyword numbers are read only while the pixel position they give fits an int.
constexpr long MAX_GRID_NUMBER = INT_MAX / TILE_SIZE;

// Parses up to `count` decimal integers from text; returns how many parsed.
// A number outside the int range ends the parse.
int parseKeywordNumbers(const char* text, int32_t* numbers, int count);
// The text after the keyword at the start of `line` (after any blanks before it).
const char* keywordArguments(const char* line, const LevelKeyword& keyword);

// True when the file at `path` is one the level reader can take whole: a
// name line and 15 grid rows holding the player's start; else false and a
// message in *error. Tools that play a level check it first.
bool checkLevelGrid(const char* path, std::string* error);
