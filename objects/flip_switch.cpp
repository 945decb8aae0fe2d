// The flip switch (and its turned look): when the player walks against
// it, the level turns upside down 500 ms later (the type table's fixed delay,
// type_rules.cpp) and the switch takes its other look. The level's grid does
// the turning (Level::flipVertical); the player and the monsters stay put.
#include "objects/rule_helpers.h"
#include "sound/sound_bank.h"

// The player's bump (removal.cpp) turns a switch at rest.
bool GameObject::turnsWhenBumped() const {
  return type == TYPE_FLIP_SWITCH || type == TYPE_FLIP_SWITCH_FLIPPED;
}

// The switch's removal completes: its other look takes the cell (which hands
// this object to the level's released list, so it is not finished) and the
// level turns.
int32_t GameObject::turnFlipSwitch(int becomes) {
  g_currentLevel->placeObject(col, row, becomes);
  g_currentLevel->flipVertical();
  playCue(SAMPLE_BOING);
  return 0;
}
