// The undo history: a snapshot before every step in which the player, with
// a direction key held, may start a cell move; kept when the step did start
// one, or when the player's bump changed the world.
#include "level/undo_history.h"

#include "objects/player.h"
#include "platform/input.h"
#include "shell/game_state.h"

UndoHistory g_undoHistory;

namespace {

const SDLKey DIRECTION_KEYS[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};

bool directionHeld() {
  for (SDLKey key : DIRECTION_KEYS)
    if (g_keys[key]) return true;
  return false;
}

// At rest, or arriving in this step: a held key then starts the next move
// in the same step.
bool mayStartMove(const Player& p) {
  if (p.dead) return false;
  bool arrivingX = p.dx != 0 && p.x + p.dx == p.col * TILE_SIZE;
  bool arrivingY = p.dy != 0 && p.y + p.dy == p.row * TILE_SIZE;
  return (p.dx == 0 || arrivingX) && (p.dy == 0 || arrivingY);
}

}  // namespace

void UndoHistory::clear() {
  moves_.clear();
  pendingTaken_ = false;
}

void UndoHistory::beforeStep() {
  pendingTaken_ = false;
  Player* player = g_player;
  if (!enabled_ || !player || !mayStartMove(*player) || !directionHeld()) return;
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

bool UndoHistory::undo() {
  if (moves_.empty()) return false;
  bool restored = restoreSnapshotAt(moves_.back(), g_ticks);
  moves_.pop_back();
  return restored;
}
