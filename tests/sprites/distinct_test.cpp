// Things with different names must look different at a glance without
// their colours: in greyscale, and as a player with red-green colour
// blindness sees them. Every pair of pictures a level can show (the
// legend's, per graphic set: walls, earth, each object, each crystal) is
// measured, with the figures left out (they walk and are never on a cell
// for long).
//
// The measure. A picture is taken on the black floor, its own cell only
// (the bottom 40 rows). It is seen at a glance as 8 x 8 blocks of 5 x 5
// pixels; each block keeps its mean colour and how much its pixels spread
// around that mean (its texture). Two pictures differ, block by block, by
// the distance of the means plus the difference of the spreads, averaged
// over the blocks that either picture covers. Colours are CIE L*a*b*:
//   greyscale      only the lightness L* (0 black .. 100 white);
//   deuteranopia   L*a*b* of the colour as a deuteranope sees it (Machado,
//                  Oliveira and Fernandes 2009, severity 1, on linear RGB).
// A pair is told apart when both views differ by at least DISTINCT (24).
// The limit sits just above the pairs players confused in the art before
// the clods, the glass and the new crystals: the grey gravel and the steel
// plate (20 in greyscale), the salt mine's white ground and the marble
// (22), the heather and moss ground and the heather brick (13 and 20), the
// onyx and the bomb (23), the ruby and the sapphire (7).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "objects/object_names.h"
#include "sprites/cells.h"
#include "tests/sprites/art_fixture.h"
#include "tests/support/game_runner.h"

