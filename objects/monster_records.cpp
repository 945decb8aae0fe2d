// The MONSTERS block of level files: 40-byte records of ten 32-bit
// little-endian integers, one per monster slot.
#include <cstdint>
#include <cstdio>

#include "archive/little_endian.h"
#include "archive/pak.h"
#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"

namespace {

constexpr int FIELDS = MONSTER_RECORD_BYTES / 4;

void toFields(const Monster& m, int32_t* f) {
  const int32_t values[FIELDS] = {m.x, m.y, m.col, m.row, m.dx, m.dy, m.variant, m.alive, m.lastDx, m.lastDy};
  for (int i = 0; i < FIELDS; i++) f[i] = values[i];
}

Monster fromFields(const int32_t* f) {
  return Monster{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
}

void encode(const Monster& m, unsigned char* bytes) {
  int32_t f[FIELDS];
  toFields(m, f);
  for (int i = 0; i < FIELDS; i++) writeU32(bytes + i * 4, static_cast<uint32_t>(f[i]));
}

Monster decode(const unsigned char* bytes) {
  int32_t f[FIELDS];
  for (int i = 0; i < FIELDS; i++) f[i] = static_cast<int32_t>(readU32(bytes + i * 4));
  return fromFields(f);
}

bool isStep(int v) { return v == 0 || v == MOVE_STEP || v == -MOVE_STEP; }

// A position on one axis: on its cell when standing, otherwise at most one
// cell short of it on the side the step comes from, on the 2-pixel raster.
bool isPositionOnTrack(int pos, int cell, int step) {
  int remaining = cell * TILE_SIZE - pos;
  if (step == 0) return remaining == 0;
  int steps = remaining / step;
  return remaining % MOVE_STEP == 0 && steps >= 1 && steps <= TILE_SIZE / MOVE_STEP;
}

// A record a walk could never bring back onto its cell (or that lies off the
// grid) would send the monster off for good; such a monster is dropped.
bool isSound(const Monster& m) {
  if (!isOnGrid(m.col, m.row)) return false;
  if (!isStep(m.dx) || !isStep(m.dy) || (m.dx != 0 && m.dy != 0)) return false;
  if (!isStep(m.lastDx) || !isStep(m.lastDy)) return false;
  return isPositionOnTrack(m.x, m.col, m.dx) && isPositionOnTrack(m.y, m.row, m.dy);
}

}  // namespace

int MonsterList::read(PakFile* file, int n) {
  if (n < 0 || n > MAX_MONSTERS) {
    printf("MONSTERS count %d is outside 0..%d; block ignored\n", n, MAX_MONSTERS);
    return -1;
  }
  for (Monster& m : monsters) m.alive = 0;
  count = 0;
  int result = 0;
  for (int i = 0; i < n; i++) {
    unsigned char bytes[MONSTER_RECORD_BYTES];
    if (pak_fread(bytes, 1, MONSTER_RECORD_BYTES, file) != MONSTER_RECORD_BYTES) {
      printf("MONSTERS block ends after %d of %d records\n", i, n);
      result = -1;
      break;
    }
    monsters[i] = decode(bytes);
    if (monsters[i].alive != 0 && !isSound(monsters[i])) {
      printf("Monster record %d is broken; the monster is dropped\n", i);
      monsters[i].alive = 0;
    }
    count = i + 1;
  }
  char rest[80];
  pak_fgets(rest, sizeof rest, file);
  return result;
}

void MonsterList::write(FILE* file) {
  fprintf(file, "MONSTERS %d\n", count);
  for (int i = 0; i < count; i++) {
    unsigned char bytes[MONSTER_RECORD_BYTES];
    encode(monsters[i], bytes);
    fwrite(bytes, 1, MONSTER_RECORD_BYTES, file);
  }
  fprintf(file, "\n");
}
