// The solver on small levels with known shortest solutions, an unsolvable
// one, budgets, and files it cannot use. Every solution it writes is played
// through the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/solver/solver_run.h"
#include "tests/support/game_runner.h"

namespace {

// A level from its bottom rows (row 13 last, row 14 is wall); the rows above
// are open, or walls when walled.
std::string levelText(const std::vector<std::string>& bottomRows, bool walled = false,
                      const std::string& keywords = "CRYSTALS 2\n") {
  std::vector<std::string> grid(15, walled ? std::string(20, '+') : "+" + std::string(18, ' ') + "+");
  grid[0] = grid[14] = std::string(20, '+');
  int first = 14 - static_cast<int>(bottomRows.size());
  for (size_t i = 0; i < bottomRows.size(); i++) {
    std::string row = bottomRows[i];
    row.resize(20, '+');
    grid[first + i] = row;
  }
  std::string text = "TEST LEVEL\n";
  for (const std::string& row : grid) text += row + "\n";
  return text + keywords;
}

// The player pushes one crystal against its twin.
const std::string ONE_PUSH = levelText({"+S1 1"});
// Up twice beside the soft earth, then the upper crystal is pushed off to fall on its twin.
const std::string CLIMB_AND_DROP = levelText({"+ 1   ", "+ -   ", "+S 1  "});
// The crystal takes twelve cells to fall down the shaft; only then can it be pushed.
const std::string LONG_FALL = levelText(
    {"+ 1", "++ +", "++ +", "++ +", "++ +", "++ +", "++ +", "++ +", "++ +", "++ +", "++ +", "++ +", "+S  1"});
// A monster circles a block whose lower side is the way to the crystals.
const std::string MONSTER_RING = levelText(
    {"+++++++     ", "+++++++ +++ ", "+++++++ +++ ", "+S       m      1 1+"}, true);
// The left crystal must be pushed right, to its twin against the wall: the
// player climbs over it to get behind it. Pushed left, it is stuck for good.
const std::string CORNER = levelText({"+ 1S 1+"});
// Two crystals of different kinds in a closed pocket never vanish.
const std::string TWO_KINDS = levelText({"+ 1 ", "+S 2"}, true);

std::string s_dir;

std::string writeLevel(const std::string& name, const std::string& text) {
  if (s_dir.empty()) s_dir = makeSharedTempDir("solver");
  std::string path = s_dir + "/" + name;
  writeWholeFile(path, text);
  return path;
}

struct Known {
  const char* name;
  std::string text;
  const char* moves;  // the shortest solution the solver must find
};

TEST(Solver, FindsTheShortestSolutionAndTheGameReplaysIt) {
  const Known cases[] = {
      {"one_push", ONE_PUSH, "R."},
      {"one_push_help", ONE_PUSH + "HELP PUSH IT\n", "R."},
      {"climb_and_drop", CLIMB_AND_DROP, "UUR.."},
      // Twelve waits: the push key is held in vain until the crystal has landed.
      {"long_fall", LONG_FALL, "............R."},
      // The first step waits for the monster to go round.
      {"monster_ring", MONSTER_RING, ".RRRRRRRRRRRRRRR."},
  };
  for (const Known& c : cases) {
    std::string level = writeLevel(std::string(c.name) + ".dat", c.text);
    std::string script = s_dir + "/" + c.name + ".txt";
    SolverRun run = runSolver(level + " --out " + script);
    std::string moves = c.moves;
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.output;
    EXPECT_EQ(run.lastLine.rfind("SOLVED moves=" + std::to_string(moves.size()) + " nodes=", 0), 0u)
        << c.name << ": " << run.lastLine;
    std::string written = readWholeFile(script);
    EXPECT_EQ(written.substr(0, written.find('\n')), "# moves: " + moves) << c.name;
    std::string why;
    EXPECT_TRUE(replaySolves(c.name + std::string(".dat"), c.text, written, &why)) << c.name << ": " << why;
  }
}

std::string walkRightFifteenTimes() {
  std::string script;
  for (int slot = 0; slot < 15; slot++) {
    int t = 100 + 400 * slot;
    script += "at " + std::to_string(t) + " press right\nat " + std::to_string(t + 300) + " release right\n";
  }
  return script;
}

TEST(Solver, TheMonsterCatchesThePlayerWhoDoesNotWait) {
  std::string why;
  EXPECT_FALSE(replaySolves("monster_ring.dat", MONSTER_RING, walkRightFifteenTimes(), &why));
  EXPECT_EQ(why, "the player died");
}

TEST(Solver, UnsolvableLevelsAndBudgets) {
  SolverRun unsolvable = runSolver(writeLevel("two_kinds.dat", TWO_KINDS));
  EXPECT_EQ(unsolvable.exitCode, 1) << unsolvable.output;
  EXPECT_EQ(unsolvable.lastLine.rfind("UNSOLVED nodes=", 0), 0u) << unsolvable.lastLine;

  std::string ring = writeLevel("ring.dat", MONSTER_RING);
  std::string fall = writeLevel("fall.dat", LONG_FALL);
  for (const std::string& args : {ring + " --max-nodes 5", fall + " --max-moves 3", ring + " --seconds 0"}) {
    SolverRun run = runSolver(args);
    EXPECT_EQ(run.exitCode, 3) << args << ": " << run.output;
    EXPECT_EQ(run.lastLine.rfind("GAVE UP nodes=", 0), 0u) << args << ": " << run.lastLine;
  }
}

std::string keyScript(const std::vector<std::pair<int, const char*>>& presses) {
  std::string script;
  for (const auto& p : presses)
    script += "at " + std::to_string(p.first) + " press " + p.second + "\nat " +
              std::to_string(p.first + 300) + " release " + p.second + "\n";
  return script;
}

// --after: the search starts where a script leaves the level.
TEST(Solver, SearchesOnFromWhereAScriptLeavesTheLevel) {
  std::string corner = writeLevel("corner.dat", CORNER);
  const struct {
    const char* name;
    std::string script;
    const char* verdict;
  } cases[] = {
      {"trap", keyScript({{100, "left"}}), "UNSOLVED nodes="},  // the crystal pushed into the corner
      {"whole",
       keyScript(
           {{100, "up"}, {500, "left"}, {900, "left"}, {1300, "down"}, {1700, "right"}, {2100, "right"}}),
       "SOLVED moves=0 nodes="},                                     // the script solves it by itself
      {"start", keyScript({{100, "up"}}), "SOLVED moves=6 nodes="},  // L L D R R and a wait to go
      {"caught", walkRightFifteenTimes(), "UNSOLVED nodes="},        // on the monster's ring: the player dies
  };
  for (const auto& c : cases) {
    std::string level = c.name == std::string("caught") ? writeLevel("ring_after.dat", MONSTER_RING) : corner;
    std::string scriptPath = writeLevel(std::string(c.name) + "_script.txt", c.script);
    std::string out = s_dir + "/" + c.name + "_after.txt";
    SolverRun run = runSolver(level + " --after " + scriptPath + " --out " + out);
    EXPECT_EQ(run.lastLine.rfind(c.verdict, 0), 0u) << c.name << ": " << run.output;
    if (run.exitCode != 0 || c.name != std::string("start")) continue;
    // The written script plays the given one, then the rest: the game solves the level with it.
    std::string why;
    EXPECT_TRUE(replaySolves("corner.dat", CORNER, readWholeFile(out), &why)) << why;
  }
  SolverRun unknown = runSolver(corner + " --after " + writeLevel("escape.txt", "at 100 tap escape\n"));
  EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
  EXPECT_NE(unknown.lastLine.find("cannot follow"), std::string::npos) << unknown.lastLine;
}

// --jobs: worker processes give the same verdict, lengths and solution.
TEST(Solver, GivesTheSameAnswerAtAnyJobCount) {
  for (const std::string& level :
       {writeLevel("jobs_ring.dat", MONSTER_RING), writeLevel("jobs_corner.dat", CORNER)}) {
    SolverRun one = runSolver(level + " --jobs 1");
    SolverRun two = runSolver(level + " --jobs 2");
    EXPECT_EQ(one.exitCode, 0) << one.output;
    EXPECT_EQ(one.output.substr(0, one.output.find('\n')), two.output.substr(0, two.output.find('\n')))
        << level;
    std::string lengths = one.lastLine.substr(0, one.lastLine.find(" seconds="));
    EXPECT_EQ(lengths, two.lastLine.substr(0, two.lastLine.find(" seconds="))) << level;
  }
}

TEST(Solver, RefusesWhatItCannotUse) {
  std::string dir = writeLevel("placeholder", "");
  dir = dir.substr(0, dir.rfind('/'));
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {dir + "/missing.dat", "cannot read"},
      {writeLevel("empty.dat", ""), "is not a level"},
      {writeLevel("short.dat", "SHORT\n++++++++++++++++++++\n+S   1 1          +\n"), "is not a level"},
      {writeLevel("nobody.dat", levelText({"+ 1 1"})), "has no player start"},
      {dir, "cannot read"},  // a folder is no file
      {"", "usage: solver LEVEL"},
      {writeLevel("x.dat", ONE_PUSH) + " --max-nodes many", "--max-nodes needs a number"},
      {writeLevel("y.dat", ONE_PUSH) + " --fast", "unknown or incomplete option '--fast'"},
      {writeLevel("z.dat", ONE_PUSH) + " --out /nonexistent/folder/s.txt", "cannot write"},
  };
  for (const auto& c : cases) {
    SolverRun run = runSolver(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.output;
    EXPECT_EQ(run.lastLine.rfind("solver: ", 0), 0u) << c.args << ": " << run.lastLine;
    EXPECT_NE(run.lastLine.find(c.says), std::string::npos) << c.args << ": " << run.lastLine;
  }
}

}  // namespace
