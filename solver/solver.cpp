// The hint search: one search at a time from the running world or an undo
// step's world, each slice inside a saved game.
#include "solver/solver.h"

#include <algorithm>
#include <iterator>

#include "level/world_snapshot.h"
#include "platform/input.h"
#include "solver/expander.h"
#include "sound/sound_bank.h"

namespace {

// Everything a search touches that the game must find as it left it: the
// world with its clock, the keys (the search holds its own) and the sound
// bank (a search that let rocks land would be heard).
class SavedGame {
 public:
  SavedGame() : sound_(g_soundBank) {
    takeSnapshot(&world_);
    std::copy(std::begin(g_keys), std::end(g_keys), std::begin(keys_));
    g_soundBank = nullptr;
  }
  ~SavedGame() {
    restoreSnapshot(world_);
    std::copy(std::begin(keys_), std::end(keys_), std::begin(g_keys));
    g_soundBank = sound_;
  }
  const WorldSnapshot& world() const { return world_; }

 private:
  WorldSnapshot world_;
  unsigned char keys_[sizeof g_keys];
  SoundBank* sound_;
};

}  // namespace

struct HintSearch::Session {
  Expander expander;
  std::unique_ptr<Search> search;
  long failedRestores = 0;  // of the searches before this one
};

HintSearch::HintSearch() : session_(new Session()) {}
HintSearch::~HintSearch() = default;

void HintSearch::begin(const HintLimits& limits, const UndoHistory* history) {
  limits_ = limits;
  history_ = history;
  verdict_ = HINT_SEARCHING;
  moves_.clear();
  undoSteps_ = -1;
  searchingBack_ = 0;
  session_->failedRestores = 0;
  SavedGame saved;
  startSearch();
}

// A search from the running world; the caller has put the world to search in place.
void HintSearch::startSearch() {
  if (session_->search) session_->failedRestores += session_->search->failedRestores();
  session_->expander.start();
  SearchBudget budget;
  budget.maxNodes = limits_.maxStates;
  budget.maxMoves = limits_.maxMoves;
  session_->search.reset(new Search(&session_->expander, limits_.strategy, budget));
}

HintVerdict HintSearch::slice(long states) {
  if (verdict_ != HINT_SEARCHING) return verdict_;
  SavedGame saved;
  SearchStatus status = session_->search->run(states);
  if (status == SEARCH_RUNNING) return verdict_;
  if (searchingBack_ > 0) {
    endUndoSearch(status);
    return verdict_;
  }
  if (status == SEARCH_SOLVED) {
    moves_ = session_->search->solution();
    verdict_ = HINT_MOVE;
  } else if (status == SEARCH_GAVE_UP) {
    verdict_ = HINT_CANNOT_TELL;
  } else if (!history_ || history_->size() == 0) {
    verdict_ = HINT_NO_WAY_ON;
  } else {
    searchingBack_ = 1;
    restoreSnapshot(history_->stepsBack(searchingBack_));
    startSearch();
  }
  return verdict_;
}

// The search from the world searchingBack_ undo steps ago has ended: that
// world has a way on, or the next one back is searched, until the history
// or the budget runs out.
void HintSearch::endUndoSearch(SearchStatus status) {
  if (status == SEARCH_SOLVED) {
    undoSteps_ = searchingBack_;
    verdict_ = HINT_NO_WAY_ON;
    return;
  }
  if (status == SEARCH_GAVE_UP || searchingBack_ == history_->size()) {
    verdict_ = HINT_NO_WAY_ON;
    return;
  }
  searchingBack_++;
  restoreSnapshot(history_->stepsBack(searchingBack_));
  startSearch();
}

long HintSearch::failedRestores() const {
  return session_->failedRestores + (session_->search ? session_->search->failedRestores() : 0);
}
