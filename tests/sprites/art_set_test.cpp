// The generated art set: every cell the game names has a picture of the
// right size, animations have all their frames, the crystals all differ,
// the generator is deterministic and draws a contact sheet.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "sprites/cells.h"
#include "tests/sprites/art_fixture.h"
#include "tests/support/game_runner.h"

namespace {

// inkOf counts every pixel that differs from this colour, so a picture that drew it would count as
// blank.
const Rgb PAPER = {1, 2, 3};  // a fill colour no picture uses

// The cells the game draws by number.
std::vector<int> namedCells() {
  // Fixed ids are given first; the loops below add whole ranges of animation and crystal cells.
  std::vector<int> ids = {1,   2,   3,   28,  66,  67,  68,  69,  73,  74,  75,  79,  80,  82,
                          83,  84,  86,  87,  88,  97,  98,  99,  100, 199, 202, 205, 210, 211,
                          212, 213, 214, 215, 216, 220, 340, 344, 36,  7,   14,  21};
  for (int i = 48; i <= 57; i++) ids.push_back(i);
  // For each base this adds offsets 0 to 7, 12, and 17 to 20. For base 101 that is 101 to 108,
  // 113, and 118 to 121.
  for (int base : {101, 251, 273}) {
    for (int i = 0; i <= 7; i++) ids.push_back(base + i);
    ids.push_back(base + 12);
    for (int i = 17; i <= 20; i++) ids.push_back(base + i);
  }
  for (int base : {300, 320})
    for (int i = 0; i < 12; i++) ids.push_back(base + i);
  // Bases 400, 420, 440, 460 and 480, with 12 cells each, so the last added is 491.
  for (int base = 400; base <= 480; base += 20)
    for (int i = 0; i < 12; i++) ids.push_back(base + i);
  for (int i = 350; i <= 356; i++) ids.push_back(i);
  for (int i = 360; i <= 365; i++) ids.push_back(i);
  return ids;
}

// Number of pixels of the picture drawn at (0, 0) that differ from the paper.
int inkOf(int id, int frame) {
  // Paints the whole screen with PAPER, draws the cell at the origin, then counts changed pixels
  // inside the cell's width and height, clamped to the screen. A zero width or height scans the
  // full screen in that direction.
  fillScreen(PAPER);
  drawCell(id, 0, 0, frame);
  const Cell& c = g_cells[id];
  int ink = 0;
  for (int y = 0; y < 600 && y < (c.h ? c.h : 600); y++)
    for (int x = 0; x < 800 && x < (c.w ? c.w : 800); x++) ink += !(screenPixel(x, y) == PAPER);
  return ink;
}

std::string packDir() { return std::string(BRINDLEMOOR_BINARY_DIR) + "/pack"; }

}  // namespace

class ArtSetTest : public ArtFixture {
 protected:
  // The fixture's temporary folder is left for the built pack folder, so "data/cells.txt" and the
  // sheets it names resolve there. TearDown still returns to the saved folder. Stdout is captured
  // so the load log can be checked for "ERROR".
  void SetUp() override {
    ArtFixture::SetUp();
    ASSERT_EQ(0, chdir(packDir().c_str()));
    testing::internal::CaptureStdout();
    int result = loadCells("data/cells.txt");
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(0, result);
    EXPECT_EQ(std::string::npos, log.find("ERROR")) << log;
  }
};

// A sheet number above 0 marks a drawable cell. The first frame needs more than 20 inked pixels
// and every frame more than 10.
TEST_F(ArtSetTest, EveryNamedCellAndFrameHasAPicture) {
  for (int id : namedCells()) {
    const Cell& c = g_cells[id];
    ASSERT_GT(c.sheet, 0) << "cell " << id;
    EXPECT_GT(inkOf(id, 0), 20) << "cell " << id;
    for (int f = 0; f < c.frameCount; f++) EXPECT_GT(inkOf(id, f), 10) << "cell " << id << " frame " << f;
  }
  // The spring arm is defined on the sheet that is never drawn.
  EXPECT_EQ(0, g_cells[0].sheet);
  EXPECT_EQ(40, g_cells[0].w);
  // With frame -1, cell 0 must put nothing on the screen.
  EXPECT_EQ(0, inkOf(0, -1));
}

