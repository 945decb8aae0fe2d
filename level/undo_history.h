// The undo history of the running level: the world as it was each time the
// player started a cell move or changed the world with a bump (an urn, a
// flip switch), the last 200 of them. Backspace puts the last
// one back; loading, restarting or changing the level starts a new history.
#pragma once
#include <deque>

#include "level/world_snapshot.h"

constexpr int UNDO_MOVES = 200;

class UndoHistory {
 public:
  // The game keeps a history; tools and tests that step levels do not.
  void enable() { enabled_ = true; }
  void clear();
  // Around each level step: remembers the world when the step starts a move
  // or the player's bump changes the world.
  void beforeStep();
  void afterStep();
  // The two above as hooks of the level's step loop.
  StepHooks stepHooks();
  // Puts back the world from the start of the player's last move, the game
  // clock running on. False when there is nothing to undo.
  bool undo();
  int size() const { return static_cast<int>(moves_.size()); }
  // The world `back` undo steps ago (1: the one undo() puts back), for 1 <= back <= size().
  const WorldSnapshot& stepsBack(int back) const { return moves_[moves_.size() - back]; }

 private:
  std::deque<WorldSnapshot> moves_;
  WorldSnapshot pending_;  // the world before this step, while the player may start a move in it
  bool enabled_ = false;
  bool pendingTaken_ = false;
  int playerCol_ = 0, playerRow_ = 0;
};

extern UndoHistory g_undoHistory;
