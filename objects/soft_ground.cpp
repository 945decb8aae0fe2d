// Soft ground (kind 2: peat, sand, heather, moss, snow and gravel; the kinds
// are in the type table, type_rules.cpp): nothing falls
// or rolls into it, and the player walking into it clears it at once.
#include "objects/rule_helpers.h"
#include "sound/sound_bank.h"

// The player walks into the soft object at offset (dc, dr). It goes at once;
// the level takes care of the object.
void Player::digSoftGround(int dc, int dr) {
  g_currentLevel->clearCell(col + dc, row + dr);
  walk(dc, dr);
  playCue(SAMPLE_SWISH);
}
