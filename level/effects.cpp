// The effect list: short animated sprites (explosion puffs) kept in order of
// creation behind a head node that carries no effect.
#include "level/level.h"
#include "platform/input.h"
#include "sprites/cells.h"

Effect* g_effects = nullptr;

namespace {

void freeEffectsFrom(Effect* effect) {
  while (effect) {
    Effect* next = effect->next;
    delete effect;
    effect = next;
  }
}

}  // namespace

// An empty list; the head node of a list already there is kept.
void createEffects() {
  if (!g_effects) {
    g_effects = new Effect{0, 0, 0, 0, nullptr};
    return;
  }
  freeEffectsFrom(g_effects->next);
  g_effects->next = nullptr;
}

void destroyEffects() {
  freeEffectsFrom(g_effects);
  g_effects = nullptr;
}

void addEffect(int cell, int durationMs, int x, int y) {
  if (!g_effects) return;
  Effect* tail = g_effects;
  while (tail->next) tail = tail->next;
  tail->next = new Effect{x, y, g_ticks + durationMs, cell, nullptr};
}

// An effect lives through the millisecond at which it expires.
void expireEffects() {
  if (!g_effects) return;
  Effect* previous = g_effects;
  while (Effect* effect = previous->next) {
    if (effect->expiresAt < g_ticks) {
      previous->next = effect->next;
      delete effect;
    } else {
      previous = effect;
    }
  }
}

void Level::drawEffects() {
  if (!g_effects) return;
  for (Effect* effect = g_effects->next; effect; effect = effect->next) {
    if (effect->cell >= 0 && effect->cell < MAX_CELLS) g_cells[effect->cell].animateCell();
    drawCell(effect->cell, effect->x, effect->y, -1);
  }
}
