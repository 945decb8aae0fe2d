// The grid-character table of level files.
#include "level/grid_chars.h"

#include "sprites/cell_ids.h"

namespace {

constexpr int OWN_CODE = -1;  // the byte stands for the type of its own value
constexpr int BYTE_VALUES = 256;

// A run of bytes with one role; an object run starts at type `type` (or at
// the first byte's own code) and counts up with the bytes.
struct GridChar {
  unsigned char first, last;
  GridRole role;
  int type;
};

// Special characters come first, so that gridCharOfType prefers them.
const GridChar GRID_CHARS[] = {
    {' ', ' ', GRID_EMPTY, 0},
    {'\0', '\0', GRID_EMPTY, 0},
    {'<', '<', GRID_EMPTY, 0},
    {'>', '>', GRID_EMPTY, 0},
    {GRID_CHAR_PLAYER, GRID_CHAR_PLAYER, GRID_PLAYER_START, 0},
    {'m', 'q', GRID_MONSTER, 0},
    {'#', '#', GRID_OBJECT, CELL_BREAKABLE_WALL},
    {'%', '%', GRID_OBJECT, CELL_SPRING},
    {'&', '&', GRID_OBJECT, CELL_FLIP_SWITCH},
    {'(', '(', GRID_OBJECT, CELL_LOG_LEFT},
    {')', ')', GRID_OBJECT, CELL_LOG_RIGHT},
    {'*', '*', GRID_OBJECT, CELL_ROCK},
    {'+', '+', GRID_OBJECT, CELL_STEEL},
    {'-', '-', GRID_OBJECT, CELL_SOFT_PEAT},
    {'/', '/', GRID_OBJECT, CELL_MARBLE},
    {'@', '@', GRID_OBJECT, CELL_BREAKER},
    {'N', 'N', GRID_OBJECT, CELL_BALL},
    {'X', 'X', GRID_OBJECT, CELL_GRATE},
    {'Z', 'Z', GRID_OBJECT, CELL_ZIGZAG},
    // Characters that stand for the cell of their own code.
    {'0', '9', GRID_OBJECT, OWN_CODE},  // crystals
    {'B', 'E', GRID_OBJECT, OWN_CODE},  // fragile, slippery, rock, shell
    {'I', 'J', GRID_OBJECT, OWN_CODE},  // soft peat, push block
    {'O', 'P', GRID_OBJECT, OWN_CODE},  // urn, teleporter
    {'R', 'R', GRID_OBJECT, OWN_CODE},  // breaker
    {'T', 'T', GRID_OBJECT, OWN_CODE},  // bomb
    {'V', 'W', GRID_OBJECT, OWN_CODE},  // soft sand, soft heather
    {'a', 'l', GRID_OBJECT, OWN_CODE},  // soft ground, planks, walls
    {'r', 'y', GRID_OBJECT, OWN_CODE},  // walls
};

const GridChar* findByte(unsigned char byte) {
  for (const GridChar& entry : GRID_CHARS)
    if (byte >= entry.first && byte <= entry.last) return &entry;
  return nullptr;
}

int typeOfEntry(const GridChar& entry, unsigned char byte) {
  return entry.type == OWN_CODE ? byte : entry.type + (byte - entry.first);
}

}  // namespace

GridRole gridCharRole(unsigned char byte) {
  const GridChar* entry = findByte(byte);
  return entry ? entry->role : GRID_OBJECT;
}

int gridCharType(unsigned char byte) {
  const GridChar* entry = findByte(byte);
  return entry && entry->role == GRID_OBJECT ? typeOfEntry(*entry, byte) : byte;
}

int gridCharMonster(unsigned char byte) {
  const GridChar* entry = findByte(byte);
  return entry && entry->role == GRID_MONSTER ? byte - entry->first + 1 : 0;
}

bool isGridCharacter(unsigned char byte) { return findByte(byte) != nullptr; }

int gridCharOfType(int type) {
  for (const GridChar& entry : GRID_CHARS) {
    if (entry.role != GRID_OBJECT) continue;
    for (int byte = entry.first; byte <= entry.last; byte++)
      if (typeOfEntry(entry, static_cast<unsigned char>(byte)) == type) return byte;
  }
  return -1;
}

unsigned char savedByteOfType(int type) {
  if (type >= 0 && type < BYTE_VALUES) {
    unsigned char own = static_cast<unsigned char>(type);
    // The spring arm (0) is written as its own byte and read back as an empty
    // cell: the extended spring below it seats a new arm.
    GridRole role = gridCharRole(own);
    if (role == GRID_EMPTY || (role == GRID_OBJECT && gridCharType(own) == type)) return own;
  }
  int listed = gridCharOfType(type);
  return listed >= 0 ? static_cast<unsigned char>(listed) : GRID_CHAR_EMPTY;
}
