// Expanding a state: restoring its world from its code, finding the player's
// region where the world is still, and playing every edge through the game's
// own level step.
#include "solver/expander.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"

namespace {

// The directions in the order of the moves after the wait: up, down, left, right.
const int DIRECTION_DC[DIRECTIONS] = {0, 0, -1, 1};
const int DIRECTION_DR[DIRECTIONS] = {-1, 1, 0, 0};
constexpr int WAIT_MOVE = 0;

// Weights of the distance estimate: a crystal still to vanish counts as this
// many cells of distance to its nearest twin.
constexpr int32_t CRYSTAL_WEIGHT = 20;

int neighbour(int cell, int direction) {
  int col = cell % GRID_COLS + DIRECTION_DC[direction];
  int row = cell / GRID_COLS + DIRECTION_DR[direction];
  return isOnGrid(col, row) ? col + row * GRID_COLS : -1;
}

bool objectIsStill(const GameObject& o) {
  return o.dx == 0 && o.dy == 0 && o.removeAt == 0 && o.holdUntil == 0;
}

bool monstersLive() {
  if (!g_monsters) return false;
  for (int i = 0; i < g_monsters->count; i++)
    if (g_monsters->monsters[i].alive) return true;
  return false;
}

bool playerStands() { return g_player && !g_player->dead && g_player->dx == 0 && g_player->dy == 0; }

// Whether a cell holds an object that stands on it (a moving object also
// leaves a claim on the cell it comes from, which holds no object).
const GameObject* objectOn(int cell) {
  const GameObject* o = g_currentLevel->cells[cell].object;
  return o && o->col + o->row * GRID_COLS == cell ? o : nullptr;
}

bool isCrystal(const GameObject& o) { return o.kind == KIND_CRYSTAL; }

int goalIndex(int type) {
  int i = type - TYPE_CRYSTAL_FIRST;
  return i >= 0 && i < GOAL_TYPES ? i : -1;
}

// The crystals of each goal that can still vanish, and the signs that decide it.
struct CrystalCount {
  int standing[GOAL_TYPES] = {};   // not vanishing yet
  int vanishing[GOAL_TYPES] = {};  // hit: they count off their goal soon
  int shells = 0;                  // shells, cracking or not: crystals of goal 0 to come
  bool bombs = false;
};

CrystalCount countCrystals() {
  CrystalCount count;
  for (int cell = 0; cell < GRID_CELLS; cell++) {
    const GameObject* o = objectOn(cell);
    if (!o) continue;
    if (o->type == TYPE_BOMB) count.bombs = true;
    if (o->type == TYPE_SHELL || o->type == TYPE_SHELL_CRACKING) count.shells++;
    int goal = isCrystal(*o) ? goalIndex(o->type) : -1;
    if (goal < 0) continue;
    (o->removeAt > 0 ? count.vanishing : count.standing)[goal]++;
  }
  return count;
}

// Nothing moves and no timer runs, the player aside.
bool objectsAreStill() {
  if (monstersLive() || !g_player || g_player->dead) return false;
  for (int cell = 0; cell < GRID_CELLS; cell++) {
    const GameObject* o = g_currentLevel->cells[cell].object;
    if (o && !objectIsStill(*o)) return false;
  }
  return g_currentLevel->released.empty();
}

}  // namespace

bool crystalsCannotAllVanish() {
  CrystalCount count = countCrystals();
  const int32_t* remaining = g_currentLevel->goalRemaining;
  for (int goal = 0; goal < GOAL_TYPES; goal++) {
    // Nothing raises a goal counter during play, so one below zero stays unmet.
    int left = remaining[goal] - count.vanishing[goal];
    if (remaining[goal] < 0 || left < 0) return true;
    if (left == 0) continue;
    int available = count.standing[goal] + (goal == 0 ? count.shells : 0);
    if (available < left) return true;
    if (available < 2 && !count.bombs) return true;
  }
  return false;
}

