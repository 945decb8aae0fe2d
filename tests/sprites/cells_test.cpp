// The cell table loader and cell drawing and animation.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/bitmap.h"
#include "platform/input.h"
#include "sprites/cells.h"
#include "tests/sprites/art_fixture.h"
#include "tests/support/game_runner.h"

static size_t countOf(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) count++;
  return count;
}

class CellsTest : public ArtFixture {
 protected:
  void SetUp() override {
    ArtFixture::SetUp();
    auto paint = [](int x, int y) { return boxColour(x / 40, y / 40); };
    ASSERT_TRUE(writeTestBmp("data/unused.bmp", 40, 40, paint));
    ASSERT_TRUE(writeTestBmp("data/grid.bmp", 160, 80, paint));
    ASSERT_TRUE(writeTestBmp("data/wide.bmp", 170, 40, paint));
  }
  // Loads a table whose first line is the never-drawn sheet; returns stdout.
  std::string load(const std::string& lines) {
    std::string text = "0 data/unused.bmp 40 40 1\n" + lines;
    EXPECT_TRUE(writeTextFile("data/cells.txt", text.c_str()));
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, loadCells("data/cells.txt"));
    return testing::internal::GetCapturedStdout();
  }
  static bool same(const Cell& c, int sheetCell, int x, int y, int w, int h) {
    return c.sheet == g_cells[sheetCell].sheet && c.x == x && c.y == y && c.w == w && c.h == h;
  }
};

TEST_F(CellsTest, SheetLinesCutRowByRow) {
  struct Case {
    const char* line;
    int defined;  // cells 10 .. 10 + defined - 1 are cut
  } cases[] = {
      {"10 data/grid.bmp 40 40\n", 8},
      {"10 data/grid.bmp 40 40 3\n", 3},
      {"10 data/wide.bmp 40 40\n", 4},  // 170 wide: the last 10 pixels are never shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    load(c.line);
    for (int k = 0; k < c.defined; k++) {
      EXPECT_TRUE(same(g_cells[10 + k], 10, (k % 4) * 40, (k / 4) * 40, 40, 40)) << k;
    }
    EXPECT_EQ(0, g_cells[10 + c.defined].sheet);
    EXPECT_GT(g_cells[10].sheet, 0);
    EXPECT_EQ(0, strncmp(c.line + 3, g_cells[10].name, strlen(g_cells[10].name)));
  }
  EXPECT_EQ(0, g_cells[0].sheet);  // the first sheet line gets index 0
}

TEST_F(CellsTest, ZeroSizeTakesTheWholeSheetAndFirstSheetIsShared) {
  std::string out = load("10 data/grid.bmp 0 0\n20 data/grid.bmp 40 40 1\n");
  EXPECT_TRUE(same(g_cells[10], 10, 0, 0, 160, 80));
  EXPECT_EQ(0, g_cells[11].sheet);
  EXPECT_EQ(g_cells[10].sheet, g_cells[20].sheet);
  EXPECT_NE(std::string::npos, out.find("New bitmap loaded 10 ( data/grid.bmp )\n"));
  EXPECT_NE(std::string::npos, out.find("... added cell 20\n"));  // a number, never a raw byte
}

TEST_F(CellsTest, AnimationLines) {
  std::string out = load(
      "10 data/grid.bmp 40 40\n"
      "ANIMATION 20 4 150\n"
      "# a comment line\n"
      "ANIM 30 3 100\n5\n7\n5\n"
      "ANIMATION 40 30 80\n"
      "\n"
      "END\n"
      "ANIMATION 50 2 100\n");
  EXPECT_EQ(4, g_cells[20].frameCount);
  EXPECT_EQ(150, g_cells[20].frameMs);
  EXPECT_EQ(23, g_cells[20].frames[3]);
  EXPECT_EQ(3, g_cells[30].frameCount);
  EXPECT_EQ(5, g_cells[30].frames[0]);
  EXPECT_EQ(7, g_cells[30].frames[1]);
  EXPECT_EQ(5, g_cells[30].frames[2]);
  EXPECT_EQ(0, g_cells[5].frameCount);  // list lines are not lines of their own
  EXPECT_EQ(24, g_cells[40].frameCount);
  EXPECT_EQ(63, g_cells[40].frames[23]);
  EXPECT_NE(std::string::npos,
            out.find("ERROR: more animation frames than you can get in cell 40 (30 frames)!\n"));
  EXPECT_NE(std::string::npos, out.find("Readed animation 30 with 3 frames\n"));
  EXPECT_EQ(0, g_cells[50].frameCount);  // after END
  EXPECT_EQ(100, g_cells[50].frameMs);
}

TEST_F(CellsTest, OutOfRangeAndShortLinesAreRejected) {
  std::string out = load(
      "600 data/grid.bmp 40 40\n"
      "-1 data/grid.bmp 40 40\n"
      "12 data/grid.bmp 40\n"
      "496 data/grid.bmp 40 40\n"
      "ANIMATION 499 4 100\n"
      "ANIMATION 777 4 100\n"
      "ANIM 60 2 100\n900\n8\n");
  EXPECT_EQ(0, g_cells[12].sheet);
  EXPECT_GT(g_cells[499].sheet, 0);  // 496..499 cut, the rest dropped
  EXPECT_EQ(1, g_cells[499].frameCount);
  EXPECT_EQ(0, g_cells[60].frames[0]);
  EXPECT_EQ(8, g_cells[60].frames[1]);
  EXPECT_NE(std::string::npos, out.find("ERROR: sheet line out of range"));
  EXPECT_NE(std::string::npos, out.find("ERROR: sheet line needs"));
  EXPECT_NE(std::string::npos, out.find("cut past cell 499"));
  EXPECT_NE(std::string::npos, out.find("ERROR: animation of cell 777"));
  EXPECT_NE(std::string::npos, out.find("ERROR: bad frame in the list of cell 60"));
}

