// Things that break, by the rows of the type table (type_rules.cpp) that
// turn them into their breaking animations: the fragile block breaks when
// anything but a push block lands on it (and when the ball rolls against it,
// ball.cpp); the shell cracks the same way and becomes the first crystal; the
// urn crumbles when the player walks against it; the breaker and a breakable
// wall next to which it comes to rest vanish together.
#include "objects/rule_helpers.h"
#include "sound/sound_bank.h"

// At the end of a fall; true when the falling object's step ends here.
bool GameObject::breakFragileBelow(int below) {
  if (below != TYPE_FRAGILE || type == TYPE_PUSH_BLOCK) return false;
  hitObjectAt(col, row + 1);
  playCue(SAMPLE_SHATTER);
  return true;
}

// At the end of a fall.
void GameObject::crackShellBelow(int below) {
  if (below != TYPE_SHELL || type == TYPE_PUSH_BLOCK) return;
  playCue(SAMPLE_CRACK);
  hitObjectAt(col, row + 1);
}

// The player's bump (removal.cpp) smashes an urn at rest.
bool GameObject::crumblesWhenBumped() const { return type == TYPE_SMASHABLE; }

// At the end of a move. A breaker that is hit turns into its vanishing
// animation, so it takes at most one wall with it.
void GameObject::breakWalls(const int (*neighbours)[2], int count) {
  for (int i = 0; i < count && type == TYPE_BREAKER; i++) {
    int c = col + neighbours[i][0];
    int r = row + neighbours[i][1];
    if (level()->typeAt(c, r) != TYPE_BREAKABLE_WALL) continue;
    hitObjectAt(c, r);
    hit(0);
  }
}