int32_t distanceEstimate() {
  int32_t estimate = 0;
  const int32_t* remaining = g_currentLevel->goalRemaining;
  for (int goal = 0; goal < GOAL_TYPES; goal++) estimate += CRYSTAL_WEIGHT * std::max(0, remaining[goal]);
  std::vector<int> cells[GOAL_TYPES];
  for (int cell = 0; cell < GRID_CELLS; cell++) {
    const GameObject* o = objectOn(cell);
    int goal = o && isCrystal(*o) && o->removeAt == 0 ? goalIndex(o->type) : -1;
    if (goal >= 0 && remaining[goal] > 0) cells[goal].push_back(cell);
  }
  for (const std::vector<int>& twins : cells) {
    for (int a : twins) {
      int nearest = 0;
      for (int b : twins) {
        if (a == b) continue;
        int d = abs(a % GRID_COLS - b % GRID_COLS) + abs(a / GRID_COLS - b / GRID_COLS);
        if (nearest == 0 || d < nearest) nearest = d;
      }
      estimate += nearest;
    }
  }
  return estimate;
}

void Expander::start() {
  WorldSnapshot root;
  takeSnapshot(&root);
  codec_.setReference(root);
  codec_.encode(&rootCode_);
}

bool Expander::worldIsStill() const { return playerStands() && objectsAreStill(); }

void Expander::putPlayerAt(int cell) const {
  g_player->col = cell % GRID_COLS;
  g_player->row = cell / GRID_COLS;
  g_player->x = g_player->col * TILE_SIZE;
  g_player->y = g_player->row * TILE_SIZE;
  g_player->dx = g_player->dy = 0;
}

// One step with the player standing on the cell and no key held: quiet when
// nothing starts to move. A step that set something off is undone.
bool Expander::quietWithPlayerAt(int cell, const std::string& code) {
  putPlayerAt(cell);
  if (playStill() == MOVE_GOES_ON && worldIsStill()) return true;
  restoreCode(code);
  return false;
}

void Expander::findRegion(const std::string& code) {
  std::fill(std::begin(distance_), std::end(distance_), -1);
  region_.clear();
  start_ = g_player->col + g_player->row * GRID_COLS;
  distance_[start_] = 0;
  region_.push_back(start_);
  bool tried[GRID_CELLS] = {};
  for (size_t i = 0; i < region_.size(); i++) {
    int from = region_[i];
    for (int d = 0; d < DIRECTIONS; d++) {
      int cell = neighbour(from, d);
      if (cell < 0 || tried[cell] || distance_[cell] >= 0 || g_currentLevel->cells[cell].object) continue;
      tried[cell] = true;
      if (!quietWithPlayerAt(cell, code)) continue;
      distance_[cell] = distance_[from] + 1;
      via_[cell] = static_cast<int8_t>(d);
      region_.push_back(cell);
    }
  }
  putPlayerAt(start_);
}

uint64_t Expander::regionKey() {
  int first = *std::min_element(region_.begin(), region_.end());
  putPlayerAt(first);
  codec_.encode(&scratch_);
  putPlayerAt(start_);
  uint64_t key = hashCode(scratch_);
  return key ? key : 1;
}

// Ends a child after its move: false when it is no state to keep.
bool Expander::finishChild(MoveEnd end, Child* child) {
  if (end == MOVE_KILLS) return false;
  if (end == MOVE_SOLVES) {
    child->solves = true;
    return true;
  }
  if (crystalsCannotAllVanish()) return false;
  codec_.encode(&child->code);
  child->hash = hashCode(child->code);
  child->estimate = distanceEstimate();
  return true;
}

// The still world: for every cell of the region and every direction that
// leads out of it, the player walks there and presses. A press that changes
// nothing in its first step (a wall) changes nothing at all.
void Expander::expandRegion(const std::string& code, Expansion* out) {
  for (int cell : region_) {
    for (int d = 0; d < DIRECTIONS; d++) {
      int next = neighbour(cell, d);
      if (next < 0 || distance_[next] >= 0) continue;
      int move = d + 1;
      putPlayerAt(cell);
      startOfMove_ = cell;
      MoveEnd end = playMoveStep(move, 0);
      if (end == MOVE_GOES_ON && worldIsStill()) continue;
      if (end == MOVE_GOES_ON) end = finishMove(move, code);
      out->movesPlayed++;
      Child child;
      child.edge = static_cast<uint16_t>(FIRST_WALK_EDGE + cell * DIRECTIONS + d);
      child.slots = static_cast<uint16_t>(distance_[cell] + 1);
      child.steps = child.slots;
      if (finishChild(end, &child)) out->children.push_back(std::move(child));
      restoreCode(code);
    }
  }
}