// The frame lines of a rejected or over-long ANIM line belong to it: none is
// read as a sheet line of its own.
TEST_F(CellsTest, RejectedAndOverlongFrameListsSkipTheirFrameLines) {
  // Frame lines that would read as sheet lines of their own (short enough for a frame line).
  auto paint = [](int x, int y) { return boxColour(x / 40, y / 40); };
  ASSERT_TRUE(writeTestBmp("g.bmp", 160, 80, paint));
  std::string list30;
  for (int i = 0; i < 30; i++) list30 += "12 g.bmp 40 40\n";
  std::string out = load(
      "ANIM 700 2 100\n12 g.bmp 40 40\n13 g.bmp 40 40\n"
      "ANIM 30 30 100\n" +
      list30 + "14 data/grid.bmp 40 40 1\n");
  EXPECT_EQ(0, g_cells[12].sheet);
  EXPECT_EQ(0, g_cells[13].sheet);
  EXPECT_EQ(24, g_cells[30].frameCount);
  EXPECT_EQ(12, g_cells[30].frames[23]);
  EXPECT_GT(g_cells[14].sheet, 0);       // the first line after the lists is read again
  EXPECT_EQ(2u, countOf(out, "ERROR"));  // the rejected line and the cut list, nothing more
}

TEST_F(CellsTest, MissingFileLeavesTheTableReset) {
  load("10 data/grid.bmp 40 40\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(-1, loadCells("data/nothing.txt"));
  EXPECT_EQ("ERROR: No such file data/nothing.txt!\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(0, g_cells[10].sheet);
  EXPECT_EQ(DEFAULT_FRAME_MS, g_cells[10].frameMs);
}

TEST_F(CellsTest, DrawingFramesAndTheNeverDrawnSheet) {
  load(
      "10 data/grid.bmp 40 40\n"
      "ANIM 11 3 100\n0\n15\n1\n"  // own picture, cell 15, cell 1 (never drawn)
      "ANIM 1 2 100\n12\n13\n");   // a cell of the first sheet: never drawn
  g_cells[11].drawCell(0, 0, -1);
  EXPECT_EQ(boxColour(1, 0), screenPixel(5, 5));
  g_cells[11].drawCell(0, 0, 1);
  EXPECT_EQ(boxColour(1, 1), screenPixel(5, 5));
  fillScreen(BLACK);
  g_cells[11].drawCell(0, 0, 2);
  drawCell(1, 50, 0, 0);
  drawCell(0, 100, 0, -1);
  drawCell(500, 0, 0, -1);
  drawCell(-1, 0, 0, -1);
  EXPECT_EQ(BLACK, screenPixel(5, 5));
  EXPECT_EQ(BLACK, screenPixel(55, 5));
  EXPECT_EQ(BLACK, screenPixel(105, 5));
  drawCell(12, 200, 100, 7);  // not animated: its own picture whatever the frame
  EXPECT_EQ(boxColour(2, 0), screenPixel(205, 105));
  g_cells[12].drawCellImage(300, 100);
  EXPECT_EQ(boxColour(2, 0), screenPixel(305, 105));
}

TEST_F(CellsTest, DrawingFollowsAReloadedTableAndSurfaceAlpha) {
  load("10 data/grid.bmp 40 40\n");
  drawCell(10, 0, 0, -1);
  EXPECT_EQ(boxColour(0, 0), screenPixel(5, 5));
  load("9 data/grid.bmp 40 40\n");  // the same sheet, cell 10 now one box further
  drawCell(10, 0, 0, -1);
  EXPECT_EQ(boxColour(1, 0), screenPixel(5, 5));

  // The intro fades a sheet in with surface alpha: drawing blends it.
  SDL_SetAlpha(g_bitmaps[g_cells[10].sheet].surface, SDL_SRCALPHA, 128);
  fillScreen(BLACK);
  drawCell(10, 0, 0, -1);
  Rgb blended = screenPixel(5, 5);
  EXPECT_NEAR(50, blended.b, 3);
  EXPECT_LT(blended.g, boxColour(1, 0).g);
}

TEST_F(CellsTest, AnimationAdvancesOneFramePerDueTimeAndReArms) {
  load("10 data/grid.bmp 40 40\nANIMATION 10 4 100\n");
  Cell& cell = g_cells[10];
  int shown[12];
  for (int step = 0; step < 12; step++) {
    g_ticks = 1000 + step * 50;
    cell.animateCell();
    cell.animateCell();  // a second call in the same frame changes nothing
    shown[step] = cell.currentFrame;
  }
  int expected[12] = {1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2};
  for (int step = 0; step < 12; step++) EXPECT_EQ(expected[step], shown[step]) << step;

  g_ticks += 60000;  // a long pause: one frame on, no catching up
  cell.animateCell();
  EXPECT_EQ(3, cell.currentFrame);

  g_ticks -= 5000;  // the clock set back: resumes within one frame time
  cell.animateCell();
  EXPECT_EQ(0, cell.currentFrame);
  g_ticks += 100;
  cell.animateCell();
  EXPECT_EQ(1, cell.currentFrame);

  Cell& still = g_cells[11];
  still.animateCell();
  EXPECT_EQ(0, still.currentFrame);
}
