// The level run as the main loop runs it, without drawing: the checks after
// a tick, one step a pass, and the lead-in before a script's first key.
#include "level/level_run.h"

#include "level/level.h"
#include "objects/player.h"
#include "platform/input.h"

namespace {

constexpr LeadIn LEAD_IN = {0, 4};
constexpr LeadIn LEAD_IN_AFTER_HELP = {20, 5};

bool isOver(const LevelOutcome& outcome) { return outcome.solved || outcome.playerDead; }

}  // namespace

LevelOutcome levelOutcome() {
  return LevelOutcome{g_currentLevel->goalsMet() != 0, g_player && g_player->dead};
}

LevelOutcome runOneStep() {
  g_ticks += LEVEL_STEP_MS;
  g_currentLevel->runSteps(g_ticks, StepHooks{});
  return levelOutcome();
}

LeadIn scriptLeadIn(bool helpPage) { return helpPage ? LEAD_IN_AFTER_HELP : LEAD_IN; }

LevelOutcome playLeadIn() {
  LeadIn leadIn = scriptLeadIn(g_currentLevel->hasHelpPage());
  g_ticks = leadIn.firstTickMs;
  g_currentLevel->tick();
  LevelOutcome outcome = levelOutcome();
  for (int i = 0; i < leadIn.steps && !isOver(outcome); i++) outcome = runOneStep();
  return outcome;
}
