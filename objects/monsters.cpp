// The monster list: wall-following walks, the crush test and drawing.
#include "objects/monsters.h"

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/object_names.h"
#include "sound/sound_bank.h"
#include "sprites/cells.h"

MonsterList* g_monsters = nullptr;

namespace {

// One way to go: the step (dc, dr), taken when the cell it leads to is free
// and, for a turn around the end of a wall, when the cell (bc, br) is not.
struct Turn {
  int dc, dr;
  bool needsBlocked;
  int bc, br;
};

constexpr Turn go(int dc, int dr) { return Turn{dc, dr, false, 0, 0}; }

// The wall-following table: for the move just finished, the four ways in
// order: turn right around the end of a wall, straight on, turn left, back.
struct WallFollowRow {
  int lastDx, lastDy;  // signs of the move just finished
  Turn turns[4];
};
const WallFollowRow WALL_FOLLOWING[] = {
    {1, 0, {{0, 1, true, -1, 1}, go(1, 0), go(0, -1), go(-1, 0)}},   // right
    {-1, 0, {{0, -1, true, 1, -1}, go(-1, 0), go(0, 1), go(1, 0)}},  // left
    {0, 1, {{-1, 0, true, -1, -1}, go(0, 1), go(1, 0), go(0, -1)}},  // down
    {0, -1, {{1, 0, true, 1, 1}, go(0, -1), go(-1, 0), go(0, 1)}},   // up
};
// A standing monster tries right, up, left, down.
const Turn STANDING[4] = {go(1, 0), go(0, -1), go(-1, 0), go(0, 1)};

int sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool isFree(int col, int row) { return g_currentLevel->isEmptyCell(col, row) != 0; }

// The first turn that applies sets the monster walking; false when none does.
bool takeFirstFreeTurn(Monster& m, const Turn* turns) {
  for (int i = 0; i < 4; i++) {
    const Turn& t = turns[i];
    if (!isFree(m.col + t.dc, m.row + t.dr)) continue;
    if (t.needsBlocked && isFree(m.col + t.bc, m.row + t.br)) continue;
    m.col += t.dc;
    m.row += t.dr;
    m.dx = t.dc * MOVE_STEP;
    m.dy = t.dr * MOVE_STEP;
    return true;
  }
  return false;
}

void walk(Monster& m) {
  if (m.dx != 0) {
    m.lastDx = m.dx;
    m.x += m.dx;
    if (m.x == m.col * TILE_SIZE) m.dx = 0;
  }
  if (m.dy != 0) {
    m.lastDy = m.dy;
    m.y += m.dy;
    if (m.y == m.row * TILE_SIZE) m.dy = 0;
  }
  if (m.dx != 0 || m.dy != 0) return;
  const Turn* turns = STANDING;
  for (const WallFollowRow& row : WALL_FOLLOWING) {
    bool matches = row.lastDx != 0 ? sign(m.lastDx) == row.lastDx : sign(m.lastDy) == row.lastDy;
    if (matches) {
      turns = row.turns;
      break;
    }
  }
  takeFirstFreeTurn(m, turns);
  m.lastDx = 0;
  m.lastDy = 0;
}

// A monster dies when an object starts to fall into the cell above it.
void crushTest(Monster& m) {
  GameObject* above = g_currentLevel->objectAt(m.col, m.row - 1);
  if (!above || above->dy <= 0 || g_currentLevel->floating != 0) return;
  m.alive = 0;
  playCue(SAMPLE_SQUELCH);
  addEffect(EFFECT_CELL, EFFECT_MS, m.x, m.y);
}

}  // namespace

MonsterList::MonsterList() : count(0) {
  for (Monster& m : monsters) m = Monster{};
}

MonsterList::~MonsterList() { count = 0; }

void MonsterList::add(int col, int row, int variant) {
  if (count >= GRID_MONSTER_LIMIT) return;
  Monster& m = monsters[count];
  m = Monster{};
  m.x = col * TILE_SIZE;
  m.y = row * TILE_SIZE;
  m.col = col;
  m.row = row;
  m.variant = variant;
  m.alive = 1;
  count += 1;
}

void MonsterList::update() {
  for (int i = 0; i < count; i++) {
    if (monsters[i].alive == 0) continue;
    walk(monsters[i]);
    crushTest(monsters[i]);
  }
}

int32_t MonsterList::isAt(int col, int row) {
  for (int i = 0; i < count; i++) {
    const Monster& m = monsters[i];
    if (m.alive == 1 && m.col == col && m.row == row) return 1;
  }
  return 0;
}

void MonsterList::draw() {
  // Each look has twelve cells, three a direction, in the order of the first look's.
  for (int i = 0; i < count; i++) {
    const Monster& m = monsters[i];
    if (m.alive != 1) continue;
    int cell = monsterCell(m.variant);
    if (m.dx < 0)
      cell += CELL_MONSTER_1_LEFT - CELL_MONSTER_1_RIGHT;
    else if (m.dy < 0)
      cell += CELL_MONSTER_1_UP - CELL_MONSTER_1_RIGHT;
    else if (m.dy > 0)
      cell += CELL_MONSTER_1_DOWN - CELL_MONSTER_1_RIGHT;
    g_cells[cell].animateCell();
    drawCell(cell, m.x, m.y - g_cells[cell].h + TILE_SIZE, -1);
  }
}
