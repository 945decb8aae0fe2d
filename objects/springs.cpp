// The spring, everything it does. A compressed spring lifts a resting object
// of kind 3 to 5 that stands on it by one cell: the hit starts its extending
// animation, which ends as the extended spring; the extended spring covers
// the cell above itself with an invisible spring arm (a blocker, whose type
// reads as an empty cell's) and retracts, ending compressed, once nothing
// stands two cells above it. Its pictures are two cells tall. The hit and the
// animations that follow are rows of the type table (type_rules.cpp); the
// saved game writes a moving spring as a compressed one (level_saver.cpp).
#include "objects/rule_helpers.h"
#include "sprites/cells.h"

namespace {

bool isLiftingSpring(int type) {
  return type == TYPE_SPRING || type == TYPE_SPRING_EXTENDING || type == TYPE_SPRING_EXTENDED;
}

}  // namespace

bool GameObject::isSpring() const {
  return type == TYPE_SPRING || type == TYPE_SPRING_EXTENDING || type == TYPE_SPRING_RETRACTING ||
         type == TYPE_SPRING_EXTENDED;
}

// Run when an extended spring is constructed. An object moving into the cell
// above is replaced as well; the cell it was leaving is released, or it
// would stay reserved.
void GameObject::seatSpringArm() {
  GameObject* above = g_currentLevel->objectAt(col, row - 1);
  if (above) above->releaseCellLeft();
  g_currentLevel->placeObject(col, row - 1, TYPE_SPRING_ARM);
}

// Step C, for an object at rest: launched by a compressed spring below it;
// and for an extended spring: retracting once the cell two above it is empty.
void GameObject::runSprings() {
  if (kind >= KIND_ROUND && kind <= KIND_CRYSTAL && level()->typeAt(col, row + 1) == TYPE_SPRING &&
      level()->isEmptyCell(col, row - 1) && !playerAt(col, row - 1) && !monsterAt(col, row - 1)) {
    hitObjectAt(col, row + 1);
    startMoveUp();
    level()->placeObject(col, row + 1, TYPE_SPRING_ARM);
  }
  if (type == TYPE_SPRING_EXTENDED && level()->objectAt(col, row - 2) == nullptr && removeAt == 0) {
    hit(0);
    // Only the arm goes: an explosion may have taken it already, and then
    // the cell above may hold something else, even an object falling in.
    clearSpringArm(0, -1);
  }
}

// The end of a move upwards: an object lifted by a spring keeps the spring
// arm below it; any other rising object leaves its cell below.
void GameObject::leaveCellBelowAfterRising() {
  if (!isLiftingSpring(level()->typeAt(col, row + 2))) leaveCell(0, 1);
}

// Takes the spring arm off the cell at offset (dc, dr), if one stands there.
void GameObject::clearSpringArm(int dc, int dr) {
  GameObject* there = level()->objectAt(col + dc, row + dr);
  if (there && there->type == TYPE_SPRING_ARM) level()->clearCell(col + dc, row + dr);
}

// Spring pictures are two cells tall and stand on the spring's cell.
void GameObject::drawSpring(int frame) { drawCell(type, x, y - TILE_SIZE, frame); }
