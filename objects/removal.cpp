// Removal of grid objects: the hit rule, which turns an object into its
// breaking animation or starts its timer by the type table (type_rules.cpp),
// and the completion of the removal when the time has come; and the player's
// bump against an object at rest.
#include "objects/rule_helpers.h"
#include "objects/type_rules.h"
#include "platform/input.h"
#include "sound/sound_bank.h"

namespace {

// The due time of a removal. A cell without frames would give a negative
// delay, and a due time of 0 or less would read as "not being removed".
int dueTime(int delayMs) {
  int due = g_ticks + (delayMs > 0 ? delayMs : 0);
  return due > 0 ? due : 1;
}

}  // namespace

void GameObject::hit(int delayMs) {
  if (removeAt != 0) return;
  int delay = delayMs != 0 ? delayMs : DEFAULT_REMOVE_MS;
  crystalHit();
  const TypeRule& rule = typeRule(type);
  if (rule.hitBecomes >= 0) {
    int becomes = rule.hitBecomes;
    // The animation stops the object on the cell it was moving into; the
    // cell it was leaving is released now, or it would stay reserved.
    releaseCellLeft();
    construct(becomes, col * TILE_SIZE, row * TILE_SIZE, 0);
    if (rule.hitSample >= 0) playCue(rule.hitSample);
    removeAt = dueTime((cellFrames(becomes) - 1) * cellFrameMs(becomes));
  } else if (rule.hitFixedMs > 0) {
    removeAt = dueTime(rule.hitFixedMs);
  } else {
    removeAt = dueTime(delay);
  }
}

// Step D of update once the removal time has come; returns the update's result.
int32_t GameObject::completeRemoval() {
  crystalVanishes();
  releaseCellLeft();
  const TypeRule& rule = typeRule(type);
  switch (rule.completion) {
    case COMPLETE_EXPLODE: return explode();
    case COMPLETE_REPLACE: g_currentLevel->placeObject(col, row, rule.becomes); return 0;
    case COMPLETE_REPLACE_AND_FLIP: return turnFlipSwitch(rule.becomes);
    case COMPLETE_FINISH: break;
  }
  return 1;
}

// Frees the cell a moving object is leaving. Only a reserved cell (claimed,
// no object) is freed: a spring that launched the object has put its arm there.
void GameObject::releaseCellLeft() {
  int dc = dx > 0 ? -1 : dx < 0 ? 1 : 0;
  int dr = dy > 0 ? -1 : dy < 0 ? 1 : 0;
  if (dc == 0 && dr == 0) return;
  if (g_currentLevel->objectAt(col + dc, row + dr) == nullptr) vacate(dc, dr);
}

// The player walks against an object at rest: an urn crumbles, a flip switch
// turns, and anything sounds its bump. True when the world changed.
bool GameObject::bump() {
  if (isMoving() || removeAt != 0) return false;
  bool changes = crumblesWhenBumped() || turnsWhenBumped();
  if (changes) hit(0);
  playCueUnique(SAMPLE_BUMP);
  return changes;
}
