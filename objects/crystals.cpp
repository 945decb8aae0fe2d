// Crystals (kind 5, ten types) and matching: a crystal that ends a move
// next to a crystal of the same type makes both vanish. A vanishing crystal
// sparkles when hit and, when its removal completes, adds 1 to g_crystals,
// leaves a puff and takes 1 off its goal counter. Crystals fall and roll as
// kind 5 (falling.cpp); a cracked shell becomes the first crystal (breakables.cpp).
#include "objects/rule_helpers.h"
#include "sound/sound_bank.h"

// At the end of a move, the neighbours in the order given.
void GameObject::matchCrystals(const int (*neighbours)[2], int count) {
  if (kind != KIND_CRYSTAL) return;
  for (int i = 0; i < count; i++) {
    int c = col + neighbours[i][0];
    int r = row + neighbours[i][1];
    if (level()->typeAt(c, r) != type) continue;
    hitObjectAt(c, r);
    hit(0);
  }
}

// Part of the hit rule (removal.cpp).
void GameObject::crystalHit() {
  if (kind == KIND_CRYSTAL) playCue(SAMPLE_SPARKLE);
}

// Part of the removal's completion (removal.cpp).
void GameObject::crystalVanishes() {
  if (kind != KIND_CRYSTAL) return;
  g_crystals += 1;
  addEffect(EFFECT_CELL, EFFECT_MS, x, y);
  g_currentLevel->removeGoal(type, 1);
}
