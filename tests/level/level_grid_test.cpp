// The grid queries and changes, the explosion's reach and the effect list.
#include "level/level.h"
#include "objects/game_object.h"
#include "objects/player.h"
#include "platform/input.h"
#include "tests/level/level_fixture.h"

namespace {

// g_effects is a head node, so only the nodes after it are counted; an empty list gives 0.
int effectCount() {
  int n = 0;
  for (Effect* e = g_effects->next; e; e = e->next) n++;
  return n;
}

}  // namespace

TEST_F(LevelTest, OffTheGridEverythingIsNeutral) {
  // Every cell holds '+', so a write that wrapped from an off-grid coordinate onto a real cell
  // would change a type and fail the final loop.
  ASSERT_EQ(0, load(levelText("Full", std::vector<std::string>(15, std::string(20, '+')), "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  // These are the coordinates just outside each edge, plus the two outer corners.
  const int cells[][2] = {{-1, 0}, {20, 0}, {0, -1}, {0, 15}, {-1, -1}, {20, 15}};
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << c[0] << "," << c[1]);
    EXPECT_EQ(nullptr, level->objectAt(c[0], c[1]));
    EXPECT_EQ(0, level->typeAt(c[0], c[1]));
    EXPECT_EQ(0, level->kindAt(c[0], c[1]));
    EXPECT_EQ(0, level->isEmptyCell(c[0], c[1]));
    EXPECT_EQ(0, level->kindAtMost2(c[0], c[1]));
    level->clearCell(c[0], c[1]);
    level->placeObject(c[0], c[1], TYPE_ROCK);
    level->spawnObject(c[0], c[1], TYPE_ROCK);
  }
  for (int i = 0; i < GRID_CELLS; i++) ASSERT_EQ(1, level->cells[i].object->type);
}

TEST_F(LevelTest, ReservedCellsAndClearing) {
  ASSERT_EQ(0, load(levelText("Cells", {"*-+"}, "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  level->cells[5].claimed = 1;  // an object is moving out of (5, 0)
  EXPECT_EQ(1, level->kindAtMost2(5, 0));
  EXPECT_EQ(0, level->isEmptyCell(5, 0));
  level->clearCell(5, 0);
  EXPECT_EQ(1, level->cells[5].claimed);
  EXPECT_EQ(1, level->isEmptyCell(6, 0));

  EXPECT_EQ(0, level->kindAtMost2(0, 0));  // a rock
  EXPECT_EQ(1, level->kindAtMost2(1, 0));  // soft
  EXPECT_EQ(1, level->kindAtMost2(2, 0));  // solid

  // Each of the three changes that follow takes one object off the grid: the rock here, the soft
  // object replaced by a crystal, and the solid one cleared at (2, 0). That gives the released
  // count of 3.
  level->placeObject(0, 0, -1);
  EXPECT_EQ(nullptr, level->objectAt(0, 0));
  EXPECT_EQ(1, level->isEmptyCell(0, 0));
  level->placeObject(1, 0, CELL_CRYSTAL_0);
  EXPECT_EQ(48, level->typeAt(1, 0));
  EXPECT_EQ(0, level->objectAt(1, 0)->gridChar);
  level->clearCell(2, 0);
  EXPECT_EQ(1, level->isEmptyCell(2, 0));
  // The objects taken off wait in the released list; destroy frees them.
  EXPECT_EQ(3u, level->released.size());
}

TEST_F(LevelTest, FlippingTwiceRestoresTheGrid) {
  ASSERT_EQ(0, load(levelText("Flip", {"*0", "", "", "", "", "", "", "  #", "", "", "", "", "", "", "    +"},
                              "CRYSTALS 0\n")));
  Level* level = g_currentLevel;
  GameObject* rock = level->objectAt(0, 0);
  GameObject* middle = level->objectAt(2, 7);
  GameObject* bottom = level->objectAt(4, 14);
  rock->dy = 2;  // a move in progress is dropped
  // This is a claim at (9, 3) with no object in it. The flip must neither keep it nor move it to
  // the mirrored row 11.
  level->cells[9 + 3 * GRID_COLS].claimed = 1;

  // Row r becomes row 14 - r: the rock goes from 0 to 14, row 7 maps onto itself, and the bottom
  // object goes from 14 to 0.
  level->flipVertical();
  EXPECT_EQ(rock, level->objectAt(0, 14));
  EXPECT_EQ(middle, level->objectAt(2, 7));
  EXPECT_EQ(bottom, level->objectAt(4, 0));
  EXPECT_EQ(nullptr, level->objectAt(0, 0));
  EXPECT_EQ(0, level->cells[9 + 3 * GRID_COLS].claimed);
  EXPECT_EQ(0, level->cells[9 + 11 * GRID_COLS].claimed);
  EXPECT_EQ(14, rock->row);
  EXPECT_EQ(14 * TILE_SIZE, rock->y);
  EXPECT_EQ(0, rock->dy);
  EXPECT_EQ(1, level->cells[14 * GRID_COLS].claimed);

  level->flipVertical();
  // After the second flip, every object's col and row match its cell index again, and x and y are
  // the matching pixel positions.
  for (int i = 0; i < GRID_CELLS; i++) {
    GameObject* object = level->cells[i].object;
    if (!object) continue;
    EXPECT_EQ(i % GRID_COLS, object->col);
    EXPECT_EQ(i / GRID_COLS, object->row);
    EXPECT_EQ(object->col * TILE_SIZE, object->x);
    EXPECT_EQ(object->row * TILE_SIZE, object->y);
  }
  EXPECT_EQ(rock, level->objectAt(0, 0));
  EXPECT_EQ(bottom, level->objectAt(4, 14));
}

// The explosion skips column 0 and row 0 but reaches column 19 and row 14.
TEST_F(LevelTest, ExplosionReach) {
  const struct {
    int col, row;
    bool left, right, up, down;
  } cases[] = {
      {1, 1, false, true, false, true},
      {18, 13, true, true, true, true},
      {19, 14, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    freshLevel();
    ASSERT_EQ(0, load(levelText("Boom", std::vector<std::string>(15, std::string(20, '+')), "CRYSTALS 0\n")));
    delete g_player;
    g_player = new Player();
    // The player stands in the cell left of the blast, so it dies exactly when the left neighbour
    // is reached. At column 1 that neighbour is column 0, which the blast skips.
    g_player->col = c.col - 1;
    g_player->row = c.row;
    Level* level = g_currentLevel;
    level->explodeAt(c.col, c.row);
    auto hit = [&](int dc, int dr) { return level->objectAt(c.col + dc, c.row + dr)->removeAt != 0; };
    EXPECT_FALSE(hit(0, 0));
    EXPECT_EQ(c.left, hit(-1, 0));
    // objectAt returns null off the grid, so the column check must come first to keep hit from
    // dereferencing it at column 19; the same holds for row 14 below.
    EXPECT_EQ(c.right, c.col < 19 && hit(1, 0));
    EXPECT_EQ(c.up, hit(0, -1));
    EXPECT_EQ(c.down, c.row < 14 && hit(0, 1));
    EXPECT_EQ(c.left ? 1 : 0, g_player->dead);
    // There is one effect for the centre and one per neighbour reached: (18, 13) gives 5, (1, 1)
    // gives 3 and (19, 14) gives 3.
    EXPECT_EQ(1 + c.left + c.right + c.up + c.down, effectCount());
  }
}

TEST_F(LevelTest, EffectsLiveThroughTheirLastMillisecond) {
  ASSERT_EQ(0, load(levelText("Puff", {}, "CRYSTALS 0\n")));
  g_ticks = 2000;
  addEffect(EFFECT_CELL, EFFECT_MS, 40, 80);
  g_ticks = 2010;
  addEffect(EFFECT_CELL, EFFECT_MS, 120, 80);
  ASSERT_EQ(2, effectCount());
  EXPECT_EQ(40, g_effects->next->x);  // in order of creation
  // Created at 2000, the first effect expires at 2400; the second, created at 2010, expires at
  // 2410.
  EXPECT_EQ(2400, g_effects->next->expiresAt);
  g_ticks = 2400;
  expireEffects();
  // At exactly 2400 both effects remain; the first is removed only once g_ticks passes its expiry,
  // at 2401.
  EXPECT_EQ(2, effectCount());
  g_ticks = 2401;
  expireEffects();
  ASSERT_EQ(1, effectCount());
  EXPECT_EQ(120, g_effects->next->x);
}
