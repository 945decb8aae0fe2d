// The undo history: a snapshot before every step in which the player, with
// a direction key held, may start a cell move; kept when the step did start
// one, or when the player's bump changed the world.
#include "level/undo_history.h"

#include "objects/player.h"
#include "platform/input.h"

UndoHistory g_undoHistory;

namespace {

const SDLKey DIRECTION_KEYS[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};

bool directionHeld() {
  for (SDLKey key : DIRECTION_KEYS)
    if (g_keys[key]) return true;
  return false;
}

}  // namespace

void UndoHistory::clear() {
  moves_.clear();
  pendingTaken_ = false;
}

void UndoHistory::beforeStep() {
  pendingTaken_ = false;
  Player* player = g_player;
  if (!enabled_ || !player || player->dead || !player->mayStartMove() || !directionHeld()) return;
  playerCol_ = player->col;
  playerRow_ = player->row;
  pendingTaken_ = takeSnapshot(&pending_);
}

void UndoHistory::afterStep() {
  if (!pendingTaken_ || !g_player) return;
  pendingTaken_ = false;
  bool moved = g_player->col != playerCol_ || g_player->row != playerRow_;
  if (!moved && !g_player->bumpChangedWorld) return;
  moves_.push_back(pending_);
  if (size() > UNDO_MOVES) moves_.pop_front();
}

StepHooks UndoHistory::stepHooks() {
  auto before = [](void* history) { static_cast<UndoHistory*>(history)->beforeStep(); };
  auto after = [](void* history) {
    static_cast<UndoHistory*>(history)->afterStep();
    return true;
  };
  return StepHooks{before, after, this};
}

bool UndoHistory::undo() {
  if (moves_.empty()) return false;
  bool restored = restoreSnapshotAt(moves_.back(), g_ticks);
  moves_.pop_back();
  return restored;
}
