// The solver's search: starting the level as --level does, playing one move
// through the level's step loop, the state codes, and the breadth-first search.
#include "tools/solver/search.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "archive/pak.h"
#include "level/level.h"
#include "level/level_run.h"
#include "objects/player.h"
#include "platform/input.h"

// Waiting comes first, so that where waiting and walking into a wall lead to
// the same state the solution says what it means.
const char MOVE_LETTERS[MOVE_COUNT + 1] = ".UDLR";

namespace {

// Indexed by move number in the same order as MOVE_LETTERS; the wait move holds SDLK_UNKNOWN, so
// playMove presses nothing for it.
const SDLKey MOVE_KEYS[MOVE_COUNT] = {SDLK_UNKNOWN, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
// A null name tells solutionScript to write no press for that letter and only let the script clock
// run on.
const char* const MOVE_KEY_NAMES[MOVE_COUNT] = {nullptr, "up", "down", "left", "right"};

// The script clock moves on by this much for every letter, whether it is a key or a wait.
constexpr int SCRIPT_SLOT_MS = SLOT_STEPS * LEVEL_STEP_MS;
// A press is released after this long, matching the HELD_STEPS for which playMove keeps the key
// down.
constexpr int SCRIPT_HOLD_MS = HELD_STEPS * LEVEL_STEP_MS;

// Written in place of the player's facing, so two states that differ only in facing get the same
// code and merge.
constexpr int FACING_NONE = 0;
// checkLevelFile stops reading at this many newlines, so a level file needs at least 16 line ends.
constexpr int GRID_LINES = 1 + GRID_ROWS;  // the name, then the rows
// The time limit is checked only on every 64th state of a layer, so it can be overrun by up to 64
// states of five moves each.
constexpr int CLOCK_CHECK_EVERY = 64;      // expansions between looks at the clock

bool s_helpPage = false;
// solve returns at once when this is not MOVE_GOES_ON.
MoveEnd s_leadInEnd = MOVE_GOES_ON;

void releaseMoveKeys() {
  // Clears every direction key, so a key still down from a move that ended early does not carry
  // into the next simulated step.
  for (SDLKey key : MOVE_KEYS) g_keys[key] = 0;
}

// A move's end from how the level stands after a step: a dead player counts
// before a solved level.
MoveEnd moveEnd(const LevelOutcome& outcome) {
  // A step that both kills and solves counts as a death, so solve never reports a solution through
  // a killing move.
  if (outcome.playerDead) return MOVE_KILLS;
  if (outcome.solved) return MOVE_SOLVES;
  return MOVE_GOES_ON;
}

// A file the level reader can take: a name line and 15 grid rows with the player's start.
bool checkLevelFile(const char* path, std::string* error) {
  FILE* file = pak_fopen(path, "rb");
  if (!file) {
    *error = std::string("cannot read ") + path;
    return false;
  }
  int lines = 0;
  bool start = false;
  unsigned char byte = 0;
  // An 'S' counts only after the first newline, so one in the name line is ignored. The loop stops
  // at the newline that ends the 15th row, so that row is read in full and nothing after it is
  // read.
  while (lines < GRID_LINES && pak_fread(&byte, 1, 1, file) == 1) {
    if (byte == '\n') lines++;
    if (byte == 'S' && lines >= 1) start = true;
  }
  pak_fclose(file);
  // A file whose last grid row has no newline at its end also fails here.
  if (lines < GRID_LINES) {
    *error = std::string(path) + " is not a level: it ends before its 15 grid rows";
    return false;
  }
  if (!start) {
    *error = std::string(path) + " has no player start (S) in its grid";
    return false;
  }
  return true;
}

// Unsigned numbers take 7 bits a byte; signed ones are zigzagged first.
void putUnsigned(std::string* out, uint32_t v) {
  // Example: 300 has 44 in its low 7 bits, so it is written as 0xAC (44 with the high bit set) and
  // then 0x02 (300 >> 7).
  while (v >= 0x80) {
    out->push_back(static_cast<char>(v | 0x80));
    v >>= 7;
  }
  out->push_back(static_cast<char>(v));
}

void putSigned(std::string* out, int32_t v) {
  // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so small values of either sign take one byte.
  putUnsigned(out, (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
}

// A due time relative to the clock; 0 (nothing due) stays apart from every due time.
void putDue(std::string* out, int32_t due, int32_t ticks) {
  // A due time is stored as the zigzag of (due - ticks) plus one. A due time equal to ticks is
  // written as 1, and due = ticks - 1 as 2, so neither can be mistaken for the 0 of nothing due.
  putUnsigned(out, due == 0 ? 0
                            : ((static_cast<uint32_t>(due - ticks) << 1) ^
                               static_cast<uint32_t>((due - ticks) >> 31)) +
                                  1);
}

// Any read past end or any over-long number clears ok and returns 0. Callers read on regardless
// and check ok once at the end.
struct Reader {
  const unsigned char* p;
  const unsigned char* end;
  bool ok = true;

  uint32_t getUnsigned() {
    uint32_t v = 0;
    // Five 7-bit groups cover 32 bits; a fifth byte that still has its continue bit set is
    // rejected.
    for (int shift = 0; shift < 35; shift += 7) {
      if (p >= end) {
        ok = false;
        return 0;
      }
      unsigned char byte = *p++;
      v |= static_cast<uint32_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return v;
    }
    ok = false;
    return v;
  }
  int32_t getSigned() {
    uint32_t z = getUnsigned();
    // 0u - (z & 1) is all ones for odd z. For example, 3 gives 1 ^ 0xFFFFFFFF, which is -2.
    return static_cast<int32_t>((z >> 1) ^ (0u - (z & 1)));
  }
  // This is the inverse of putDue. With ticks 1000, the byte 2 gives z = 1, which becomes -1, so
  // the result is 999.
  int32_t getDue(int32_t ticks) {
    uint32_t z = getUnsigned();
    if (z == 0) return 0;
    z -= 1;
    return ticks + static_cast<int32_t>((z >> 1) ^ (0u - (z & 1)));
  }
};

// Every field of a grid object goes into its code but the animation frame
// and its due time, which only drawing reads. A new field must be added here.
static_assert(sizeof(GameObject) == 18 * sizeof(int32_t), "GameObject changed: update the state code");

// Position is written as a cell offset from the encoded cell and a pixel offset from the tile
// corner, so an object at rest costs small numbers.
void putObject(std::string* out, const GameObject& o, int col, int row, int32_t ticks) {
  putSigned(out, o.type);
  putSigned(out, o.kind);
  putSigned(out, o.col - col);
  putSigned(out, o.row - row);
  putSigned(out, o.x - o.col * TILE_SIZE);
  putSigned(out, o.y - o.row * TILE_SIZE);
  putSigned(out, o.dx);
  putSigned(out, o.dy);
  putSigned(out, o.rollDx);
  putDue(out, o.removeAt, ticks);
  putDue(out, o.holdUntil, ticks);
  putSigned(out, o.gridChar);
  putSigned(out, o.teleportCol);
  putSigned(out, o.teleportRow);
  putSigned(out, o.frameCount);
  putSigned(out, o.frameDelay);
}

// This must read the fields in exactly putObject's order. The two drawing-only fields are zeroed,
// so after this call all 18 fields are set.
void getObject(Reader* in, GameObject* o, int col, int row, int32_t ticks) {
  o->type = in->getSigned();
  o->kind = in->getSigned();
  o->col = col + in->getSigned();
  o->row = row + in->getSigned();
  o->x = o->col * TILE_SIZE + in->getSigned();
  o->y = o->row * TILE_SIZE + in->getSigned();
  o->dx = in->getSigned();
  o->dy = in->getSigned();
  o->rollDx = in->getSigned();
  o->removeAt = in->getDue(ticks);
  o->holdUntil = in->getDue(ticks);
  o->gridChar = in->getSigned();
  o->teleportCol = in->getSigned();
  o->teleportRow = in->getSigned();
  o->frameCount = in->getSigned();
  o->frameDelay = in->getSigned();
  o->frame = 0;
  o->nextFrameAt = 0;
}

// These counts treat the struct as an array of int32_t starting at x, which matches only while x
// is its first member and every member is int32_t.
constexpr int MONSTER_FIELDS = sizeof(Monster) / sizeof(int32_t);
constexpr int PLAYER_FIELDS = sizeof(PlayerRecord) / sizeof(int32_t);

int32_t* monsterFields(Monster* m) { return &m->x; }
int32_t* playerFields(PlayerRecord* p) { return &p->x; }

// The stored states: open addressing over 64-bit hashes (0 marks a free slot).
// A state is known by its hash alone: among two million states the odds that
// two different ones share a hash are about one in ten million.
class StateTable {
 public:
  // The slot count must be a power of two, because insert masks with size - 1; grow keeps this by
  // doubling.
  explicit StateTable(size_t slots = 1 << 16) : slots_(slots, 0) {}
  // False when the hash was there already.
  bool insert(uint64_t hash) {
    // Because 0 marks a free slot, a real hash of 0 is stored as 1, and those two hashes count as
    // one state.
    if (hash == 0) hash = 1;
    // This keeps the table at most half full. With 65536 slots, the insert that would make the
    // 32769th entry doubles the table first.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    // Linear probing starts from the hash's low bits; it always ends because fewer than half the
    // slots are taken.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      if (slots_[i] == hash) return false;
      if (slots_[i] == 0) {
        slots_[i] = hash;
        count_++;
        return true;
      }
    }
  }
  size_t bytes() const { return slots_.size() * sizeof(uint64_t); }

 private:
  // Every stored hash is reinserted into the doubled array; these inserts cannot trigger another
  // grow, since the load stays under half.
  void grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    count_ = 0;
    for (uint64_t h : old)
      if (h != 0) insert(h);
  }
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

// One layer of the search: the codes of its states back to back.
struct Layer {
  std::vector<char> bytes;
  std::vector<uint32_t> starts;
  std::vector<uint32_t> nodes;  // the state's number in the path records

  // Codes sit back to back with no separator; each code ends where the next start is, or at the
  // end of bytes for the last one.
  void add(const std::string& code, uint32_t node) {
    starts.push_back(static_cast<uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), code.begin(), code.end());
    nodes.push_back(node);
  }
  size_t size() const { return starts.size(); }
  const char* code(size_t i) const { return bytes.data() + starts[i]; }
  // Example: with starts {0, 7, 12} and 20 bytes, the lengths are 7, 5 and 8.
  size_t length(size_t i) const { return (i + 1 < starts.size() ? starts[i + 1] : bytes.size()) - starts[i]; }
  size_t memory() const {
    // Capacities are counted rather than sizes, so space that is reserved but unused is counted
    // too.
    return bytes.capacity() + (starts.capacity() + nodes.capacity()) * sizeof(uint32_t);
  }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string pathTo(uint32_t node, const std::vector<uint32_t>& parents, const std::vector<uint8_t>& moves) {
  std::string path;
  // Walks the parent links up to node 0, the root, putting each letter in front. With parents {0,
  // 0, 1} and moves {0, 4, 2}, node 2 gives "RD".
  for (; node != 0; node = parents[node]) path.insert(path.begin(), MOVE_LETTERS[moves[node]]);
  return path;
}

}  // namespace

bool startSolverLevel(const char* path, std::string* error) {
  // The file is checked before the running game is dropped, so a bad path leaves the game as it
  // was.
  if (!checkLevelFile(path, error)) return false;
  dropGame();
  releaseMoveKeys();
  g_player = new Player();
  g_ticks = 0;
  replaceLevel(path);
  s_helpPage = g_currentLevel->hasHelpPage();
  s_leadInEnd = moveEnd(playLeadIn());
  return true;
}

bool solverLevelHasHelpPage() { return s_helpPage; }

MoveEnd solverLeadInEnd() { return s_leadInEnd; }

// For a key move, the key is down for steps 0 to 14 and up for steps 15 to 19. A move that kills
// or solves stops at that step and releases the keys itself, because the release step is never
// reached.
MoveEnd playMove(int move) {
  SDLKey key = MOVE_KEYS[move];
  for (int step = 0; step < SLOT_STEPS; step++) {
    if (key != SDLK_UNKNOWN) g_keys[key] = step < HELD_STEPS ? 1 : 0;
    MoveEnd end = moveEnd(runOneStep());
    if (end != MOVE_GOES_ON) {
      releaseMoveKeys();
      return end;
    }
  }
  return MOVE_GOES_ON;
}

void StateCodec::setReference(const WorldSnapshot& reference) {
  // The running world is set back to the reference, so the world that encode compares against is
  // the one now running.
  reference_ = reference;
  restoreSnapshot(reference_);
}

void StateCodec::encodeCell(int index, std::string* out) const {
  const GridCell& cell = g_currentLevel->cells[index];
  // Example: a claimed value of 1 with an object gives 3; restore splits this back with >> 1 and &
  // 1.
  putUnsigned(out, static_cast<uint32_t>(cell.claimed) * 2 + (cell.object ? 1 : 0));
  if (cell.object) putObject(out, *cell.object, index % GRID_COLS, index / GRID_COLS, g_ticks);
}

// A cell matches when both its object and the reference's are absent, or when every coded field is
// equal. Due times are compared by their distance from each world's own clock, and animation
// fields are ignored, just as putObject ignores them.
bool StateCodec::matchesReference(int index) const {
  const GridCell& cell = g_currentLevel->cells[index];
  int16_t slot = reference_.cellObject[index];
  if (cell.claimed != reference_.claimed[index]) return false;
  if (!cell.object || slot == NO_OBJECT) return !cell.object && slot == NO_OBJECT;
  const GameObject& o = *cell.object;
  const GameObject& r = reference_.objects[slot];
  auto sameDue = [this](int32_t now, int32_t then) {
    return now == 0 ? then == 0 : then != 0 && now - g_ticks == then - reference_.ticks;
  };
  return o.type == r.type && o.kind == r.kind && o.x == r.x && o.y == r.y && o.col == r.col &&
         o.row == r.row && o.dx == r.dx && o.dy == r.dy && o.rollDx == r.rollDx &&
         sameDue(o.removeAt, r.removeAt) && sameDue(o.holdUntil, r.holdUntil) && o.gridChar == r.gridChar &&
         o.teleportCol == r.teleportCol && o.teleportRow == r.teleportRow && o.frameCount == r.frameCount &&
         o.frameDelay == r.frameDelay;
}

void StateCodec::encode(std::string* out) const {
  // The layout is the player, the monster count and monsters, the goal counters, times, then only
  // the cells that differ from the reference, each given as its index and then the cell. restore
  // reads it in this same order.
  out->clear();
  // The way the player faces only decides the figure drawn.
  PlayerRecord player = {};
  // When there is no player, an all-zero record is written.
  if (g_player)
    player = PlayerRecord{g_player->x,    g_player->y,  g_player->col, g_player->row,
                          g_player->dead, g_player->dx, g_player->dy,  FACING_NONE};
  for (int i = 0; i < PLAYER_FIELDS; i++) putSigned(out, playerFields(&player)[i]);
  int count = g_monsters ? g_monsters->count : 0;
  putUnsigned(out, static_cast<uint32_t>(count));
  for (int m = 0; m < count; m++) {
    for (int i = 0; i < MONSTER_FIELDS; i++) putSigned(out, monsterFields(&g_monsters->monsters[m])[i]);
  }
  Level* level = g_currentLevel;
  for (int32_t remaining : level->goalRemaining) putSigned(out, remaining);
  // Stored relative to the clock, so states that differ only in elapsed time merge.
  putSigned(out, level->nextStepTime - g_ticks);
  putSigned(out, level->floating);
  for (int i = 0; i < GRID_CELLS; i++) {
    if (matchesReference(i)) continue;
    putUnsigned(out, static_cast<uint32_t>(i));
    encodeCell(i, out);
  }
}

// Starts from a copy of the reference, so cells the code does not list keep the reference's
// contents, the mirror of encode skipping matching cells. Returns false on too many monsters, a
// bad index, an object where the reference had none, or a truncated number.
bool StateCodec::restore(const char* code, size_t length, int32_t ticks) {
  WorldSnapshot& s = scratch_;
  s = reference_;
  Reader in{reinterpret_cast<const unsigned char*>(code),
            reinterpret_cast<const unsigned char*>(code) + length};
  for (int i = 0; i < PLAYER_FIELDS; i++) playerFields(&s.player)[i] = in.getSigned();
  uint32_t count = in.getUnsigned();
  if (count > MAX_MONSTERS) return false;
  s.monsterCount = static_cast<int32_t>(count);
  for (uint32_t m = 0; m < count; m++) {
    for (int i = 0; i < MONSTER_FIELDS; i++) monsterFields(&s.monsters[m])[i] = in.getSigned();
  }
  for (int32_t& remaining : s.goalRemaining) remaining = in.getSigned();
  // Times are read against the reference's clock and moved on to ticks with the rest of it.
  int32_t then = reference_.ticks;
  s.nextStepTime = then + in.getSigned();
  s.floating = in.getSigned();
  // Each remaining entry is a cell index, its flag word and, if bit 0 is set, an object.
  while (in.ok && in.p < in.end) {
    uint32_t index = in.getUnsigned();
    uint32_t flags = in.getUnsigned();
    if (index >= GRID_CELLS) return false;
    s.claimed[index] = static_cast<uint8_t>(flags >> 1);
    if (!(flags & 1)) {
      s.cellObject[index] = NO_OBJECT;
      continue;
    }
    if (s.objects.empty()) return false;  // no object can appear in a world that had none
    int16_t slot = s.cellObject[index];
    // A cell that was empty in the reference gets a new slot, filled with a copy of the first
    // object; getObject then overwrites every field of it.
    if (slot == NO_OBJECT) {
      slot = static_cast<int16_t>(s.objects.size());
      s.objects.push_back(s.objects.front());
      s.cellObject[index] = slot;
    }
    getObject(&in, &s.objects[slot], static_cast<int>(index % GRID_COLS), static_cast<int>(index / GRID_COLS),
              then);
  }
  if (!in.ok) return false;
  // Effects are not part of the code, so none from the reference is carried into the restored
  // world.
  s.effects.clear();
  return restoreSnapshotAt(s, ticks);
}

// The same code always gives the same hash, and StateTable relies on different codes rarely
// sharing one.
uint64_t hashCode(const char* data, size_t length) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (size_t i = 0; i < length; i++) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

// Searches layer by layer. Each stored state of a layer is tried with all five moves; moves that
// kill are dropped, and unseen results go to the next layer with their parent and move. The first
// solving move therefore gives a solution with the fewest moves.
SearchResult solve(const SearchLimits& limits) {
  auto start = std::chrono::steady_clock::now();
  SearchResult result;
  result.nodes = 1;
  if (s_leadInEnd != MOVE_GOES_ON) {
    // A lead-in that solves counts as solved with an empty move list; one that kills counts as
    // unsolved.
    result.outcome = s_leadInEnd == MOVE_SOLVES ? SEARCH_SOLVED : SEARCH_UNSOLVED;
    result.seconds = secondsSince(start);
    return result;
  }
  WorldSnapshot root;
  takeSnapshot(&root);
  StateCodec codec;
  codec.setReference(root);
  StateTable table;
  // Node 0 is the root; its parent and move entries are never read by pathTo.
  std::vector<uint32_t> parents{0};
  std::vector<uint8_t> moves{0};
  std::string code;
  codec.encode(&code);
  table.insert(hashCode(code.data(), code.size()));
  Layer current, next;
  current.add(code, 0);
  result.outcome = SEARCH_UNSOLVED;
  for (int depth = 0; current.size() > 0; depth++) {
    if (depth >= limits.maxMoves) {
      result.outcome = SEARCH_GAVE_UP;
      break;
    }
    // Every state in a layer stands at the same clock, since stored states always ran full slots.
    // Example: depth 3 is root.ticks plus 60 steps' worth of ms.
    int32_t ticks = root.ticks + depth * SLOT_STEPS * LEVEL_STEP_MS;
    for (size_t i = 0; i < current.size() && result.outcome == SEARCH_UNSOLVED; i++) {
      for (int move = 0; move < MOVE_COUNT; move++) {
        // The state is restored once per move, because playMove changes the running world. A code
        // that fails to restore is skipped and not counted.
        if (!codec.restore(current.code(i), current.length(i), ticks)) continue;
        result.expanded++;
        MoveEnd end = playMove(move);
        if (end == MOVE_KILLS) continue;
        if (end == MOVE_SOLVES) {
          result.outcome = SEARCH_SOLVED;
          result.moves = pathTo(current.nodes[i], parents, moves) + MOVE_LETTERS[move];
          break;
        }
        codec.encode(&code);
        // A state already seen at this depth or an earlier one is dropped, so each stored state
        // keeps its shortest path.
        if (!table.insert(hashCode(code.data(), code.size()))) continue;
        parents.push_back(current.nodes[i]);
        moves.push_back(static_cast<uint8_t>(move));
        next.add(code, static_cast<uint32_t>(parents.size() - 1));
      }
      size_t stored = table.bytes() + parents.capacity() * sizeof(uint32_t) + moves.capacity() +
                      current.memory() + next.memory();
      if (stored > result.peakBytes) result.peakBytes = stored;
      bool outOfNodes = static_cast<long>(parents.size()) >= limits.maxNodes;
      // Limits are checked after every state; the node limit counts stored states, including the
      // root.
      bool outOfTime = i % CLOCK_CHECK_EVERY == 0 && secondsSince(start) > limits.seconds;
      if (result.outcome == SEARCH_UNSOLVED && (outOfNodes || outOfTime)) result.outcome = SEARCH_GAVE_UP;
    }
    // An empty next layer ends the loop with SEARCH_UNSOLVED, which means every reachable state
    // was tried.
    if (result.outcome != SEARCH_UNSOLVED) break;
    std::swap(current, next);
    // Assigning a new Layer frees the old layer's buffers, which clearing alone would keep.
    next = Layer();
  }
  releaseMoveKeys();
  result.nodes = static_cast<long>(parents.size());
  result.seconds = secondsSince(start);
  return result;
}

// A direction letter becomes a press at the start of its slot and a release SCRIPT_HOLD_MS later.
// Example: "R.U" from time T presses right at T and presses up at T plus two slots.
std::string solutionScript(const std::string& moves, bool helpPage) {
  std::string script = "# moves: " + moves + "\n";
  int t = SCRIPT_FIRST_PRESS_MS;
  if (helpPage) {
    script += "at " + std::to_string(SCRIPT_HELP_CLOSE_MS) + " tap return\n";
    t = SCRIPT_FIRST_PRESS_AFTER_HELP_MS;
  }
  const char* last = nullptr;
  bool waiting = false;
  for (char letter : moves) {
    // strchr also finds the terminating '\0', which would index past MOVE_KEY_NAMES, so a zero
    // letter is ruled out first. Unknown letters count as waits.
    const char* found = letter ? strchr(MOVE_LETTERS, letter) : nullptr;
    const char* key = found ? MOVE_KEY_NAMES[found - MOVE_LETTERS] : nullptr;
    if (!key) {
      t += SCRIPT_SLOT_MS;
      waiting = true;
      continue;
    }
    last = key;
    script += "at " + std::to_string(t) + " press " + last + "\n";
    script += "at " + std::to_string(t + SCRIPT_HOLD_MS) + " release " + last + "\n";
    t += SCRIPT_SLOT_MS;
    waiting = false;
  }
  // Trailing waits end with a release of a key that is not held, to mark the time.
  if (waiting) script += "at " + std::to_string(t) + " release " + (last ? last : "up") + "\n";
  return script;
}
