// The game rules, case by case: small levels stepped for a number of 20 ms
// steps and compared with the picture expected afterwards.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/input.h"
#include "tests/objects/board.h"

namespace {

constexpr int ANY = INT_MIN;  // an outcome the case does not check

struct Teleport {
  int col, row, targetCol, targetRow;
};
struct HitCell {
  int col, row;
};

struct RuleCase {
  const char* name;
  std::vector<std::string> level;
  int steps;
  std::vector<std::string> expected;  // the first rows of the picture; {} = not checked
  std::vector<KeyEvent> keys = {};
  int floating = 0;
  std::vector<Teleport> teleports = {};
  std::vector<HitCell> hitAtStart = {};  // cells hit (as by an explosion) before the first step
  int crystals = ANY;                    // g_crystals afterwards
  int playerDead = ANY;
  int liveMonsters = ANY;
  int goal0 = ANY;  // goal counter of crystal '0'
};

std::vector<KeyEvent> tap(int key, int step = 1) { return {{step, key, true}, {step + 1, key, false}}; }

const RuleCase CASES[] = {
    // Falling: a cell takes 20 steps; a stack falls one cell apart.
    {"FallStillMovingAfter40", {" *", "  ", "  ", "++"}, 40, {"  ", " .", " *", "++"}},
    {"FallRestsAfter41", {" *", "  ", "  ", "++"}, 41, {"  ", "  ", " *", "++"}},
    {"StackFallsOneCellApart", {" *", " *", "  ", "  ", "  ", "++"}, 21, {" .", " *", " .", " *", "  "}},
    {"NoFallInFloatingLevel", {" *", "  ", "++"}, 40, {" *", "  ", "++"}, {}, 1},
    {"RockAbovePlayerRests", {" *", " S", " +"}, 30, {" *", " S"}, {}, 0, {}, {}, ANY, 0},
    {"LandingAbovePlayerKillsAt21", {" *", "  ", " S", " +"}, 21, {}, {}, 0, {}, {}, ANY, 1},
    {"NoKillBeforeLanding", {" *", "  ", " S", " +"}, 20, {}, {}, 0, {}, {}, ANY, 0},

    // Rolling off: right arrives after 19 steps, left after 20; left first.
    {"RollRightArrivesAfter19", {"    ", "+*  ", "+*  ", "++++"}, 19, {"    ", "+.* ", "+*  "}},
    {"RollRightThenFallsAt20", {"    ", "+*  ", "+*  ", "++++"}, 20, {"    ", "+ . ", "+** "}},
    {"RollLeftFirstArrivesAfter20", {"     ", "  *  ", "  *  ", "+++++"}, 20, {"     ", " *.  "}},
    {"RollLeftThenFallsAt21", {"     ", "  *  ", "  *  ", "+++++"}, 21, {"     ", " .   ", " **  "}},
    {"RockInLUStopsRollingLeft", {" *   ", "  *  ", "  *  ", "+++++"}, 1, {" .   ", " *.* ", "  *  "}},
    {"WallInLUAllowsRollingLeft", {" +   ", "  *  ", "  *  ", "+++++"}, 1, {" +   ", " *.  "}},
    {"SoftInLUAllowsRollingLeft", {" -   ", "  *  ", "  *  ", "+++++"}, 1, {" -   ", " *.  "}},
    {"PlayerOnLStopsRollingLeft", {"     ", " S*  ", "  *  ", "+++++"}, 1, {"     ", " S.* "}},
    {"MonsterOnLDStopsRollingLeft", {"     ", "  *  ", " m*  ", "+++++"}, 1, {"     ", " m.* ", "  *  "}},
    {"RockInRUStopsRollingRight", {"   * ", " +*  ", "  *  ", "+++++"}, 1, {"   . ", " +** ", "  *  "}},
    {"NothingRollsOffABomb", {"     ", "  *  ", "  T  ", "+++++"}, 30, {"     ", "  *  ", "  T  "}},
    {"NothingRollsOffAnUrnOrABreaker",
     {"        ", "  *  N  ", "  O  @  ", "++++++++"},
     30,
     {"        ", "  *  N  ", "  O  @  "}},

    // Crystals.
    {"PairStillVanishingAfter25",
     {" 1  ", "    ", " 1  ", "++++"},
     25,
     {"    ", " 1  ", " 1  "},
     {},
     0,
     {},
     {},
     0},
    {"FallingOntoSameCrystalPairVanishes",
     {" 1  ", "    ", " 1  ", "++++"},
     26,
     {"    ", "    ", "    "},
     {},
     0,
     {},
     {},
     2},
    {"CrystalsSideBySideStay", {"11", "++"}, 40, {"11", "++"}, {}, 0, {}, {}, 0},
    {"ThreeCrystalsVanish", {" 2  ", "    ", "2 2 ", "++++"}, 46, {"    ", "    ", "    "}, {}, 0, {}, {}, 3},
    {"VanishingCrystalStillMatches",
     {" 3   ", "     ", " 3 3S", "+++++"},
     30,
     {"     ", "     ", "   S "},
     {{3, SDLK_LEFT, true}, {4, SDLK_LEFT, false}},
     0,
     {},
     {},
     3},
    {"ShellCrystalCountsTowardItsGoal",
     {"+*0 ", "+   ", "+   ", "+E  ", "++++"},
     66,
     {},
     {},
     0,
     {},
     {},
     2,
     ANY,
     ANY,
     0},

    // The ball.
    {"BallRollsOnAfterPush",
     {"        ", "SN     +", "++++++++"},
     100,
     {"        ", " S    N+"},
     tap(SDLK_RIGHT)},
    {"BallStopsAfterOneCellWhenFloating",
     {"        ", "SN     +", "++++++++"},
     100,
     {"        ", " SN    +"},
     tap(SDLK_RIGHT),
     1},
    {"BallRollsOnAfterFallingOverEdge",
     {"         ", "SN       ", "+++     +", "+++++++++"},
     140,
     {"         ", " S       ", "+++    N+"},
     tap(SDLK_RIGHT)},
    {"BallBreaksFragileBlockAndStops", {"     ", "SN B+", "+++++"}, 40, {"     ", " SN +"}, tap(SDLK_RIGHT)},
    {"BallRollsIntoPlayer", {"      ", "+N    ", "+*   S", "++++++"}, 78, {}, {}, 0, {}, {}, ANY, 1},
    {"BallNotYetAtPlayer", {"      ", "+N    ", "+*   S", "++++++"}, 77, {}, {}, 0, {}, {}, ANY, 0},

    // Pushing.
    {"PushBlockDownOntoFragileBreaksNothing",
     {" S  ", " J  ", "    ", " B  ", "++++"},
     40,
     {"    ", " S  ", " J  ", " B  "},
     tap(SDLK_DOWN)},
    {"PushBlockDownOntoShellBreaksNothing",
     {" S  ", " J  ", "    ", " E  ", "++++"},
     40,
     {"    ", " S  ", " J  ", " E  "},
     tap(SDLK_DOWN)},
    {"PushBlockDownOntoBombSetsItOff",
     {" S  ", " J  ", "    ", " T  ", "++++"},
     40,
     {"    ", " S  ", "    ", "    ", "+ ++"},
     tap(SDLK_DOWN)},
    {"PushBlockUp", {"    ", "    ", " J  ", " S  "}, 25, {"    ", " J  ", " S  ", "    "}, tap(SDLK_UP)},
    {"PushBlockLeft", {"  JS"}, 25, {" JS "}, tap(SDLK_LEFT)},
    {"PushBlockRight", {"SJ  "}, 25, {" SJ "}, tap(SDLK_RIGHT)},
    {"PushBlockAtEdgeIsBumped", {"JS"}, 25, {"JS"}, tap(SDLK_LEFT)},
    {"RockNotPushedUpWhenNotFloating", {"    ", " *  ", " S  "}, 25, {"    ", " *  ", " S  "}, tap(SDLK_UP)},
    {"RockPushedUpWhenFloating", {"    ", " *  ", " S  "}, 25, {" *  ", " S  ", "    "}, tap(SDLK_UP), 1},
    {"SoftObjectGoesAtOnce", {"S- "}, 1, {" S "}, tap(SDLK_RIGHT)},
    {"RockRestsOnEarth", {" *", " -", "++"}, 40, {" *", " -"}},
    {"CrateNeverFalls", {" J", "  ", "++"}, 40, {" J", "  "}},
    {"PlayerNeverFalls", {"S ", "  ", "++"}, 40, {"S ", "  "}},
    // Urns and bombs are heavy: they fall, and the player pushes an urn like
    // a rock; an urn that cannot move crumbles.
    {"UrnAndBombFall", {" O T", "    ", "++++"}, 41, {"    ", " O T", "++++"}},
    {"UrnPushedSidewaysLikeARock", {"SO  ", "++++"}, 25, {" SO ", "++++"}, tap(SDLK_RIGHT)},
    {"UrnThatCannotMoveCrumbles", {"SO+", "+++"}, 60, {"S +", "+++"}, tap(SDLK_RIGHT)},
    {"UrnNotPushedUpCrumbles", {"    ", " O  ", " S  ", "++++"}, 60, {"    ", "    ", " S  "}, tap(SDLK_UP)},
    {"RockBreaksGlassBlock", {" *", "  ", " B", "++"}, 100, {"  ", "  ", " *"}},
    {"DownBumpsThenRightWalks",
     {"S  ", "+  "},
     1,
     {" S ", "+  "},
     {{1, SDLK_DOWN, true}, {1, SDLK_RIGHT, true}}},

    // Bombs.
    {"BombChainFirstBomb",
     {"", "", "", "", "       ", "  +TT+ ", "  ++++ "},
     25,
     {"", "", "", "", "       ", "    T+ ", "  + ++ "},
     {},
     0,
     {},
     {{3, 5}}},
    {"BombChainSecondBomb250msLater",
     {"", "", "", "", "       ", "  +TT+ ", "  ++++ "},
     35,
     {"", "", "", "", "       ", "       ", "  +  + "},
     {},
     0,
     {},
     {{3, 5}}},
    {"ExplosionReachIsAsymmetric",
     {" +", "+T+", " +", "", "", "", "", "", "", "", "", "", "                  + ", "                 +T+",
      "                  + "},
     20,
     {" + ", "+  ", "   ", "", "", "", "", "", "", "", "", "", "                    ", "                    ",
      "                    "},
     {},
     0,
     {},
     {{1, 1}, {18, 13}}},
    {"ExplosionKillsPlayer", {" +", "+TS", " +"}, 13, {}, {}, 0, {}, {{1, 1}}, ANY, 1},
    // Whatever stands beside a bomb goes, walls included; the blasted ruby
    // counts as cleared, and the ruby the shell cracks into is the one left
    // to clear; the diagonals stay.
    {"BlastTakesEverythingBesideItAndNoFurther",
     {"          ", "  0    E  ", " +TB  #TO ", "  --   J+ ", "++++++++++"},
     80,
     {"          ", "          ", "          ", "   -   0+ ", "++++++++++"},
     {},
     0,
     {},
     {{2, 2}, {7, 2}},
     1,
     ANY,
     ANY,
     1},
    // A blast hits the cells beside the bomb, but a monster on one lives on
    // and walks into the bomb's cell.
    {"BlastSparesMonster",
     {"", "  +++", " +Tm+", "  +++"},
     30,
     {"", "   ++", "  m +", "   ++"},
     {},
     0,
     {},
     {{2, 2}},
     ANY,
     ANY,
     1},
    {"BlastTurnsTheRoomOver",
     {"&"},
     30,
     {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "$"},
     {},
     0,
     {},
     {{0, 0}}},

    // Breakers, slippery floors, springs, teleporters, the flip switch.
    {"BreakerTakesFirstWallOnly", {"  @", " # ", "  #", "+++"}, 30, {"   ", "   ", "  #", "+++"}},
    {"BreakerTakesASaltWallItFallsPast",
     {"+@+ ", "+ + ", "+ # ", "+ + ", "++++"},
     80,
     {"+ + ", "+ + ", "+   ", "+ + ", "++++"}},
    {"SlidesOnSlipperyFloor",
     {"        ", "S*     +", "+CCC++++"},
     60,
     {"        ", " S  *  +"},
     tap(SDLK_RIGHT)},
    {"SpringLiftsRock", {"    ", "    ", " *  ", " %  ", "++++"}, 25, {"    ", " *  ", " ^  ", " !  "}},
    // Under a wall, the player or a (walled-in) monster the spring holds its
    // load.
    {"SpringHoldsRockUnderAnything",
     {"     +  ", " + S+m+ ", " * * *  ", " % % %  ", "++++++++"},
     25,
     {"     +  ", " + S+m+ ", " * * *  ", " % % %  "}},
    {"SpringRetractsWhenRockLeaves",
     {"    ", "S   ", " *+ ", " %  ", "++++"},
     50,
     {"    ", " S* ", "  + ", " %  "},
     {{25, SDLK_RIGHT, true}, {26, SDLK_RIGHT, false}}},
    // A spring arm blown away by an explosion: the retracting spring leaves
    // the rock that falls through the arm's cell alone.
    {"RetractingSpringKeepsRockFallingThroughArmCell",
     {"  ", " *", "  ", " \xDC", "++"},
     24,
     {"  ", " .", " *", " %", "++"},
     {},
     0,
     {},
     {{1, 2}}},
    // An arm that replaces an object falling into its cell frees the cell
    // that object was leaving.
    {"SpringArmReplacingFallingRockFreesCellAbove",
     {" *", "  ", " %", "++"},
     8,
     {"  ", " ^", " !", "++"},
     {},
     0,
     {},
     {{1, 2}}},
    {"TeleportLeavesFlash",
     {" *      ", "        ", " P      ", "++++++++"},
     22,
     {"        ", " ~    * "},
     {},
     0,
     {{1, 2, 6, 1}}},
    {"TeleportedRockHolds800ms",
     {" *      ", "        ", " P      ", "++++++++"},
     60,
     {"        ", "      * ", " P      "},
     {},
     0,
     {{1, 2, 6, 1}}},
    {"TeleportedRockFallsAfterHold",
     {" *      ", "        ", " P      ", "++++++++"},
     61,
     {"        ", "      . ", " P    * "},
     {},
     0,
     {{1, 2, 6, 1}}},
    {"TeleportedBallRollsOn",
     {"         ", "SN       ", "+++P+++++", "         ", "        +", "+++++++++"},
     240,
     {"         ", " S       ", "+++P+++++", "         ", "       N+"},
     tap(SDLK_RIGHT),
     0,
     {{3, 2, 1, 4}}},
    {"TeleportTargetOccupied",
     {" *      ", "      + ", " P      ", "++++++++"},
     60,
     {"        ", " *    + ", " P      "},
     {},
     0,
     {{1, 2, 6, 1}}},
    // Only a thing on the target stops a teleport: a rock sent onto the
    // player's cell appears there, harms nobody, and stays when the player
    // walks out.
    {"TeleportSendsIntoThePlayersCell",
     {" *      ", "      S ", " P      ", "++++++++"},
     50,
     {"        ", "     S* ", " P      "},
     tap(SDLK_LEFT, 25),
     0,
     {{1, 2, 6, 1}},
     {},
     ANY,
     0},
    {"TeleportAfterSlideWaitsForRest",
     {"        ", "S*      ", "++CP++++"},
     41,
     {"      * ", " S ~    "},
     tap(SDLK_RIGHT),
     0,
     {{3, 2, 6, 0}}},
    {"FlipSwitchWaits500ms",
     {"     *", "S&   +", "", "", "", "", "", "   +  "},
     25,
     {"     *", "S&   +"},
     tap(SDLK_RIGHT)},
    {"FlipSwitchTurnsLevel",
     {"     *", "S&   +", "", "", "", "", "", "   +  "},
     26,
     {"      ", "S     ", "", "", "", "", "", "   +  ", "", "", "", "", "", " $   +", "     *"},
     tap(SDLK_RIGHT)},

    // Animations started during a move release the cell being left.
    {"BreakerSlidingIntoWallReleasesCell",
     {"     ", "S@  #", "+CC++"},
     22,
     {"     ", " S ~~"},
     tap(SDLK_RIGHT)},
    {"BreakerAndWallGone", {"     ", "S@  #", "+CC++"}, 30, {"     ", " S   "}, tap(SDLK_RIGHT)},

    // Monsters.
    {"MonsterGoesRightThenUp",
     {"", "", "", "", "     ", "m   +", "     "},
     61,
     {"", "", "", "", "   m ", "    +"}},
    {"MonsterFollowsFloorEndDown",
     {"", "", "", "", "", "m    ", "+++  ", "     "},
     81,
     {"", "", "", "", "", "     ", "+++  ", "   m "}},
    {"MonsterTurnsBackInDeadEnd",
     {"", "", "", "", "+++++", "m  ++", "+++++"},
     41,
     {"", "", "", "", "+++++", " m ++"}},
    {"MonstersWalkThroughEachOther",
     {"", "", "", "", "+++++", "m  n+", "+++++"},
     21,
     {"", "", "", "", "+++++", " mm +"}},
    {"MonsterNotYetAtPlayer", {"", "", "", "", "+++++", "m  S+", "+++++"}, 40, {}, {}, 0, {}, {}, ANY, 0},
    {"MonsterKillsPlayer", {"", "", "", "", "+++++", "m  S+", "+++++"}, 41, {}, {}, 0, {}, {}, ANY, 1},
    {"EnclosedMonsterWaits", {"", "+++ ", "+m* ", "++ +", "++++"}, 20, {"", "+++ ", "+m. ", "++*+"}},
    {"EnclosedMonsterWalksOnceFreed", {"", "+++ ", "+m* ", "++ +", "++++"}, 21, {"", "+++ ", "+ m ", "++*+"}},
    {"FallingRockCrushesMonster",
     {"", "", "   *", "    ", "  +m+", "  +++"},
     1,
     {},
     {},
     0,
     {},
     {},
     ANY,
     ANY,
     0},
    {"RockFallsThroughCrushedMonster",
     {"", "", "   *", "    ", "  +m+", "  +++"},
     45,
     {"", "", "     ", "     ", "  +*+"},
     {},
     0,
     {},
     {},
     ANY,
     ANY,
     0},
    {"RestingRockSparesMonster",
     {"", "", "", "   *", "  +m+", "  +++"},
     30,
     {"", "", "", "   *", "  +m+"},
     {},
     0,
     {},
     {},
     ANY,
     ANY,
     1},
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

int liveMonsterCount() {
  int n = 0;
  for (int i = 0; i < g_monsters->count; i++) n += g_monsters->monsters[i].alive == 1;
  return n;
}

class RulesTable : public ::testing::TestWithParam<RuleCase> {
 protected:
  void TearDown() override { clearBoard(); }
};

TEST_P(RulesTable, OutcomeAfterSteps) {
  const RuleCase& c = GetParam();
  buildBoard(c.level, c.floating);
  for (const Teleport& t : c.teleports) {
    GameObject* teleporter = g_currentLevel->objectAt(t.col, t.row);
    ASSERT_NE(teleporter, nullptr);
    teleporter->teleportCol = t.targetCol;
    teleporter->teleportRow = t.targetRow;
  }
  for (const HitCell& cell : c.hitAtStart) g_currentLevel->hitCell(cell.col, cell.row);
  stepBoard(c.steps, c.keys);
  if (!c.expected.empty()) {
    EXPECT_EQ(boardPictureLike(c.expected), c.expected);
  }
  if (c.crystals != ANY) {
    EXPECT_EQ(g_crystals, c.crystals);
  }
  if (c.playerDead != ANY) {
    ASSERT_NE(g_player, nullptr);
    EXPECT_EQ(g_player->dead, c.playerDead);
  }
  if (c.liveMonsters != ANY) {
    EXPECT_EQ(liveMonsterCount(), c.liveMonsters);
  }
  if (c.goal0 != ANY) {
    EXPECT_EQ(g_currentLevel->goalRemaining[0], c.goal0);
    EXPECT_EQ(g_currentLevel->goalsMet(), c.goal0 == 0 ? 1 : 0);  // the boards hold crystals '0' only
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesTable, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// The five monsters differ only in their looks: each walks the slime's way.
TEST(Monsters, TheFiveWalkAlike) {
  std::vector<std::string> slimeWay;
  for (char monster : std::string("mnopq")) {
    std::vector<std::string> level = {"", "", "", "", "", " ", "+++  ", "     "};
    level[5][0] = monster;
    buildBoard(level);
    std::vector<std::string> way;
    for (int look = 0; look < 6; look++) {
      stepBoard(20);
      for (const std::string& row : boardPicture()) way.push_back(row);
    }
    clearBoard();
    if (monster == 'm')
      slimeWay = way;
    else
      EXPECT_EQ(way, slimeWay) << monster;
  }
}

// Nothing falls into the player's cell, so a reader expects nothing to be
// sent into it either. The game does not play it so: a teleporter sends a
// thing onto the player's cell (TeleportSendsIntoThePlayersCell). Kept
// disabled, failing, until that rule is decided.
TEST(Teleporters, DISABLED_NothingIsSentIntoThePlayersCell) {
  buildBoard({" *      ", "      S ", " P      ", "++++++++"});
  GameObject* teleporter = g_currentLevel->objectAt(1, 2);
  ASSERT_NE(teleporter, nullptr);
  teleporter->teleportCol = 6;
  teleporter->teleportRow = 1;
  stepBoard(30);
  EXPECT_EQ(g_currentLevel->objectAt(6, 1), nullptr);
  EXPECT_EQ(boardPictureLike({"        ", " *      "}), (std::vector<std::string>{"        ", " *      "}));
  clearBoard();
}

}  // namespace
