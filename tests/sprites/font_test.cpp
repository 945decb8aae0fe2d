// Fonts: glyph boxes, text positions, the wave.
#include <sys/stat.h>

#include <cstring>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/input.h"
#include "tests/sprites/art_fixture.h"

class FontTest : public ArtFixture {
 protected:
  void SetUp() override {
    ArtFixture::SetUp();
    mkdir("data/font", 0755);
    // Each 32x32 box filled with the colour naming its column and row; the
    // second font is the same image, the third is missing.
    auto paint = [](int x, int y) { return boxColour(x / 32, y / 32); };
    ASSERT_TRUE(writeTestBmp("data/font/font.bmp", 512, 512, paint));
    ASSERT_TRUE(writeTestBmp("data/font/font2.bmp", 512, 512, paint));
    loadFonts();
  }
  void TearDown() override {
    freeFonts();
    ArtFixture::TearDown();
  }
};

TEST_F(FontTest, GlyphsComeFromTheirBoxes) {
  ASSERT_NE(nullptr, g_font);
  drawText(100, 100, "A");
  EXPECT_EQ(boxColour(1, 2), screenPixel(110, 110));  // 'A' = box 33: column 1, row 2
  drawText(100, 200, "\n");
  EXPECT_EQ(boxColour(10, 14), screenPixel(110, 210));  // newline = box 234
  drawText(100, 300, "%c", 200);
  EXPECT_EQ(boxColour(8, 10), screenPixel(110, 310));  // code 200 = box 168
}

TEST_F(FontTest, TextAdvancesSixteenPixels) {
  drawText(5, 5, "FPS: %d", 60);
  const char* expected = "FPS: 60";
  for (int i = 0; i < 7; i++) {
    int box = expected[i] - 32;
    EXPECT_EQ(boxColour(box % 16, box / 16), screenPixel(5 + 16 * i, 5)) << i;
  }
  EXPECT_EQ(boxColour((expected[6] - 32) % 16, 1), screenPixel(5 + 16 * 7 + 15, 5));  // last box's right half
  EXPECT_EQ(BLACK, screenPixel(5 + 16 * 8, 5));
}

TEST_F(FontTest, SelectionAndMissingFonts) {
  selectFont(2);
  EXPECT_EQ(g_fonts[1], g_font);
  selectFont(3);  // missing: nothing is drawn
  EXPECT_EQ(nullptr, g_font);
  drawText(0, 0, "A");
  drawTextWave(0, 0, 5, "A");
  EXPECT_EQ(BLACK, screenPixel(5, 5));
  selectFont(0);
  EXPECT_EQ(g_fonts[0], g_font);
}

// The top edge of the glyph drawn in screen column x, scanning down from y0.
static int glyphTop(int x, int y0) {
  for (int y = y0; y < y0 + 40; y++) {
    if (!(screenPixel(x, y) == BLACK)) return y;
  }
  return -1;
}

TEST_F(FontTest, WaveStaysWithinItsAmplitudeAndFollowsTheClock) {
  g_ticks = 1000;
  drawTextWave(100, 100, 5, "WAVES");
  int tops[5];
  for (int i = 0; i < 5; i++) {
    tops[i] = glyphTop(100 + 16 * i + 2, 90);
    EXPECT_GE(tops[i], 95);
    EXPECT_LE(tops[i], 105);
  }
  fillScreen(BLACK);
  drawTextWave(100, 100, 5, "WAVES");  // clock unchanged: same picture
  EXPECT_EQ(tops[0], glyphTop(102, 90));
  fillScreen(BLACK);
  g_ticks = 1250;  // a quarter turn later the first letter has moved
  drawTextWave(100, 100, 5, "WAVES");
  EXPECT_NE(tops[0], glyphTop(102, 90));
}
