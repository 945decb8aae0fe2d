// Random busy levels stepped for a while, with random keys: after every step
// each object stands on the cell it names, moves along one axis at a time
// with the cell it left reserved one cell back, and no cell stays reserved
// without an object moving out of it; and every object the level's step
// skips as staying put is one its own update would leave exactly as it is.
// ASan watches for objects freed while still on the grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/player.h"
#include "platform/input.h"
#include "tests/objects/board.h"

namespace {

const char PIECES[] = "    ****00112233+++##@@TTBBCCEEJJNNOO%%--PP&mn";

std::vector<std::string> randomLevel(unsigned seed) {
  srand(seed);
  std::vector<std::string> rows(GRID_ROWS, std::string(GRID_COLS, ' '));
  for (std::string& row : rows)
    for (char& c : row) c = PIECES[rand() % (sizeof PIECES - 1)];
  rows[rand() % GRID_ROWS][rand() % GRID_COLS] = 'S';
  return rows;
}

int sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Describes the first broken rule, or returns "".
std::string brokenInvariant() {
  Level* level = g_currentLevel;
  for (int row = 0; row < GRID_ROWS; row++) {
    for (int col = 0; col < GRID_COLS; col++) {
      const GridCell& cell = level->cells[col + row * GRID_COLS];
      std::string at = " at " + std::to_string(col) + "," + std::to_string(row);
      if (GameObject* o = cell.object) {
        if (o->col != col || o->row != row) return "object names another cell" + at;
        if (!cell.claimed) return "object on an unclaimed cell" + at;
        if (o->dx != 0 && o->dy != 0) return "diagonal move" + at;
        int backCol = col - sign(o->dx), backRow = row - sign(o->dy);
        if (o->isMoving()) {
          // A spring arm holds the cell below a lifted object; an explosion
          // may take it away before the object has arrived.
          int springBelow = level->typeAt(col, row + 2);
          bool lifted = o->dy < 0 && springBelow >= TYPE_SPRING && springBelow <= TYPE_SPRING_EXTENDED;
          if (!level->cells[backCol + backRow * GRID_COLS].claimed && !lifted)
            return "cell left not reserved" + at;
          int offX = col * TILE_SIZE - o->x, offY = row * TILE_SIZE - o->y;
          if (offX * sign(o->dx) <= 0 && offY * sign(o->dy) <= 0) return "moving past its cell" + at;
        } else if (o->x != col * TILE_SIZE || o->y != row * TILE_SIZE) {
          return "resting off its cell" + at;
        }
      } else if (cell.claimed) {
        bool leaving = false;
        const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : around) {
          GameObject* n = level->objectAt(col + d[0], row + d[1]);
          if (n && n->isMoving() && n->col - sign(n->dx) == col && n->row - sign(n->dy) == row)
            leaving = true;
        }
        if (!leaving) return "reserved cell with nobody leaving it" + at;
      }
    }
  }
  return "";
}

// Runs the update of every object the step would skip; describes the first
// that changed or finished, or returns "".
std::string skippedObjectThatActs() {
  for (int cell = 0; cell < GRID_CELLS; cell++) {
    GameObject* o = g_currentLevel->cells[cell].object;
    if (!o || !o->staysPutThisStep()) continue;
    unsigned char before[sizeof(GameObject)];
    memcpy(before, static_cast<const void*>(o), sizeof before);
    bool finished = o->update() == 1;
    if (finished || memcmp(before, static_cast<const void*>(o), sizeof before) != 0)
      return "type " + std::to_string(o->type) + " skipped but acts at cell " + std::to_string(cell);
  }
  return "";
}

TEST(RulesInvariants, RandomBusyLevelsKeepOneMoveAtATime) {
  const int keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
  for (unsigned seed = 1; seed <= 150; seed++) {
    buildBoard(randomLevel(seed), seed % 4 == 0);
    for (int col = 0; col < GRID_COLS; col++)
      for (int row = 0; row < GRID_ROWS; row++)
        if (GameObject* o = g_currentLevel->objectAt(col, row)) {
          if (o->type == TYPE_TELEPORT) {
            o->teleportCol = rand() % GRID_COLS;
            o->teleportRow = rand() % GRID_ROWS;
          }
        }
    std::string broken;
    for (int step = 0; step < 600 && broken.empty(); step++) {
      if (step % 15 == 0) {
        for (int key : keys) g_keys[key] = 0;
        g_keys[keys[rand() % 4]] = 1;
      }
      if (g_player) g_player->dead = 0;
      stepBoard();
      broken = brokenInvariant() + skippedObjectThatActs();
      if (!broken.empty()) broken += " after step " + std::to_string(step + 1);
    }
    EXPECT_EQ(broken, "") << "seed " << seed;
    clearBoard();
  }
}

}  // namespace
