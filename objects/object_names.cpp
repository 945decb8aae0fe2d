// The table of names players read, and the legend's list of pictures.
#include "objects/object_names.h"

#include <cstring>

#include "level/grid_chars.h"
#include "level/level.h"
#include "objects/game_object.h"
#include "sprites/cell_ids.h"

namespace {

// One name for the inclusive range of type codes first..last; a range of one code has first equal
// to last.
struct NamedTypes {
  int first, last;  // the type codes that go by the name
  const char* name;
};

// In the legend's order. The animations a thing plays while it breaks or
// moves keep its name.
const NamedTypes NAMED_TYPES[] = {
    {CELL_SOFT_PEAT, CELL_SOFT_PEAT, "earth"},
    {CELL_SOFT_SAND, CELL_SOFT_HEATHER, "earth"},
    {CELL_SOFT_MOSS, CELL_SOFT_GRAVEL, "earth"},
    {TYPE_ROCK, TYPE_ROCK, "rock"},
    {TYPE_BALL, TYPE_BALL, "ball"},
    {TYPE_PUSH_BLOCK, TYPE_PUSH_BLOCK, "crate"},
    {TYPE_BOMB, TYPE_BOMB, "bomb"},
    {TYPE_FRAGILE, TYPE_FRAGILE, "glass block"},
    {TYPE_FRAGILE_BREAKING, TYPE_FRAGILE_BREAKING, "glass block"},
    {TYPE_SMASHABLE, TYPE_SMASHABLE, "urn"},
    {TYPE_SMASHABLE_BREAKING, TYPE_SMASHABLE_BREAKING, "urn"},
    {TYPE_SHELL, TYPE_SHELL, "shell"},
    {TYPE_SHELL_CRACKING, TYPE_SHELL_CRACKING, "shell"},
    {TYPE_BREAKER, TYPE_BREAKER, "breaker"},
    {TYPE_BREAKABLE_WALL, TYPE_BREAKABLE_WALL, "salt wall"},
    {TYPE_SLIPPERY, TYPE_SLIPPERY, "ice"},
    {TYPE_SPRING, TYPE_SPRING_RETRACTING, "spring"},
    {TYPE_SPRING_EXTENDED, TYPE_SPRING_EXTENDED, "spring"},
    {TYPE_SPRING_ARM, TYPE_SPRING_ARM, "spring"},
    {TYPE_TELEPORT, TYPE_TELEPORT, "teleporter"},
    {TYPE_FLIP_SWITCH, TYPE_FLIP_SWITCH_FLIPPED, "flip switch"},
    {TYPE_CRYSTAL_FIRST, TYPE_CRYSTAL_LAST, "crystal"},
};

// Returned for any code that no range holds; legendPictures finds the walls by comparing names
// against it with strcmp.
const char* const WALL_NAME = "wall";

// Indexed by a code's offset from TYPE_CRYSTAL_FIRST, so the entries follow the crystal codes in
// order.
const char* const CRYSTAL_KINDS[] = {"ruby",     "topaz",    "citrine",     "emerald", "aquamarine",
                                     "sapphire", "amethyst", "rose quartz", "diamond", "onyx"};

// Indexed by variant - 1. Each cell is the right-walking picture; MonsterList::draw adds offsets
// to it for the other directions.
const struct {
  int cell;
  const char* name;
} MONSTERS[MONSTER_VARIANTS] = {
    {CELL_MONSTER_1_RIGHT, "slime"},   {CELL_MONSTER_2_RIGHT, "beetle"}, {CELL_MONSTER_3_RIGHT, "wisp"},
    {CELL_MONSTER_4_RIGHT, "crawler"}, {CELL_MONSTER_5_RIGHT, "imp"},
};

// In g_playerFigure order: 0 draws the man, any other value the woman.
const int PLAYER_CELLS[] = {CELL_MAN_RIGHT, CELL_WOMAN_RIGHT};

// True for a byte that a level grid can hold as an object. A negative byte, such as a code without
// a grid character, fails the first test before its cast value is used.
bool isLevelByte(int byte) {
  unsigned char b = static_cast<unsigned char>(byte);
  return byte >= 0 && byte != 127 && gridCharRole(b) == GRID_OBJECT && isGridCharacter(b);
}

// Drops a picture whose cell is already listed, so the first name given to a cell is the one kept.
void addOnce(std::vector<LegendPicture>& pictures, LegendPicture picture) {
  for (const LegendPicture& p : pictures)
    if (p.cell == picture.cell) return;
  pictures.push_back(picture);
}

}  // namespace

// Ranges are scanned in table order and the first match wins.
const char* objectName(int type) {
  for (const NamedTypes& named : NAMED_TYPES)
    if (type >= named.first && type <= named.last) return named.name;
  return WALL_NAME;
}

const char* crystalKindName(int type) {
  return type >= TYPE_CRYSTAL_FIRST && type <= TYPE_CRYSTAL_LAST ? CRYSTAL_KINDS[type - TYPE_CRYSTAL_FIRST]
                                                                 : "";
}

const char* monsterName(int variant) {
  return variant >= 1 && variant <= MONSTER_VARIANTS ? MONSTERS[variant - 1].name : "";
}

// Any variant outside 1..5 falls back to the first entry instead of reading past the table.
int monsterCell(int variant) {
  return MONSTERS[variant >= 1 && variant <= MONSTER_VARIANTS ? variant - 1 : 0].cell;
}

std::string gridByteName(unsigned char byte) {
  switch (gridCharRole(byte)) {
    case GRID_EMPTY: return "empty";
    case GRID_PLAYER_START: return "start";
    case GRID_MONSTER: return monsterName(gridCharMonster(byte));
    case GRID_OBJECT: break;
  }
  int type = gridCharType(byte);
  const char* kind = crystalKindName(type);
  // A crystal code gives its kind plus " crystal", for example "ruby crystal"; an empty kind means
  // it is no crystal.
  return *kind ? std::string(kind) + " crystal" : objectName(type);
}

std::vector<LegendPicture> legendPictures(int set) {
  std::vector<LegendPicture> pictures;
  // Every object byte whose type has no name of its own yields one wall picture in set's look;
  // bytes that share a cell are listed once.
  for (int byte = '!'; byte <= 255; byte++) {
    int type = gridCharType(static_cast<unsigned char>(byte));
    if (isLevelByte(byte) && strcmp(objectName(type), WALL_NAME) == 0)
      addOnce(pictures, {graphicSetType(type, set), WALL_NAME, ""});
  }
  for (const NamedTypes& named : NAMED_TYPES) {
    // Only the codes in a range that a grid byte can place get a picture.
    for (int type = named.first; type <= named.last; type++)
      if (isLevelByte(gridCharOfType(type))) addOnce(pictures, {type, named.name, crystalKindName(type)});
    // The target mark follows the teleporter's entry even when no grid byte places a teleporter.
    if (named.first == TYPE_TELEPORT) pictures.push_back({CELL_TELEPORT_TARGET, "teleporter", "target"});
  }
  // The five monsters and both player figures are always appended, seven pictures in all.
  for (int variant = 1; variant <= MONSTER_VARIANTS; variant++)
    pictures.push_back({monsterCell(variant), "monster", monsterName(variant)});
  for (int cell : PLAYER_CELLS) pictures.push_back({cell, "you", ""});
  return pictures;
}