namespace {

constexpr double DISTINCT = 24.0;
constexpr int SIDE = 40;  // a picture: one cell
constexpr int BLOCK = 5;  // seen at a glance
constexpr int BLOCKS = SIDE / BLOCK;

using Picture = std::array<Rgb, SIDE * SIDE>;

enum View { GREYSCALE, DEUTERANOPIA };

struct Lab {
  double l, a, b;
};

double linear(int channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labCurve(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

// CIE L*a*b* (D65) of a colour in linear RGB.
Lab labOf(double r, double g, double b) {
  double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
  double fx = labCurve(x / 0.9505), fy = labCurve(y), fz = labCurve(z / 1.089);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The colour as the view shows it; greyscale keeps the lightness alone.
Lab seen(Rgb c, View view) {
  double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  if (view == GREYSCALE) return {labOf(r, g, b).l, 0, 0};
  static const double DEUTAN[3][3] = {
      {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
  double out[3];
  for (int i = 0; i < 3; i++)
    out[i] = std::min(1.0, std::max(0.0, DEUTAN[i][0] * r + DEUTAN[i][1] * g + DEUTAN[i][2] * b));
  return labOf(out[0], out[1], out[2]);
}

struct Block {
  Lab mean;
  double spread;  // root mean square distance of the pixels from the mean
  bool ink;       // some pixel is not the floor
};
using Glance = std::array<Block, BLOCKS * BLOCKS>;

double distance(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

Glance glanceAt(const Picture& picture, View view) {
  Glance glance;
  for (int by = 0; by < BLOCKS; by++) {
    for (int bx = 0; bx < BLOCKS; bx++) {
      std::vector<Lab> pixels;
      bool ink = false;
      for (int y = by * BLOCK; y < (by + 1) * BLOCK; y++)
        for (int x = bx * BLOCK; x < (bx + 1) * BLOCK; x++) {
          Rgb c = picture[y * SIDE + x];
          ink = ink || !(c == BLACK);
          pixels.push_back(seen(c, view));
        }
      Lab mean = {0, 0, 0};
      for (const Lab& p : pixels) mean = {mean.l + p.l, mean.a + p.a, mean.b + p.b};
      double n = static_cast<double>(pixels.size());
      mean = {mean.l / n, mean.a / n, mean.b / n};
      double square = 0;
      for (const Lab& p : pixels) square += distance(p, mean) * distance(p, mean);
      glance[by * BLOCKS + bx] = {mean, std::sqrt(square / n), ink};
    }
  }
  return glance;
}

// How far apart two pictures look, from their glances in one view (see the top of the file).
double difference(const Glance& a, const Glance& b) {
  double sum = 0;
  int blocks = 0;
  for (size_t i = 0; i < a.size(); i++) {
    if (!a[i].ink && !b[i].ink) continue;
    sum += distance(a[i].mean, b[i].mean) + std::fabs(a[i].spread - b[i].spread);
    blocks++;
  }
  return blocks ? sum / blocks : 0;
}

double difference(const Picture& first, const Picture& second, View view) {
  return difference(glanceAt(first, view), glanceAt(second, view));
}

// A cell's resting picture on the black floor, its bottom 40 rows.
Picture pictureOf(int cell) {
  fillScreen(BLACK);
  g_cells[cell].drawCellImage(0, SIDE - g_cells[cell].h);
  Picture picture;
  for (int y = 0; y < SIDE; y++)
    for (int x = 0; x < SIDE; x++) picture[y * SIDE + x] = screenPixel(x, y);
  return picture;
}

template <typename Paint>
Picture painted(Paint paint) {
  Picture picture;
  for (int y = 0; y < SIDE; y++)
    for (int x = 0; x < SIDE; x++) picture[y * SIDE + x] = paint(x, y);
  return picture;
}

}  // namespace

// The measure itself: what it must see and what it must not.
TEST(DistinctMeasure, SeesLightnessAndTextureButNotHue) {
  Rgb red = {200, 40, 40}, green = {0, 130, 0};  // close in lightness
  Picture redTile = painted([&](int, int) { return red; });
  Picture greenTile = painted([&](int, int) { return green; });
  EXPECT_LT(difference(redTile, greenTile, GREYSCALE), 6.0);
  EXPECT_LT(difference(redTile, greenTile, DEUTERANOPIA), 12.0);

  Rgb grey = {120, 120, 120};
  Picture flat = painted([&](int, int) { return grey; });
  Picture clods = painted([](int x, int y) {
    return (x / 5 + y / 5) % 2 ? Rgb{200, 200, 200} : Rgb{30, 30, 30};
  });
  Picture speckled = painted([](int x, int y) { return (x + y) % 2 ? Rgb{220, 220, 220} : Rgb{20, 20, 20}; });
  EXPECT_GT(difference(flat, clods, GREYSCALE), DISTINCT);     // coarse light and dark
  EXPECT_GT(difference(flat, speckled, GREYSCALE), DISTINCT);  // fine texture
  EXPECT_EQ(0.0, difference(flat, flat, DEUTERANOPIA));

  // A small thing on the floor is not made alike to another by the floor around both.
  Picture dot = painted([&](int x, int y) { return x < 10 && y < 10 ? grey : BLACK; });
  Picture brightDot = painted([](int x, int y) { return x < 10 && y < 10 ? Rgb{250, 250, 250} : BLACK; });
  EXPECT_GT(difference(dot, brightDot, GREYSCALE), DISTINCT);
}

class DistinctPictures : public ArtFixture {
 protected:
  void SetUp() override {
    ArtFixture::SetUp();
    ASSERT_EQ(0, chdir((std::string(BRINDLEMOOR_BINARY_DIR) + "/pack").c_str()));
    testing::internal::CaptureStdout();
    int result = loadCells("data/cells.txt");
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(0, result);
  }
};

TEST_F(DistinctPictures, EveryPairWithTwoNamesIsToldApartInEverySet) {
  for (int set = 0; set < GRAPHIC_SETS; set++) {
    std::vector<LegendPicture> things;
    for (const LegendPicture& p : legendPictures(set))
      if (strcmp(p.name, "monster") != 0 && strcmp(p.name, "you") != 0) things.push_back(p);
    std::vector<Glance> glances[2];
    for (const LegendPicture& p : things) {
      Picture picture = pictureOf(p.cell);
      for (View view : {GREYSCALE, DEUTERANOPIA}) glances[view].push_back(glanceAt(picture, view));
    }
    for (size_t i = 0; i < things.size(); i++) {
      for (size_t k = i + 1; k < things.size(); k++) {
        if (strcmp(things[i].name, things[k].name) == 0 && strcmp(things[i].kind, things[k].kind) == 0)
          continue;
        for (View view : {GREYSCALE, DEUTERANOPIA}) {
          double d = difference(glances[view][i], glances[view][k]);
          EXPECT_GE(d, DISTINCT) << "set " << graphicSetName(set) << ": cell " << things[i].cell << " ("
                                 << things[i].name << " " << things[i].kind << ") and cell " << things[k].cell
                                 << " (" << things[k].name << " " << things[k].kind << ") differ by " << d
                                 << (view == GREYSCALE ? " in greyscale" : " to a deuteranope");
        }
      }
    }
  }
}
