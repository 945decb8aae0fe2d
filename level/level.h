// The level: the 20x15 grid with the objects on it, decorations, goal
// counters, help lines, music and sound settings, and the effect list.
// Exactly one level exists at a time, reached through g_currentLevel.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sound/sample_ids.h"
#include "sprites/cell_ids.h"

class GameObject;
struct PakFile;

constexpr int GRID_COLS = 20;
constexpr int GRID_ROWS = 15;
constexpr int GRID_CELLS = GRID_COLS * GRID_ROWS;
constexpr int TILE_SIZE = 40;
constexpr int MAX_DECORATIONS = 31;  // of DECORATION_SLOTS, one slot is never filled
constexpr int DECORATION_SLOTS = 32;
constexpr int MAX_HELP_LINES = 24;
constexpr int HELP_TEXT_SIZE = 60;
constexpr int GOAL_TYPES = 10;
constexpr int LEVEL_STEP_MS = 20;
constexpr int DEFAULT_START_SOUND = SAMPLE_BOOM;
constexpr int EFFECT_CELL = CELL_PUFF;  // the puff left where something vanished
constexpr int EFFECT_MS = 400;

// True for a cell (col, row) of the 20x15 grid.
inline bool isOnGrid(int col, int row) { return col >= 0 && col < GRID_COLS && row >= 0 && row < GRID_ROWS; }
// True when a bomb exploding on cell (bombCol, bombRow) hits cell (col, row)
// (objects/bombs.cpp): one of its four neighbours, with two exceptions at the
// top and left edges.
bool blastReaches(int bombCol, int bombRow, int col, int row);

struct GridCell {
  int32_t claimed;  // 1 while an object stands on the cell or is still moving out of it
  GameObject* object;
};

struct Decoration {
  int32_t x, y;   // pixels
  int32_t cell;   // cell id
  int32_t layer;  // 0 behind the figures, 1 in front, other values never drawn
};

struct HelpLine {
  char text[HELP_TEXT_SIZE];  // keeps its line end
  int32_t icon;               // 0 = a text line, else the cell id of an icon
};

struct Effect {
  int32_t x, y;
  int32_t expiresAt;
  int32_t cell;
  Effect* next;
};

// A caller's hooks into the level's step loop, either of them null when
// unused: before runs when a step is about to start (the step clock already
// moved on), after when it has ended and the objects it released are freed;
// after returning false ends the loop there.
struct StepHooks {
  void (*before)(void* context);
  bool (*after)(void* context);
  void* context;
};

// The effect list: a singly linked list behind a head node that carries no effect.
extern Effect* g_effects;
void createEffects();
void destroyEffects();
void addEffect(int cell, int durationMs, int x, int y);
void expireEffects();

class Level {
 public:
  // Every field starts zeroed, so a level that was never loaded can be destroyed.
  char name[80] = {};
  GridCell cells[GRID_CELLS] = {};
  int32_t declaredCrystals = 0;
  int32_t demo = 0;
  char musicFile[80] = {};
  int32_t hasMusic = 0;
  int32_t ambientSource = 0;
  int32_t ambientSample = 0;
  int32_t floating = 0;
  int32_t startSound = 0;
  Decoration decorations[DECORATION_SLOTS] = {};
  int32_t decorationCount = 0;
  int32_t goalTypes[GOAL_TYPES] = {};
  int32_t goalRemaining[GOAL_TYPES] = {};
  HelpLine helpLines[MAX_HELP_LINES] = {};
  int32_t helpCount = 0;
  int32_t nextStepTime = 0;
  int32_t graphicSet = 0;

  // Objects taken off the grid by clearCell or placeObject (and the player's
  // soft-object removal, which goes through clearCell). An object may still be
  // running its own update when it leaves the grid, so it is freed only after
  // the current update step (tick) or when the level is destroyed. Never
  // delete a grid object yourself: take it off with clearCell.
  std::vector<GameObject*> released;

  // Grid queries, with neutral answers off the grid.
  GameObject* objectAt(int col, int row);
  int typeAt(int col, int row);
  int kindAt(int col, int row);
  int isEmptyCell(int col, int row);
  int kindAtMost2(int col, int row);

  // Grid changes; they always act on g_currentLevel. clearCell and
  // placeObject hand the object that stood there to the level's released list.
  void clearCell(int col, int row);
  void placeObject(int col, int row, int type);
  // Creates an object on a cell of the grid without clearing it first (an
  // object that stood there is released); off the grid it does nothing.
  void spawnObject(int col, int row, int type);
  void flipVertical();
  void hitCell(int col, int row);
  void explodeAt(int col, int row);  // the neighbours blastReaches names are hit

  // Lifetime.
  int32_t load(const char* path);  // 0 read, 1 cannot be opened
  // Reads the level from a handle opened for it (null when the opening
  // failed) and closes it; path names the level in messages.
  int32_t loadFrom(PakFile* file, const char* path);
  // Writes the level as a level file: into path.tmp first, renamed over path
  // only when every byte has been written, so a failed save keeps the old
  // file. 0 when written, 1 when not.
  int32_t save(const char* path);
  void destroy();
  // Hands an object that has left the grid to the released list (once).
  void releaseObject(GameObject* object);
  // Frees the released objects that are not back on the grid.
  void freeReleasedObjects();

  // Drawing.
  void draw();
  void drawGoals();
  void drawHelp();
  void drawEffects();

  // Tick and goals.
  int tick();
  // The one step loop of the game: runs every fixed 20 ms step due before
  // the game clock reaches now, with the hooks around each. The first call
  // after loading only starts the step clock.
  void runSteps(int32_t now, const StepHooks& hooks);
  // One fixed 20 ms update step: objects bottom row up, monsters, player.
  void step();
  // Whether the level opens with its help page (it has help lines).
  bool hasHelpPage() const { return helpCount != 0; }
  void resetGoals();
  void addGoal(int type, int n);
  void removeGoal(int type, int n);
  int goalsMet();
};

extern Level* g_currentLevel;
extern int g_crystals;  // crystals collected in the running level
// The MUSIC setting of game.cfg: 1 = a level plays its music and its
// ambient sample.
extern int g_musicOn;

// Replaces the current level by a fresh one loaded from path (destroys and
// frees the old one first). Used by start-up, the menus and loading a game.
void replaceLevel(const char* path);
// The same with the level file's text held in memory (the editor's level,
// which is never written to a file to be read back); path names it in messages.
void replaceLevelWithText(const std::string& text, const char* path);
// Destroys and frees the level and the player, if they exist.
void dropGame();

// The grid characters of level files are in level/grid_chars.h.
// The type code graphic set `set` shows for `type` (sets 1 and 2 swap thirteen codes).
int graphicSetType(int type, int set);
// The graphic sets: 0 moorstone, 1 heather brick, 2 cavern rock. The name of
// set 0..2 as the legend's file and the manual call it; "" for any other number.
constexpr int GRAPHIC_SETS = 3;
const char* graphicSetName(int set);
