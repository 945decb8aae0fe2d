// The level checker: finds the faults a player would meet in a level file or
// a level list before the game ever loads it — a broken grid, bytes that draw
// nothing, a missing start, a teleporter without a target, a title or help
// line that does not fit the screen, crystals that can never be cleared,
// decorations that hide play (decoration_check.h), a list naming files
// that do not exist. Every fault carries its line and, in
// the grid, its cell, so that an editor can mark it.
#pragma once
#include <string>
#include <vector>

#include "level/level_format.h"
#include "sprites/cells.h"

struct LevelFault {
  int line;  // 1-based line of the file; 0 = the file as a whole
  int col;   // the grid cell at fault; -1 -1 when the fault is not a cell
  int row;
  std::string message;
};

struct LevelCheckSetup {
  bool cellHasPicture[MAX_CELLS] = {};  // the type codes the cell table can draw
  int cellWidth[MAX_CELLS] = {};        // the pictures' sizes in pixels; 0 = one cell
  int cellHeight[MAX_CELLS] = {};
  std::string musicRoot;  // the folder MUSIC names are read from; "" = not checked
  bool isHub = false;     // the hub level (data/level/main.dat) has no start
  int titleNumber = 99;   // the level number the title shows before the name
};

// The longest name the title line shows whole for level number `number`.
int longestTitleName(int number);
// Help lines on the help page: the block is centred, and at most nine lines
// keep its top clear of the moon in the backdrop's top corner.
constexpr int MAX_HELP_PAGE_LINES = 9;
constexpr int MAX_LEVEL_LINE = 78;  // characters of a level file line before its line end

std::vector<LevelFault> checkLevel(const std::string& text, const LevelCheckSetup& setup);

// A level file named by a level list.
struct ListedLevel {
  int line;
  std::string file;  // as the list writes it, relative to the game's folder
};

struct LevelListCheckSetup {
  std::string levelRoot;     // the folder the list's paths are relative to
  std::string solutionsDir;  // holds <pack>/<name>.txt for data/level/<pack>/<name>.dat; "" = not checked
};

// True when the text reads as a level list: its first line is a list line or END.
bool isLevelListText(const std::string& text);
// Checks a list's lines, its END and the files it names; `levels` receives
// every level path it names, in order.
std::vector<LevelFault> checkLevelList(const std::string& text, const LevelListCheckSetup& setup,
                                       std::vector<ListedLevel>& levels);
