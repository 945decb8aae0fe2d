// Bitmaps: magenta keying at both screen depths, clipped blits, the sheet table.
#include <cstdio>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/video.h"
#include "tests/sprites/art_fixture.h"

class BitmapTest : public ArtFixture {};

// Left half magenta, right half the near-magenta (254, 0, 255).
static bool writeKeyImage() {
  // 8x4 pixels: columns 0 to 3 are exact magenta, columns 4 to 7 differ from it by one unit of
  // red.
  return writeTestBmp("data/key.bmp", 8, 4, [](int x, int) { return x < 4 ? MAGENTA : Rgb{254, 0, 255}; });
}

// At 16 bits red keeps 5 bits, so 254 and 255 both store as 31. The near-magenta half is still
// expected to be drawn, so keying must tell the two apart before that loss.
TEST_F(BitmapTest, MagentaIsTransparentAndNearMagentaIsDrawnAtBothDepths) {
  for (int bpp : {32, 16}) {
    SCOPED_TRACE(bpp);
    openScreen(bpp);
    fillScreen({0, 200, 0});
    ASSERT_TRUE(writeKeyImage());
    SDL_Surface* image = loadBitmap("data/key.bmp");
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(bpp, image->format->BitsPerPixel);
    blitSurface(image, 0, 0, 8, 4, 100, 100, g_screen);
    // Pixel (101, 101) comes from source column 1, which is magenta, so the green fill must show
    // through.
    EXPECT_EQ(0, screenPixel(101, 101).r);
    EXPECT_GT(screenPixel(101, 101).g, 190);
    // Pixel (105, 101) comes from source column 5, the near-magenta half.
    Rgb drawn = screenPixel(105, 101);
    EXPECT_GT(drawn.r, 230);
    EXPECT_GT(drawn.b, 230);
    EXPECT_LT(drawn.g, 10);
    SDL_FreeSurface(image);
  }
}

// An 8-bit image whose left half is palette entry 0, (250, 0, 250): the entry
// nearest to magenta, though not magenta itself. The right half is entry 1.
static bool writePalettedKeyImage() {
  // An 8-bit paletted surface: columns 0 to 3 use entry 0 and columns 4 to 7 use entry 1.
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 4, 8, 0, 0, 0, 0);
  if (!s) return false;
  SDL_Color colours[2] = {{250, 0, 250, 0}, {40, 120, 200, 0}};
  SDL_SetColors(s, colours, 0, 2);
  for (int y = 0; y < 4; y++) {
    for (int x = 0; x < 8; x++) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = x < 4 ? 0 : 1;
  }
  int result = SDL_SaveBMP(s, "data/paletted.bmp");
  SDL_FreeSurface(s);
  return result == 0;
}

TEST_F(BitmapTest, PalettedBackgroundNearestToMagentaIsTransparentAtBothDepths) {
  ASSERT_TRUE(writePalettedKeyImage());
  for (int bpp : {32, 16}) {
    SCOPED_TRACE(bpp);
    openScreen(bpp);
    fillScreen({0, 200, 0});
    SDL_Surface* image = loadBitmap("data/paletted.bmp");
    ASSERT_NE(nullptr, image);
    blitSurface(image, 0, 0, 8, 4, 100, 100, g_screen);
    // (90, 90) lies outside the blit, so it holds the plain background colour to compare with.
    EXPECT_EQ(screenPixel(90, 90), screenPixel(101, 101));  // the background shows through
    Rgb drawn = screenPixel(105, 101);
    // A tolerance of 8 covers the 16-bit case, where 5-bit channels move in steps of 8.
    EXPECT_NEAR(40, drawn.r, 8);
    EXPECT_NEAR(120, drawn.g, 8);
    EXPECT_NEAR(200, drawn.b, 8);
    SDL_FreeSurface(image);
  }
}

