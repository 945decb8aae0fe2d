// What players call the things on the grid: one name per object, the same
// in the manual and its legend pictures, the level table, the editor's
// palette and hover line, and the words the help lines use.
#pragma once
#include <string>
#include <vector>

// The name of an object of a type code: "earth" for every diggable ground,
// "crystal" for the ten kinds, "wall" for any code without a rule of its own.
const char* objectName(int type);
// The kind of a crystal type code (48..57): "ruby" .. "onyx"; "" for any other code.
const char* crystalKindName(int type);

constexpr int MONSTER_VARIANTS = 5;
// The monster of variant 1..5: "slime", "beetle", "wisp", "crawler", "imp";
// "" for any other number.
const char* monsterName(int variant);
// The picture of a monster of variant 1..5 walking right (variant 1 for any other number).
int monsterCell(int variant);

// What a player calls what a level file's grid byte puts on its cell:
// "empty", "start", a monster's name, an object's name, and for a crystal its
// kind with " crystal" ("ruby crystal").
std::string gridByteName(unsigned char byte);

// One picture of the legend: what a player meets on the grid, with its name.
struct LegendPicture {
  int cell;          // the cell the game draws for it
  const char* name;  // objectName, or "monster" and "you" for the figures
  const char*
      kind;  // the crystal's kind, the monster's name, "target" for a teleporter's mark; "" for the rest
};
// Everything a level can show in graphic set `set`, in the legend's order:
// the walls, the earth, the objects with rules (with the mark on a
// teleporter's target), the crystals, the monsters and the player in both
// figures.
std::vector<LegendPicture> legendPictures(int set);
