// The test board: builds, steps and draws back a level for the rule tests.
#include "tests/objects/board.h"

#include "level/grid_chars.h"
#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/input.h"
#include "sprites/cells.h"

namespace {

// Counts steps since the last buildBoard. stepBoard(int, keys) matches each KeyEvent's beforeStep
// against s_steps + 1.
int s_steps = 0;

// Objects by their level character; the rule tests' own marks for the
// types that no level character makes.
char charOfType(int type) {
  // These three types are checked before the level-character lookup, so their test marks win over
  // any listed character.
  if (type == TYPE_SPRING_ARM) return '^';
  if (type == TYPE_SPRING_EXTENDED) return '!';
  if (type == TYPE_FLIP_SWITCH_FLIPPED) return '$';
  int listed = gridCharOfType(type);
  int c = listed >= 0 ? listed : type;
  // Only printable ASCII from '!' to '~' is kept. A code of 32 or below, or 127 and up, becomes
  // '~', so an object never draws as a blank cell.
  if (c > ' ' && c < 127) return static_cast<char>(c);
  return '~';
}

// Animations with four frames of 50 ms: a hit that turns an object into one
// completes 150 ms later.
void setAnimationCells() {
  // Writes into the global g_cells, so these frame timings stay in force for any code that reads
  // them after a board is built.
  const int animated[] = {TYPE_FRAGILE_BREAKING, TYPE_SHELL_CRACKING,    TYPE_SMASHABLE_BREAKING,
                          TYPE_SPRING_EXTENDING, TYPE_SPRING_RETRACTING, TYPE_VANISH};
  for (int type : animated) {
    g_cells[type].frameCount = 4;
    g_cells[type].frameMs = 50;
  }
}

}  // namespace

// clearBoard runs first so the previous game is dropped before the clock, crystals, step count and
// keys are reset. Rows past GRID_ROWS and columns past GRID_COLS are ignored.
void buildBoard(const std::vector<std::string>& rows, int floating) {
  clearBoard();
  setAnimationCells();
  g_ticks = 0;
  g_crystals = 0;
  s_steps = 0;
  for (unsigned char& key : g_keys) key = 0;
  createEffects();
  g_currentLevel = new Level();
  g_currentLevel->resetGoals();
  g_currentLevel->nextStepTime = 0;  // every tick below runs exactly one step
  g_currentLevel->floating = floating;
  g_monsters = new MonsterList();
  for (int row = 0; row < GRID_ROWS && row < static_cast<int>(rows.size()); row++) {
    const std::string& line = rows[row];
    for (int col = 0; col < GRID_COLS && col < static_cast<int>(line.size()); col++) {
      unsigned char c = static_cast<unsigned char>(line[col]);
      GridRole role = gridCharRole(c);
      if (role == GRID_PLAYER_START) {
        // A second 'S' moves the same player instead of making another, so the last 'S' read wins.
        if (!g_player) g_player = new Player();
        g_player->col = col;
        g_player->row = row;
        g_player->x = col * TILE_SIZE;
        g_player->y = row * TILE_SIZE;
      } else if (role == GRID_MONSTER) {
        g_monsters->add(col, row, gridCharMonster(c));
      } else if (role == GRID_OBJECT) {
        // Each object cell registers one goal of its type before the object is made at the cell's
        // pixel position.
        g_currentLevel->addGoal(gridCharType(c), 1);
        new GameObject(gridCharType(c), col * TILE_SIZE, row * TILE_SIZE, c);
      }
    }
  }
}

void clearBoard() {
  dropGame();
  delete g_monsters;  // a board may hold monsters without a level
  g_monsters = nullptr;
}

void stepBoard() {
  // The clock moves on before tick() runs, so the tick sees the new time.
  g_ticks += LEVEL_STEP_MS;
  s_steps += 1;
  g_currentLevel->tick();
}

void stepBoard(int steps, const std::vector<KeyEvent>& keys) {
  // A key changes only on the step whose number matches exactly. Example: beforeStep 1 on a fresh
  // board is applied before the first step; an event whose step has already passed is never
  // applied.
  for (int i = 0; i < steps; i++) {
    for (const KeyEvent& k : keys)
      if (k.beforeStep == s_steps + 1) g_keys[k.key] = k.down ? 1 : 0;
    stepBoard();
  }
}

int stepsTaken() { return s_steps; }

std::vector<std::string> boardPicture() {
  std::vector<std::string> rows;
  for (int row = 0; row < GRID_ROWS; row++) {
    std::string line;
    for (int col = 0; col < GRID_COLS; col++) {
      // Cells are stored row by row, GRID_COLS to a row.
      const GridCell& cell = g_currentLevel->cells[col + row * GRID_COLS];
      char c = ' ';
      if (cell.object)
        c = charOfType(cell.object->type);
      else if (cell.claimed)
        c = '.';
      else if (g_monsters && g_monsters->isAt(col, row))
        c = 'm';
      // The player is drawn last and covers any object or monster in the same cell.
      if (g_player && g_player->isAt(col, row)) c = 'S';
      line += c;
    }
    rows.push_back(line);
  }
  return rows;
}

std::vector<std::string> boardPictureLike(const std::vector<std::string>& rows) {
  std::vector<std::string> picture = boardPicture();
  std::vector<std::string> cut;
  // substr clamps to the picture's width, and expected rows beyond the picture are dropped, so the
  // result can be shorter than `rows`.
  for (size_t i = 0; i < rows.size() && i < picture.size(); i++)
    cut.push_back(picture[i].substr(0, rows[i].size()));
  return cut;
}