// The loader converts pixels itself; they must be the values SDL's own conversion gives.
TEST_F(BitmapTest, ConvertedPixelsAreThoseOfSdlsConversionAtBothDepths) {
  // Each channel spans 0 to 252 across the 64x64 image, giving many distinct values to convert.
  auto paint = [](int x, int y) { return Rgb{x * 4, y * 4, (x + y) * 2}; };
  ASSERT_TRUE(writeTestBmp("data/spread.bmp", 64, 64, paint));
  for (int bpp : {32, 16}) {
    SCOPED_TRACE(bpp);
    openScreen(bpp);
    SDL_Surface* loaded = loadBitmap("data/spread.bmp");
    SDL_Surface* decoded = SDL_LoadBMP("data/spread.bmp");
    ASSERT_NE(nullptr, loaded);
    ASSERT_NE(nullptr, decoded);
    SDL_Surface* bySdl = SDL_ConvertSurface(decoded, g_screen->format, SDL_SWSURFACE);
    ASSERT_NE(nullptr, bySdl);
    int differing = 0;
    for (int y = 0; y < 64; y++) {
      const Uint8* a = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
      const Uint8* b = static_cast<const Uint8*>(bySdl->pixels) + y * bySdl->pitch;
      // Only the 64 pixels of each row are compared; any padding up to the pitch is ignored.
      if (memcmp(a, b, 64 * g_screen->format->BytesPerPixel) != 0) differing++;
    }
    EXPECT_EQ(0, differing) << "rows differ";
    // The key must be magenta as mapped into the screen's format, with the colour-key flag set.
    EXPECT_EQ(SDL_MapRGB(g_screen->format, 255, 0, 255), loaded->format->colorkey);
    EXPECT_TRUE(loaded->flags & SDL_SRCCOLORKEY);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(loaded);
  }
}

TEST_F(BitmapTest, BlitLeftOfTheScreenIsClipped) {
  ASSERT_TRUE(writeTestBmp("data/bar.bmp", 40, 4, [](int x, int) { return Rgb{x * 5, 50, 50}; }));
  SDL_Surface* image = loadBitmap("data/bar.bmp");
  ASSERT_NE(nullptr, image);
  blitSurface(image, 0, 0, 40, 4, -20, 10, g_screen);
  // Red is 5 times the source column. Placing the bar at x = -20 clips columns 0 to 19, so screen
  // x 0 shows column 20 (red 100) and x 19 shows column 39 (red 195).
  EXPECT_EQ((Rgb{100, 50, 50}), screenPixel(0, 10));   // source column 20
  EXPECT_EQ((Rgb{195, 50, 50}), screenPixel(19, 10));  // source column 39
  // Screen x 20 lies past the bar's end and keeps the black fill.
  EXPECT_EQ(BLACK, screenPixel(20, 10));
  blitSurface(nullptr, 0, 0, 40, 4, 0, 0, g_screen);  // no source: nothing happens
  SDL_FreeSurface(image);
}

// Sheets are looked up by their exact name string, so a second request returns the same slot.
TEST_F(BitmapTest, SheetTableLoadsEachNameOnce) {
  ASSERT_TRUE(writeKeyImage());
  int first = findOrLoadSheet("data/key.bmp");
  EXPECT_EQ(first, findOrLoadSheet("data/key.bmp"));
  int upper = findOrLoadSheet("data/KEY.bmp");  // a new name, even if the file is the same
  EXPECT_NE(first, upper);
  EXPECT_EQ(8, g_bitmaps[first].width);
  EXPECT_EQ(4, g_bitmaps[first].height);

  // A missing file still takes a slot, with a null surface and zero width. Later requests for the
  // same name return that slot without growing g_bitmapCount.
  int missing = findOrLoadSheet("data/missing.bmp");
  EXPECT_EQ(nullptr, g_bitmaps[missing].surface);
  EXPECT_EQ(0, g_bitmaps[missing].width);
  int count = g_bitmapCount;
  EXPECT_EQ(missing, findOrLoadSheet("data/missing.bmp"));  // not retried
  EXPECT_EQ(count, g_bitmapCount);
}

TEST_F(BitmapTest, FullTableAnswersZero) {
  char name[32];
  // Names that do not exist are used to fill every remaining slot, since failed loads keep their
  // slots.
  for (int i = g_bitmapCount; i < MAX_BITMAPS; i++) {
    snprintf(name, sizeof name, "data/none%d.bmp", i);
    findOrLoadSheet(name);
  }
  EXPECT_EQ(MAX_BITMAPS, g_bitmapCount);
  // Once the table is full, a new name gets index 0, and the count stays at MAX_BITMAPS.
  EXPECT_EQ(0, findOrLoadSheet("data/one-more.bmp"));
  EXPECT_EQ(MAX_BITMAPS, g_bitmapCount);
}
