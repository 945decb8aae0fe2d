// The fixed-step tick, objects finishing, and the goal counters.
#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/input.h"
#include "tests/level/level_fixture.h"
#include "tests/support/game_runner.h"

namespace {

// Runs one tick at clock time t and returns the steps it ran.
int stepsAt(int t) {
  int before = g_currentLevel->nextStepTime;
  g_ticks = t;
  g_currentLevel->tick();
  return (g_currentLevel->nextStepTime - before) / LEVEL_STEP_MS;
}

}  // namespace

TEST_F(LevelTest, TickRunsFixedStepsOfTheClock) {
  ASSERT_EQ(0, load(levelText("Steps", {"", "", "*"}, "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  g_ticks = 5000;
  level->tick();
  EXPECT_EQ(5000, level->nextStepTime);  // the first tick runs no step
  const int T = 5000;
  EXPECT_EQ(1, stepsAt(T + 1));
  // From a due time T each time: T+1, T+20, T+21, T+65 give 1, 1, 2, 4 steps.
  const struct { int after, steps; } cases[] = {{1, 1}, {20, 1}, {21, 2}, {65, 4}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    int due = level->nextStepTime;
    EXPECT_EQ(c.steps, stepsAt(due + c.after));
    EXPECT_GE(level->nextStepTime, g_ticks);
    EXPECT_LT(level->nextStepTime, g_ticks + LEVEL_STEP_MS);
  }
  // The steps really ran the rules: the rock started to fall in the first
  // step and has moved 2 pixels in each step since.
  GameObject* rock = level->objectAt(0, 3);
  ASSERT_NE(nullptr, rock);
  EXPECT_EQ(2 * TILE_SIZE + 2 * ((level->nextStepTime - T) / LEVEL_STEP_MS - 1), rock->y);
}

TEST_F(LevelTest, StepLoopCallsItsHooksAroundEachStepAndStopsWhenTold) {
  ASSERT_EQ(0, load(levelText("Hooks", {"", "", "*"}, "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  struct Counts {
    int before = 0, after = 0, stopAfter = 0;
  } counts;
  StepHooks hooks = {[](void* c) { static_cast<Counts*>(c)->before++; },
                     [](void* c) {
                       Counts* n = static_cast<Counts*>(c);
                       return ++n->after != n->stopAfter;
                     },
                     &counts};
  level->runSteps(1000, hooks);  // starts the step clock only
  EXPECT_EQ(0, counts.after);
  level->runSteps(1065, hooks);
  EXPECT_EQ(4, counts.before);
  EXPECT_EQ(4, counts.after);
  counts.stopAfter = 6;  // two more steps, then the hook ends the loop
  level->runSteps(2000, hooks);
  EXPECT_EQ(6, counts.before);
  EXPECT_EQ(6, counts.after);
  EXPECT_EQ(1120, level->nextStepTime);
}

TEST_F(LevelTest, FinishedObjectLeavesItsCell) {
  ASSERT_EQ(0, load(levelText("Vanish", {"", "  0", "  +"}, "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  g_ticks = 1000;
  level->tick();
  level->objectAt(2, 1)->hit(0);  // removal completes 100 ms later
  g_ticks = 1099;
  level->tick();
  ASSERT_NE(nullptr, level->objectAt(2, 1));
  g_ticks = 1101;
  level->tick();
  EXPECT_EQ(nullptr, level->objectAt(2, 1));
  EXPECT_EQ(0, level->cells[2 + GRID_COLS].claimed);
  EXPECT_EQ(1, g_crystals);
  EXPECT_EQ(0, level->goalRemaining[0]);
  EXPECT_EQ(1, level->goalsMet());
  level->removeGoal(48, 1);
  EXPECT_EQ(0, level->goalsMet());       // below 0 is not met
  EXPECT_TRUE(level->released.empty());  // freed after the step
}

// An object that leaves the cell the loop found it on within the update that
// finishes it is taken off the cell it moved to. A rock whose removal is due
// while it rests on a spring is launched first, then finishes.
TEST_F(LevelTest, FinishedAfterMovingLeavesItsNewCell) {
  ASSERT_EQ(
      0, load(levelText("Launch", {"", "", "", "", "", "", "", "", "", "     *", "     %"}, "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  g_ticks = 1000;
  level->tick();
  level->objectAt(5, 9)->removeAt = 1000;
  g_ticks = 1001;
  level->tick();
  EXPECT_EQ(nullptr, level->objectAt(5, 8));
  ASSERT_NE(nullptr, level->objectAt(5, 9));  // the spring arm the launch left
  EXPECT_EQ(TYPE_SPRING_ARM, level->objectAt(5, 9)->type);
  EXPECT_EQ(0, level->cells[5 + 8 * GRID_COLS].claimed);
  EXPECT_EQ(TYPE_SPRING_EXTENDING, level->typeAt(5, 10));
  EXPECT_TRUE(level->released.empty());
}

// A crystal whose removal completes in the update that teleports it: the
// flash on the cell it left stays, the crystal leaves its new cell.
TEST_F(LevelTest, FinishedAfterTeleportLeavesTheFlashAlone) {
  ASSERT_EQ(0, load(levelText("Teleport", {"", "", "", "", "", "", "", "", "", "", "     P"},
                              "TELEPORT 5 10 12 3\nCRYSTALS 0\n")));
  Level* level = g_currentLevel;
  g_ticks = 1000;
  level->tick();
  // One step short of landing on the cell above the teleporter.
  level->placeObject(5, 9, CELL_CRYSTAL_0);
  GameObject* crystal = level->objectAt(5, 9);
  crystal->y -= MOVE_STEP;
  crystal->dy = MOVE_STEP;
  level->cells[5 + 8 * GRID_COLS].claimed = 1;
  crystal->hit(0);
  g_ticks = 1110;
  level->tick();
  GameObject* flash = level->objectAt(5, 9);
  ASSERT_NE(nullptr, flash);
  EXPECT_EQ(TYPE_VANISH, flash->type);
  EXPECT_EQ(nullptr, level->objectAt(12, 3));
  EXPECT_EQ(0, level->cells[12 + 3 * GRID_COLS].claimed);
  EXPECT_EQ(1, g_crystals);
}

TEST_F(LevelTest, GoalCounters) {
  ASSERT_EQ(0, load(levelText("Goals", {"0 5"}, "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  EXPECT_EQ(0, level->goalsMet());
  level->addGoal(47, 3);
  level->addGoal(58, 3);
  EXPECT_EQ(1, level->goalRemaining[0]);
  EXPECT_EQ(1, level->goalRemaining[5]);
  level->removeGoal(48, 1);
  level->removeGoal(53, 1);
  EXPECT_EQ(1, level->goalsMet());
  level->addGoal(57, 2);
  EXPECT_EQ(0, level->goalsMet());
  level->resetGoals();  // Ctrl+N
  EXPECT_EQ(1, level->goalsMet());
}

// The hub level behind the main menu is a demo whose pieces move by
// themselves: within five seconds both crystal pairs have met and vanished,
// a rock has cracked a shell, and the monsters are on patrol.
TEST_F(LevelTest, HubLevelComesAlive) {
  ASSERT_EQ(0, g_currentLevel->load((sourceDir() + "/data/level/main.dat").c_str()));
  Level* level = g_currentLevel;
  EXPECT_EQ(1, level->demo);
  ASSERT_EQ(2, g_monsters->count);
  int monsterX = g_monsters->monsters[0].x;
  for (int t = 1000; t <= 6000; t += LEVEL_STEP_MS) {
    g_ticks = t;
    level->tick();
  }
  EXPECT_EQ(4, g_crystals);
  EXPECT_NE(monsterX, g_monsters->monsters[0].x);
  EXPECT_EQ(TYPE_CRYSTAL_FIRST, level->typeAt(3, 11));  // the shell a rock cracked
  // The cracked shell's crystal counts toward its goal, still to be cleared.
  EXPECT_EQ(1, level->goalRemaining[0]);
  EXPECT_EQ(0, level->goalsMet());
}