// The rest of a move whose first step was played. When only the player
// moves (it walks or digs into the next cell) and the world stays still with
// it there, the move ends with it on that cell: one step shows that.
MoveEnd Expander::finishMove(int move, const std::string& code) {
  if (objectsAreStill()) {
    putPlayerAt(g_player->col + g_player->row * GRID_COLS);
    MoveEnd end = playStill();
    if (end == MOVE_GOES_ON && worldIsStill()) return end;
    restoreCode(code);
    putPlayerAt(startOfMove_);
    end = playMoveStep(move, 0);
    if (end != MOVE_GOES_ON) return end;
  }
  return playMove(move, 1);
}

void Expander::expandMoves(const std::string& code, Expansion* out) {
  for (int move = 0; move < MOVE_COUNT; move++) {
    if (move > 0) restoreCode(code);
    MoveEnd end = playMove(move);
    out->movesPlayed++;
    Child child;
    child.edge = static_cast<uint16_t>(move);
    child.slots = 1;
    child.steps = move == WAIT_MOVE ? 0 : 1;
    if (finishChild(end, &child)) out->children.push_back(std::move(child));
  }
}

// A state put back to try another move from it. A code that cannot be put
// back is counted, never passed over in silence: the search then proves nothing.
bool Expander::restoreCode(const std::string& code) {
  if (codec_.restore(code)) return true;
  failedRestores_++;
  return false;
}

void Expander::expand(const std::string& code, Expansion* out, RegionSeen seen, void* context) {
  failedRestores_ = 0;
  expandState(code, out, seen, context);
  out->failedRestores = failedRestores_;
}

void Expander::expandState(const std::string& code, Expansion* out, RegionSeen seen, void* context) {
  out->regionKey = 0;
  out->regionChecked = seen != nullptr;
  out->skipped = false;
  out->children.clear();
  out->movesPlayed = 0;
  if (!restoreCode(code)) return;
  bool still = worldIsStill() && quietWithPlayerAt(g_player->col + g_player->row * GRID_COLS, code);
  if (!still) {
    expandMoves(code, out);
    return;
  }
  findRegion(code);
  out->regionKey = regionKey();
  if (seen && seen(context, out->regionKey)) {
    out->skipped = true;
    return;
  }
  expandRegion(code, out);
}

std::string Expander::edgeMoves(const std::string& code, uint16_t edge) {
  if (edge < FIRST_WALK_EDGE) return std::string(1, MOVE_LETTERS[edge]);
  int walk = edge - FIRST_WALK_EDGE;
  int target = walk / DIRECTIONS;
  std::string moves(1, MOVE_LETTERS[walk % DIRECTIONS + 1]);
  if (!restoreCode(code)) return moves;
  findRegion(code);
  for (int cell = target; cell != start_ && distance_[cell] > 0;) {
    int d = via_[cell];
    moves.insert(moves.begin(), MOVE_LETTERS[d + 1]);
    cell = neighbour(cell, d ^ 1);  // back against the way it came: up and down, left and right pair up
  }
  return moves;
}

bool Expander::solvesFromStart(const std::string& moves) {
  if (!codec_.restore(rootCode_)) return false;
  for (size_t i = 0; i < moves.size(); i++) {
    const char* letter = strchr(MOVE_LETTERS, moves[i]);
    MoveEnd end = letter && moves[i] ? playMove(static_cast<int>(letter - MOVE_LETTERS)) : MOVE_KILLS;
    if (end != MOVE_GOES_ON) return end == MOVE_SOLVES && i + 1 == moves.size();
  }
  return false;
}
