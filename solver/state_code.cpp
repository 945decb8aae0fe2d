// State codes: a world is written as the player, the monsters, the goal
// counters and the level's step clock, then every cell that differs from the
// reference world. Numbers take 7 bits a byte; due times are relative to the
// clock, so two worlds that differ only in the time they were reached share
// a code.
#include "solver/state_code.h"

#include "objects/player.h"
#include "platform/input.h"

namespace {

// Unsigned numbers take 7 bits a byte; signed ones are zigzagged first.
void putUnsigned(std::string* out, uint32_t v) {
  while (v >= 0x80) {
    out->push_back(static_cast<char>(v | 0x80));
    v >>= 7;
  }
  out->push_back(static_cast<char>(v));
}

void putSigned(std::string* out, int32_t v) {
  putUnsigned(out, (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31));
}

// A due time relative to the clock; 0 (nothing due) stays apart from every due time.
void putDue(std::string* out, int32_t due, int32_t ticks) {
  putUnsigned(out, due == 0 ? 0
                            : ((static_cast<uint32_t>(due - ticks) << 1) ^
                               static_cast<uint32_t>((due - ticks) >> 31)) +
                                  1);
}

struct Reader {
  const unsigned char* p;
  const unsigned char* end;
  bool ok = true;

  uint32_t getUnsigned() {
    uint32_t v = 0;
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
    return static_cast<int32_t>((z >> 1) ^ (0u - (z & 1)));
  }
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

constexpr int MONSTER_FIELDS = sizeof(Monster) / sizeof(int32_t);
constexpr int PLAYER_FIELDS = sizeof(PlayerRecord) / sizeof(int32_t);

int32_t* monsterFields(Monster* m) { return &m->x; }
int32_t* playerFields(PlayerRecord* p) { return &p->x; }

constexpr int FACING_NONE = 0;

// The player as its code records it. The way it faces only decides the figure
// drawn. A player one step short of the end of a walk is coded as standing
// there: in the next step it arrives and then tries the held keys, which is
// what a standing player does at once, and every rule sees it on that cell
// either way. So a walk followed by a wait and a walk alone meet in one state.
PlayerRecord codedPlayer(const Player& p) {
  PlayerRecord r{p.x,  p.y,  p.col,       p.row, p.dead,
                 p.dx, p.dy, FACING_NONE, 0};  // the bump flag only tells undo
  bool arriving = (p.dx != 0 && p.x + p.dx == p.col * TILE_SIZE) ||
                  (p.dy != 0 && p.y + p.dy == p.row * TILE_SIZE);
  if (arriving) {
    r.x = p.col * TILE_SIZE;
    r.y = p.row * TILE_SIZE;
    r.dx = r.dy = 0;
  }
  return r;
}

}  // namespace

void StateCodec::setReference(const WorldSnapshot& reference) {
  reference_ = reference;
  restoreSnapshot(reference_);
}

void StateCodec::encodeCell(int index, std::string* out) const {
  const GridCell& cell = g_currentLevel->cells[index];
  putUnsigned(out, static_cast<uint32_t>(cell.claimed) * 2 + (cell.object ? 1 : 0));
  if (cell.object) putObject(out, *cell.object, index % GRID_COLS, index / GRID_COLS, g_ticks);
}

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
  out->clear();
  PlayerRecord player = {};
  if (g_player) player = codedPlayer(*g_player);
  for (int i = 0; i < PLAYER_FIELDS; i++) putSigned(out, playerFields(&player)[i]);
  int count = g_monsters ? g_monsters->count : 0;
  putUnsigned(out, static_cast<uint32_t>(count));
  for (int m = 0; m < count; m++) {
    for (int i = 0; i < MONSTER_FIELDS; i++) putSigned(out, monsterFields(&g_monsters->monsters[m])[i]);
  }
  Level* level = g_currentLevel;
  for (int32_t remaining : level->goalRemaining) putSigned(out, remaining);
  putSigned(out, level->nextStepTime - g_ticks);
  putSigned(out, level->floating);
  for (int i = 0; i < GRID_CELLS; i++) {
    if (matchesReference(i)) continue;
    putUnsigned(out, static_cast<uint32_t>(i));
    encodeCell(i, out);
  }
}

bool StateCodec::restore(const char* code, size_t length) {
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
  // Times are read against the reference's clock, where the world is put back.
  int32_t then = reference_.ticks;
  s.nextStepTime = then + in.getSigned();
  s.floating = in.getSigned();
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
    if (slot == NO_OBJECT) {
      slot = static_cast<int16_t>(s.objects.size());
      s.objects.push_back(s.objects.front());
      s.cellObject[index] = slot;
    }
    getObject(&in, &s.objects[slot], static_cast<int>(index % GRID_COLS), static_cast<int>(index / GRID_COLS),
              then);
  }
  if (!in.ok) return false;
  s.effects.clear();
  return restoreSnapshot(s);
}

uint64_t hashCode(const char* data, size_t length) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (size_t i = 0; i < length; i++) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}
