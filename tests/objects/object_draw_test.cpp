// Drawing of grid objects: the ball's frames by rolling direction, the
// springs one cell above their own cell, and the marks on teleporters' targets.
#include <gtest/gtest.h>

#include "level/level.h"
#include "objects/game_object.h"
#include "sprites/cells.h"
#include "tests/objects/board.h"
#include "tests/sprites/art_fixture.h"

namespace {

class ObjectDrawing : public ArtFixture {
 protected:
  void SetUp() override {
    ArtFixture::SetUp();
    // Cells 28..35 are the eight boxes of the grid image, and cell 28 plays
    // them as its animation; cell 214 is the first box, the teleporter's
    // target mark the fourth.
    auto paint = [](int x, int y) { return boxColour(x / 40, y / 40); };
    ASSERT_TRUE(writeTestBmp("data/grid.bmp", 160, 80, paint));
    ASSERT_TRUE(writeTestBmp("data/unused.bmp", 40, 40, paint));
    ASSERT_TRUE(writeTextFile("data/cells.txt",
                              "0 data/unused.bmp 40 40 1\n28 data/grid.bmp 40 40\n"
                              "ANIMATION 28 8 100\n214 data/grid.bmp 40 40 1\n"
                              "152 data/grid.bmp 40 40 4\n"));  // the target mark 155 is the fourth box
    testing::internal::CaptureStdout();
    ASSERT_EQ(0, loadCells("data/cells.txt"));
    testing::internal::GetCapturedStdout();
    buildBoard({});
  }
  void TearDown() override {
    clearBoard();
    ArtFixture::TearDown();
  }
};

TEST_F(ObjectDrawing, BallFramesRunBackwardsWhileRollingLeft) {
  GameObject* ball = new GameObject(TYPE_BALL, 120, 80, 'N');
  ASSERT_EQ(ball->frameCount, 8);
  ball->frame = 2;
  const struct {
    int dx, argument;
    Rgb shown;
  } cases[] = {
      {0, -1, boxColour(0, 0)},   // resting: frame 0
      {2, -1, boxColour(2, 0)},   // rolling right: its own frame 2
      {-2, -1, boxColour(1, 1)},  // rolling left: frame 8 - 1 - 2 = 5
      {2, 7, boxColour(2, 0)},    // the frame argument is ignored
  };
  for (const auto& c : cases) {
    fillScreen(BLACK);
    ball->dx = c.dx;
    ball->draw(c.argument);
    EXPECT_EQ(screenPixel(125, 85), c.shown) << "dx " << c.dx;
  }
}

TEST_F(ObjectDrawing, SpringIsDrawnOneCellHigher) {
  GameObject* spring = new GameObject(TYPE_SPRING, 6 * TILE_SIZE, 10 * TILE_SIZE, '%');
  spring->draw(-1);
  EXPECT_EQ(screenPixel(245, 365), boxColour(0, 0));
  EXPECT_EQ(screenPixel(245, 405), BLACK);
}

// While a level runs, each teleporter's target cell carries the mark, under
// whatever may stand there.
TEST_F(ObjectDrawing, ATeleporterTargetCarriesAMark) {
  GameObject* teleporter = new GameObject(TYPE_TELEPORT, 2 * TILE_SIZE, 5 * TILE_SIZE, 'P');
  new GameObject(TYPE_TELEPORT, 9 * TILE_SIZE, 5 * TILE_SIZE, 'P');  // no target: no mark
  teleporter->teleportCol = 7;
  teleporter->teleportRow = 3;
  fillScreen(BLACK);
  g_currentLevel->draw();
  EXPECT_EQ(screenPixel(7 * TILE_SIZE + 5, 3 * TILE_SIZE + 5), boxColour(3, 0));
  for (int col = 0; col < GRID_COLS; col++) {
    for (int row = 1; row < GRID_ROWS - 1; row++) {
      if (col == 7 && row == 3) continue;
      EXPECT_EQ(screenPixel(col * TILE_SIZE + 5, row * TILE_SIZE + 5), BLACK) << col << "," << row;
    }
  }
}

}  // namespace
