// The hint search on small boards with known answers: the first move of a
// shortest solution, "no way on" with the undo steps back to a world that
// still has one, and "cannot tell" on a tiny budget; the game's world, clock
// and held keys just as they were after every slice. A state that cannot be
// put back is counted, not dropped in silence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/undo_history.h"
#include "platform/input.h"
#include "solver/expander.h"
#include "solver/solver.h"
#include "tests/objects/board.h"

namespace {

// The left crystal must go right, to its twin against the wall: the player
// climbs over it to push. Pushed left, it is stuck for good.
const std::vector<std::string> CORNER = {"       ", "+      +", "+ 1S 1+", "++++++++"};
// Two kinds of crystal that never meet.
const std::vector<std::string> TWO_KINDS = {"+++++", "+ 1 +", "+S 2+", "+++++"};
const std::vector<std::string> PUSHED_INTO_CORNER = {"", "", "+1S  1+"};
constexpr long SLICE_STATES = 8;

struct SliceOutcome {
  HintVerdict verdict;
  bool worldKept = true;  // the picture, the clock and the keys as before every slice
};

SliceOutcome searchInSlices(HintSearch* hint) {
  SliceOutcome outcome{HINT_SEARCHING};
  while (outcome.verdict == HINT_SEARCHING) {
    std::vector<std::string> picture = boardPicture();
    int ticks = g_ticks;
    unsigned char held = g_keys[SDLK_LEFT];
    outcome.verdict = hint->slice(SLICE_STATES);
    if (boardPicture() != picture || g_ticks != ticks || g_keys[SDLK_LEFT] != held) outcome.worldKept = false;
  }
  return outcome;
}

// Steps the board with the left key held for a while, the history recording.
void pushLeft(UndoHistory* history) {
  for (int i = 0; i < 25; i++) {
    g_keys[SDLK_LEFT] = i < 15 ? 1 : 0;
    history->beforeStep();
    stepBoard();
    history->afterStep();
  }
}

TEST(HintSearch, FindsTheFirstMoveOfAShortestSolutionAndKeepsTheWorld) {
  buildBoard(CORNER);
  stepBoard(3);
  g_keys[SDLK_LEFT] = 1;  // the player holds a key while the hint searches
  HintSearch hint;
  hint.begin(HintLimits());
  SliceOutcome outcome = searchInSlices(&hint);
  EXPECT_EQ(outcome.verdict, HINT_MOVE);
  EXPECT_TRUE(outcome.worldKept);
  // Up, over the crystal, down behind it, and the push right.
  EXPECT_EQ(hint.moves().substr(0, 5), "ULLDR") << hint.moves();
  EXPECT_EQ(hint.nextMove(), 'U');
  EXPECT_EQ(hint.failedRestores(), 0);
  g_keys[SDLK_LEFT] = 0;
  clearBoard();
}

TEST(HintSearch, NoWayOnFromADeadEndCountsTheUndoStepsBack) {
  buildBoard(CORNER);
  stepBoard(3);
  UndoHistory history;
  history.enable();
  pushLeft(&history);
  ASSERT_EQ(boardPictureLike(PUSHED_INTO_CORNER), PUSHED_INTO_CORNER);
  ASSERT_EQ(history.size(), 1);

  HintSearch dead;
  dead.begin(HintLimits(), &history);
  SliceOutcome outcome = searchInSlices(&dead);
  EXPECT_EQ(outcome.verdict, HINT_NO_WAY_ON);
  EXPECT_TRUE(outcome.worldKept) << "the running world is the dead end again";
  EXPECT_EQ(dead.undoSteps(), 1);

  HintSearch noHistory;
  noHistory.begin(HintLimits());
  EXPECT_EQ(searchInSlices(&noHistory).verdict, HINT_NO_WAY_ON);
  EXPECT_EQ(noHistory.undoSteps(), -1);
  clearBoard();
}

TEST(HintSearch, NoWayOnForCrystalsThatNeverMeetAndCannotTellOnATinyBudget) {
  buildBoard(TWO_KINDS);
  stepBoard(3);
  HintSearch never;
  never.begin(HintLimits());
  EXPECT_EQ(searchInSlices(&never).verdict, HINT_NO_WAY_ON);
  clearBoard();

  buildBoard(CORNER);
  stepBoard(3);
  HintLimits tiny;
  tiny.maxStates = 2;
  HintSearch small;
  small.begin(tiny);
  EXPECT_EQ(searchInSlices(&small).verdict, HINT_CANNOT_TELL);
  clearBoard();
}

TEST(HintSearch, AStateThatCannotBePutBackIsCounted) {
  buildBoard(CORNER);
  stepBoard(3);
  Expander expander;
  expander.start();
  Expansion expansion;
  expander.expand(expander.rootCode(), &expansion);
  EXPECT_EQ(expansion.failedRestores, 0);
  EXPECT_FALSE(expansion.children.empty());
  std::string broken = expander.rootCode().substr(0, expander.rootCode().size() / 2) + "\xff\xff\xff";
  expander.expand(broken, &expansion);
  EXPECT_EQ(expansion.failedRestores, 1);
  EXPECT_TRUE(expansion.children.empty());
  clearBoard();
}

}  // namespace