TEST_F(ArtSetTest, SizesAndAnimations) {
  struct Size {
    int id, w, h;
  } sizes[] = {{48, 40, 40},    {101, 40, 40},   {214, 40, 80},   {220, 40, 80},   {300, 40, 48},
               {329, 40, 48},   {400, 40, 48},   {202, 480, 60},  {205, 290, 100}, {340, 800, 600},
               {350, 520, 420}, {351, 480, 110}, {352, 440, 240}, {353, 800, 600}, {354, 40, 40},
               {355, 40, 40},   {356, 260, 36},  {360, 64, 64},   {365, 64, 64}};
  for (const Size& s : sizes) {
    EXPECT_EQ(s.w, g_cells[s.id].w) << s.id;
    EXPECT_EQ(s.h, g_cells[s.id].h) << s.id;
  }
  struct Frames {
    int id, count;
  } frames[] = {{28, 8},  {7, 7},   {14, 7},  {21, 7},  {36, 12}, {344, 6},
                {300, 3}, {309, 3}, {326, 3}, {400, 3}, {489, 3}};
  for (const Frames& f : frames) EXPECT_EQ(f.count, g_cells[f.id].frameCount) << f.id;
  EXPECT_GE(g_cells[215].frameCount, 2);
  EXPECT_GE(g_cells[216].frameCount, 2);
  // The ball rolls: its frames differ.
  fillScreen(PAPER);
  // Frames 0 and 2 are drawn side by side, at x 0 and x 40, and compared pixel by pixel over the
  // 40x40 area.
  drawCell(28, 0, 0, 0);
  drawCell(28, 40, 0, 2);
  int differ = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) differ += !(screenPixel(x, y) == screenPixel(x + 40, y));
  EXPECT_GT(differ, 20);
}

TEST_F(ArtSetTest, CrystalsAllDiffer) {
  // All 45 pairs of the ten crystals 48 to 57 are compared. Each pair must differ in more than 200
  // of the 1600 pixels.
  for (int a = 48; a <= 57; a++) {
    for (int b = a + 1; b <= 57; b++) {
      fillScreen(PAPER);
      drawCell(a, 0, 0, 0);
      drawCell(b, 40, 0, 0);
      int differ = 0;
      for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) differ += !(screenPixel(x, y) == screenPixel(x + 40, y));
      EXPECT_GT(differ, 200) << a << " and " << b;
    }
  }
}

// For fonts 1 to 3, an "A" must ink more than 60 pixels of a 32x32 box, while a space drawn 40
// rows lower must leave its box untouched.
TEST_F(ArtSetTest, FontsHaveTheirGlyphs) {
  loadFonts();
  for (int n : {1, 2, 3}) {
    selectFont(n);
    ASSERT_NE(nullptr, g_font) << n;
    fillScreen(PAPER);
    drawText(0, 0, "A");
    drawText(0, 40, " ");
    int ink = 0, blank = 0;
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++) {
        ink += !(screenPixel(x, y) == PAPER);
        blank += !(screenPixel(x, 40 + y) == PAPER);
      }
    EXPECT_GT(ink, 60) << n;
    EXPECT_EQ(0, blank) << n;
  }
  freeFonts();
}

// The generator runs twice into separate temporary folders. Each listed output must be non-empty
// and byte-identical in both. A contact sheet must start with the BMP signature "BM".
TEST(ArtGenerator, IsDeterministicAndDrawsAContactSheet) {
  std::string a = makeTempDir("artgen-a"), b = makeTempDir("artgen-b");
  std::string art = sourceDir() + "/data/art";
  for (const std::string& dir : {a, b}) {
    std::string cmd = std::string(ARTGEN_PATH) + " " + art + " " + dir + "/pack " + dir + " > /dev/null";
    ASSERT_EQ(0, system(cmd.c_str()));
  }
  for (const char* file : {"/pack/data/cells.txt", "/pack/data/gfx/walls_moor.bmp",
                           "/pack/data/gfx/intro.bmp", "/pack/data/font/font2.bmp", "/icon.bmp"}) {
    std::string first = readWholeFile(a + file);
    EXPECT_FALSE(first.empty()) << file;
    EXPECT_EQ(first, readWholeFile(b + file)) << file;
  }
  std::string sheet = a + "/contact.bmp";
  std::string cmd = std::string(ARTGEN_PATH) + " --contact-sheet " + sheet + " " + art;
  ASSERT_EQ(0, system(cmd.c_str()));
  EXPECT_EQ("BM", readWholeFile(sheet).substr(0, 2));
  // Folder a holds only generated output, not art sources, so the generator must exit with a
  // non-zero status.
  std::string bad = std::string(ARTGEN_PATH) + " " + a + " " + a + " " + a + " > /dev/null";
  EXPECT_NE(0, system(bad.c_str()));  // no sources there
}
