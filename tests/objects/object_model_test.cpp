// Grid objects on their own: construction, seating and moves, the hit table,
// removal during a move, bumps and refused pushes.
#include <gtest/gtest.h>

#include "level/level.h"
#include "objects/game_object.h"
#include "objects/player.h"
#include "platform/input.h"
#include "sprites/cells.h"
#include "tests/objects/board.h"

namespace {

class ObjectModel : public ::testing::Test {
 protected:
  void SetUp() override { buildBoard({}); }
  void TearDown() override { clearBoard(); }
  // cell() indexes the level's cells row by row, so column c of row r is entry c + r * GRID_COLS;
  // make() turns grid coordinates into pixels and passes 0 as the grid character.
  const GridCell& cell(int col, int row) { return g_currentLevel->cells[col + row * GRID_COLS]; }
  GameObject* make(int type, int col, int row) {
    return new GameObject(type, col * TILE_SIZE, row * TILE_SIZE, 0);
  }
};

TEST_F(ObjectModel, ConstructorSetsFieldsAndSeatsItself) {
  // The constructor copies frameCount from g_cells for its type, so the table entry must be set
  // before the object is built.
  g_cells[TYPE_BALL].frameCount = 8;
  GameObject* ball = new GameObject(TYPE_BALL, 120, 80, 'N');
  EXPECT_EQ(ball->kind, KIND_ROUND);
  // The pixel position is divided by the tile size: 120 and 80 give column 3 and row 2, which
  // match 3 * TILE_SIZE and 2 * TILE_SIZE in the other tests.
  EXPECT_EQ(ball->col, 3);
  EXPECT_EQ(ball->row, 2);
  EXPECT_EQ(ball->teleportCol, -1);
  EXPECT_EQ(ball->teleportRow, -1);
  EXPECT_EQ(ball->frameCount, 8);
  EXPECT_EQ(ball->gridChar, 'N');
  EXPECT_EQ(cell(3, 2).object, ball);
  EXPECT_EQ(cell(3, 2).claimed, 1);
}

TEST_F(ObjectModel, KindsOfTypeCodes) {
  // The rows one past TYPE_CRYSTAL_LAST and one past CELL_SOFT_GRAVEL check that values just
  // outside a range fall back to KIND_SOLID.
  const int cases[][2] = {{TYPE_BALL, KIND_ROUND},
                          {TYPE_ROCK, KIND_ROUND},
                          {TYPE_CRYSTAL_FIRST, KIND_CRYSTAL},
                          {TYPE_CRYSTAL_LAST, KIND_CRYSTAL},
                          {TYPE_CRYSTAL_LAST + 1, KIND_SOLID},
                          {CELL_SOFT_PEAT, KIND_SOFT},
                          {CELL_SOFT_SAND, KIND_SOFT},
                          {CELL_SOFT_HEATHER, KIND_SOFT},
                          {CELL_SOFT_MOSS, KIND_SOFT},
                          {CELL_SOFT_GRAVEL, KIND_SOFT},
                          {CELL_SOFT_GRAVEL + 1, KIND_SOLID},
                          {TYPE_SMASHABLE, KIND_HEAVY},
                          {TYPE_BREAKER, KIND_HEAVY},
                          {TYPE_BOMB, KIND_HEAVY},
                          {TYPE_PUSH_BLOCK, KIND_SOLID},
                          {TYPE_SPRING_ARM, KIND_SOLID}};
  for (const auto& c : cases) EXPECT_EQ(kindOfType(c[0]), c[1]) << "type " << c[0];
}

TEST_F(ObjectModel, ExtendedSpringPlacesArmAboveOnlyOnTheGrid) {
  // On row 0 there is no cell above, so only the spring itself is seated.
  GameObject* top = make(TYPE_SPRING_EXTENDED, 2, 0);
  EXPECT_EQ(cell(2, 0).object, top);
  make(TYPE_ROCK, 5, 4);
  make(TYPE_SPRING_EXTENDED, 5, 5);
  // The arm takes the object slot of the cell above, replacing the rock there, yet typeAt still
  // reports 0 for that cell.
  ASSERT_NE(cell(5, 4).object, nullptr);
  EXPECT_EQ(cell(5, 4).object->type, TYPE_SPRING_ARM);
  EXPECT_EQ(g_currentLevel->typeAt(5, 4), 0);
}

TEST_F(ObjectModel, MoveSeatsOnTargetAndReservesCellLeft) {
  GameObject* rock = make(TYPE_ROCK, 4, 6);
  // Starting a move seats the rock on its target cell at once and leaves the old cell empty but
  // claimed, while x stays at 160, the old column's pixel, until steps carry it across.
  rock->startMoveRight();
  EXPECT_EQ(cell(4, 6).object, nullptr);
  EXPECT_EQ(cell(4, 6).claimed, 1);
  EXPECT_EQ(cell(5, 6).object, rock);
  EXPECT_EQ(rock->col, 5);
  EXPECT_EQ(rock->x, 160);
  EXPECT_EQ(rock->isMoving(), 1);
}

TEST_F(ObjectModel, HitTableDelays) {
  // Each object gets its own column on row 3; with g_ticks at 1000, a rock hit with delay 0 ends
  // at 1100 and with delay 300 at 1300.
  g_ticks = 1000;
  struct HitCase {
    int type, delayArgument, typeAfter, removeAt;
  };
  const HitCase cases[] = {
      {TYPE_FRAGILE, 0, TYPE_FRAGILE_BREAKING, 1150},
      {TYPE_SHELL, 0, TYPE_SHELL_CRACKING, 1150},
      {TYPE_SMASHABLE, 0, TYPE_SMASHABLE_BREAKING, 1150},
      {TYPE_BREAKER, 0, TYPE_VANISH, 1150},
      {TYPE_BREAKABLE_WALL, 0, TYPE_VANISH, 1150},
      {TYPE_BOMB, 900, TYPE_BOMB, 1250},
      {TYPE_FLIP_SWITCH, 0, TYPE_FLIP_SWITCH, 1500},
      {TYPE_SPRING, 0, TYPE_SPRING_EXTENDING, 1150},
      {TYPE_ROCK, 0, TYPE_ROCK, 1100},
      {TYPE_ROCK, 300, TYPE_ROCK, 1300},
      {50, 0, 50, 1100},
  };
  int col = 0;
  for (const HitCase& c : cases) {
    GameObject* object = make(c.type, col++, 3);
    object->gridChar = 'x';
    object->hit(c.delayArgument);
    EXPECT_EQ(object->type, c.typeAfter) << "type " << c.type;
    EXPECT_EQ(object->removeAt, c.removeAt) << "type " << c.type;
    // Once removeAt is set, a later hit leaves it as it was.
    object->hit(5000);  // a second hit changes nothing
    EXPECT_EQ(object->removeAt, c.removeAt) << "type " << c.type;
  }
}

TEST_F(ObjectModel, HitTurningIntoAnimationForgetsGridCharAndTarget) {
  GameObject* shell = make(TYPE_SHELL, 2, 2);
  shell->gridChar = 'E';
  shell->teleportCol = 4;
  // The object becomes an animation in place: it keeps its cell but drops its grid character and
  // teleport target.
  shell->hit(0);
  EXPECT_EQ(shell->gridChar, 0);
  EXPECT_EQ(shell->teleportCol, -1);
  EXPECT_EQ(cell(2, 2).object, shell);
}

TEST_F(ObjectModel, RemovalDuringMoveReleasesCellLeft) {
  GameObject* crystal = make(50, 4, 6);
  crystal->startMoveRight();
  // A hit while moving, then five steps, removes the object and frees both the cell it left and
  // the cell it was heading for.
  crystal->hit(0);
  stepBoard(5);
  EXPECT_EQ(cell(4, 6).claimed, 0);
  EXPECT_EQ(cell(5, 6).object, nullptr);
  EXPECT_EQ(cell(5, 6).claimed, 0);
  EXPECT_EQ(g_crystals, 1);
}

TEST_F(ObjectModel, AnimationStartedDuringMoveReleasesCellLeft) {
  GameObject* smashable = make(TYPE_SMASHABLE, 4, 6);
  smashable->startMoveDown();
  // A breaking animation stops the move, snapping y to the target row 7 and releasing the cell it
  // left.
  smashable->hit(0);
  EXPECT_EQ(smashable->isMoving(), 0);
  EXPECT_EQ(smashable->y, 7 * TILE_SIZE);
  EXPECT_EQ(cell(4, 6).claimed, 0);
  EXPECT_EQ(cell(4, 7).object, smashable);
}

TEST_F(ObjectModel, BumpSmashesOnlyAtRest) {
  GameObject* resting = make(TYPE_SMASHABLE, 1, 1);
  GameObject* moving = make(TYPE_SMASHABLE, 3, 1);
  GameObject* wall = make(1, 5, 1);
  moving->startMoveRight();
  // Only the resting smashable turns into its breaking type; the moving one and the type 1 object
  // keep removeAt at 0.
  resting->bump();
  moving->bump();
  wall->bump();
  EXPECT_EQ(resting->type, TYPE_SMASHABLE_BREAKING);
  EXPECT_EQ(moving->type, TYPE_SMASHABLE);
  EXPECT_EQ(moving->removeAt, 0);
  EXPECT_EQ(wall->removeAt, 0);
}

// A push block sliding on a slippery floor passes below the player; pushing
// it down then would start a second move on top of the first.
TEST_F(ObjectModel, PushOnMovingObjectIsRefused) {
  // The player starts at column 3, row 0 and the block at column 2, row 1; sliding right, the
  // block is seated at column 3, row 1, under the player, when Down is pressed.
  buildBoard({"   S ", "  J  ", "  +++"});
  GameObject* block = g_currentLevel->objectAt(2, 1);
  block->startMoveRight();
  g_keys[SDLK_DOWN] = 1;
  g_player->update();
  // The push is refused: the block keeps its sideways move, and the player stays on row 0 but
  // turns to face down.
  EXPECT_EQ(block->dy, 0);
  EXPECT_EQ(block->dx, MOVE_STEP);
  EXPECT_EQ(g_player->row, 0);
  EXPECT_EQ(g_player->facing, FACING_DOWN);
}

TEST_F(ObjectModel, TeleportToClaimedTargetIsRefused) {
  GameObject* teleporter = make(TYPE_TELEPORT, 1, 2);
  teleporter->teleportCol = 6;
  teleporter->teleportRow = 1;
  GameObject* rock = make(TYPE_ROCK, 1, 1);
  // With target cell 6,1 claimed, teleporting is refused: the rock stays in column 1 and holdUntil
  // stays 0; a teleporter with no target is refused too.
  g_currentLevel->cells[6 + 1 * GRID_COLS].claimed = 1;
  rock->teleportVia(1, 2);
  EXPECT_EQ(rock->col, 1);
  EXPECT_EQ(rock->holdUntil, 0);
  teleporter->teleportCol = -1;
  rock->teleportVia(1, 2);
  EXPECT_EQ(rock->col, 1);
}

TEST_F(ObjectModel, PlayerNeverLeavesTheGrid) {
  // On a one-cell board, Left and Up both lead off the grid, so the player stays at 0,0 and facing
  // stays 0.
  buildBoard({"S"});
  g_keys[SDLK_LEFT] = 1;
  g_keys[SDLK_UP] = 1;
  g_player->update();
  EXPECT_EQ(g_player->col, 0);
  EXPECT_EQ(g_player->row, 0);
  EXPECT_EQ(g_player->facing, 0);
}

}  // namespace
