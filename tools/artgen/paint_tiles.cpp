// Walls and floors of the three graphic sets, the plain decoration blocks
// and the soft diggable ground.
#include <cmath>

#include "tools/artgen/painters.h"

namespace {

struct WallStyle {
  Color stone, mortar, trim, trimDark;
};

// 0 moorstone (blue-grey blocks, grass and heather), 1 heather brick (red
// brick, purple heather), 2 cavern rock (dark teal, glowing frost veins).
const WallStyle STYLES[3] = {
    {{122, 130, 150}, {54, 58, 76}, {104, 160, 74}, {50, 92, 40}},
    {{170, 92, 66}, {84, 48, 42}, {164, 100, 186}, {88, 46, 104}},
    {{58, 104, 118}, {20, 36, 48}, {130, 236, 226}, {40, 130, 140}},
};

// The stone texture of a style at a pixel of the 40x40 cell (it tiles).
Color stonePixel(int style, int x, int y, int seed) {
  // A pure function of style, position and seed. Every pattern below has a period dividing 40, so
  // the cell tiles. Grain is centred noise spread over 0.16.
  const WallStyle& s = STYLES[style];
  double grain = noise(x, y, seed + style * 17) * 0.16 - 0.08;
  // Two 20-px rows, the lower one shifted 12 px. Within each 40-px period there is a 24-px block,
  // then a 16-px block. E.g. x = 30 on row 1 maps to 42 % 40 = 2, which is two pixels into the
  // wide block.
  if (style == 0) {  // big blocks, two rows, offset
    int row = y / 20, by = y % 20;
    int offset = row == 0 ? 0 : 12;
    int bx = (x + offset) % 40 % 24, blockW = ((x + offset) % 40) < 24 ? 24 : 16;
    // Positions 24 to 39 of the period are measured from the start of the 16-px block.
    if ((x + offset) % 40 >= 24) bx = (x + offset) % 40 - 24;
    // The last two rows and columns of a block are mortar. The first two are highlighted and the
    // two before the mortar are shadowed.
    if (by >= 18 || bx >= blockW - 2) return shade(s.mortar, 1 + grain);
    double f = 1.0 + grain;
    if (by < 2 || bx < 2) f += 0.22;
    if (by >= 16 || bx >= blockW - 4) f -= 0.22;
    return shade(s.stone, f);
  }
  // Odd rows shift 10 px. Each brick gets its own tone from noise keyed on its row and brick
  // index.
  if (style == 1) {  // running-bond bricks 20x10
    int row = y / 10, by = y % 10;
    int bx = (x + (row % 2) * 10) % 20;
    if (by == 9 || bx == 19) return shade(s.mortar, 1 + grain);
    double f = 1.0 + grain + (noise(row, (x + (row % 2) * 10) / 20, 5) - 0.5) * 0.18;
    if (by == 0 || bx == 0) f += 0.2;
    if (by == 8 || bx == 18) f -= 0.18;
    return shade(s.stone, f);
  }
  // Cavern rock: facets around five seed points, glowing seams between them.
  static const Point seeds[5] = {{8, 9}, {30, 6}, {20, 24}, {5, 34}, {33, 32}};
  double best = 1e9, second = 1e9;
  int nearest = 0;
  for (int i = 0; i < 5; i++) {
    for (int wx = -1; wx <= 1; wx++) {
      for (int wy = -1; wy <= 1; wy++) {
        double d = std::hypot(x + 0.5 - seeds[i].x - wx * 40, y + 0.5 - seeds[i].y - wy * 40);
        // Tracks both the nearest and the second-nearest distance. Their difference is small only
        // near a facet boundary.
        if (d < best) {
          second = best;
          best = d;
          nearest = i;
        } else if (d < second) {
          second = d;
        }
      }
    }
  }
  // Within 1.4 px of a boundary the pixel is seam: glowing (mortar mixed 55% toward trim) when the
  // nearest seed index is odd, plain mortar when even.
  if (second - best < 1.4) return (nearest % 2) ? mix(s.mortar, s.trim, 0.55) : s.mortar;
  // Facet tone rises by 0.07 per seed index, e.g. 0.85 for seed 0 and 1.13 for seed 4, and darkens
  // 0.012 per pixel away from the seed.
  double f = 0.85 + nearest * 0.07 + grain - best * 0.012;
  return shade(s.stone, f);
}

void stoneFill(Canvas& c, int style, int seed, double factor = 1.0) {
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++) c.set(x, y, shade(stonePixel(style, x, y, seed), factor));
}

void trimTop(Canvas& c, int style) {
  const WallStyle& s = STYLES[style];
  for (int x = 0; x < 40; x++) {
    // Ragged depth from noise keyed by x and style. The gradient runs toward trimDark over 8 rows,
    // and the top row is lit to 1.3.
    int depth = 4 + static_cast<int>(noise(x, 1, style) * 4);
    for (int y = 0; y < depth; y++) c.set(x, y, mix(s.trim, s.trimDark, y / 8.0));
    c.set(x, 0, shade(s.trim, 1.3));
  }
  // Six dots at x = 3, 10, ..., 38: pale pink for heather brick, white for cavern, purple for
  // moorstone.
  for (int i = 0; i < 6; i++) {  // flowers or frost glints
    int fx = 3 + i * 7, fy = 1 + static_cast<int>(noise(i, 3, style) * 3);
    c.set(fx, fy, style == 1 ? rgb(240, 200, 250) : style == 2 ? rgb(255, 255, 255) : rgb(200, 120, 210));
  }
}

void trimSide(Canvas& c, int style, bool left) {
  const WallStyle& s = STYLES[style];
  for (int y = 0; y < 40; y++) {
    int depth = 3 + static_cast<int>(noise(y, 7, style) * 3);
    for (int i = 0; i < depth; i++) {
      // The right side mirrors the left, with column i counted inward from x = 39.
      int x = left ? i : 39 - i;
      c.set(x, y, mix(s.trim, s.trimDark, i / 6.0));
    }
  }
}

void trimBottom(Canvas& c, int style) {
  const WallStyle& s = STYLES[style];
  for (int x = 0; x < 40; x++) {
    int depth = 2 + static_cast<int>(noise(x, 9, style) * 3);
    // Columns 3, 10, 17, 24, 31 and 38 hang 5 px lower. The gradient starts dark at the bottom row
    // and lightens upward.
    if (x % 7 == 3) depth += 5;  // hanging strands or icicles
    for (int i = 0; i < depth; i++) c.set(x, 39 - i, mix(s.trimDark, s.trim, i / 9.0));
  }
}

void rune(Canvas& c, int style) {
  const WallStyle& s = STYLES[style];
  // The lighter disc of radius 9 inside the dark one of radius 11 leaves a 2-px rim. Three strokes
  // cross at the centre.
  fillEllipse(c, 20, 20, 11, 11, shade(s.stone, 0.55));
  fillEllipse(c, 20, 20, 9, 9, shade(s.stone, 0.8));
  Color glow = style == 1 ? rgb(250, 210, 120) : shade(s.trim, 1.1);
  drawLine(c, 20, 13, 20, 27, 2, glow);
  drawLine(c, 14, 17, 26, 23, 2, glow);
  drawLine(c, 26, 17, 14, 23, 2, glow);
}

void pillar(Canvas& c, int style) {
  const WallStyle& s = STYLES[style];
  // The background is stone at 0.45, so the shaft reads as standing in front of it.
  stoneFill(c, style, 3, 0.45);
  for (int y = 0; y < 40; y++) {
    for (int x = 9; x < 31; x++) {
      double t = (x - 9) / 21.0;
      // A rounded shaft from x = 9 to 30: 0.7 at the edges, 1.25 at the middle, and extra shadow
      // past t = 0.6. E.g. t = 1 gives about 0.7 - 0.24 = 0.46.
      double f = 0.7 + 0.55 * std::sin(t * 3.14159) - (t > 0.6 ? (t - 0.6) * 0.6 : 0);
      c.set(x, y, shade(mix(s.stone, rgb(200, 200, 200), 0.2), f + noise(x, y, 4) * 0.06));
    }
  }
  bevelRect(c, 6, 0, 34, 5, shade(s.stone, 1.1));
  bevelRect(c, 6, 35, 34, 40, shade(s.stone, 0.95));
}

void floorSlab(Canvas& c, int style, int end) {
  const WallStyle& s = STYLES[style];
  Color top = mix(s.stone, rgb(230, 220, 200), 0.35);
  for (int y = 0; y < 40; y++) {
    for (int x = 0; x < 40; x++) {
      double f = 1.0 + noise(x, y, 11 + style) * 0.1;
      // The top 8 rows are a lit surface that fades downward. Below it, mortar lines fall at y =
      // 8, 19 and 30.
      Color col = y < 8 ? shade(top, 1.15 - y * 0.03) : shade(s.stone, f - 0.2 - (y - 8) * 0.01);
      if (y == 8 || (y > 8 && (y - 8) % 11 == 0)) col = shade(s.mortar, 1.0);
      // Vertical joints every 20 px, shifted 10 px on alternate courses. E.g. for y = 20 the
      // course is 1, so joints sit where x % 20 == 10.
      if (y > 8 && x % 20 == (((y - 8) / 11) % 2) * 10) col = shade(s.mortar, 1.1);
      c.set(x, y, col);
    }
  }
  fillRect(c, 0, 0, 40, 1, shade(top, 1.4));
  // Rounded outer corner at the end of a run.
  for (int y = 0; y < 40; y++) {
    for (int x = 0; x < 40; x++) {
      // end < 0 rounds the left side and end > 0 the right, with ex mirroring x. end == 0 changes
      // nothing.
      int ex = end < 0 ? x : 39 - x;
      if (end == 0) continue;
      double r = 8;
      // Radius-8 corners at both top and bottom. E.g. (0,0) lies 10.6 from the corner centre, so
      // it becomes KEY.
      if (ex < r && (y < r || y > 39 - r)) {
        double cy = y < r ? r : 39 - r;
        if (std::hypot(ex + 0.5 - r, y + 0.5 - cy) > r) c.set(x, y, KEY);
      }
    }
  }
}

void beam(Canvas& c, int style) {
  stoneFill(c, style, 6, 0.5);
  // A 16-px beam from x = 12 to 27, grey in the cavern set and brown otherwise. Two bolts at y = 6
  // and 33 each get a one-pixel highlight up-left.
  Color wood = style == 2 ? rgb(120, 130, 140) : rgb(140, 96, 54);
  for (int y = 0; y < 40; y++) {
    for (int x = 12; x < 28; x++) {
      double f = 0.8 + 0.4 * std::sin((x - 12) / 15.0 * 3.14159) + (noise(x / 2, y, 8) - 0.5) * 0.1;
      c.set(x, y, shade(wood, f));
    }
  }
  for (int y : {6, 33}) {
    fillEllipse(c, 20, y, 2.5, 2.5, rgb(60, 60, 70));
    c.set(19, y - 1, rgb(190, 190, 200));
  }
}

}  // namespace

void paintWall(Canvas& c, const PaintArgs& a) {
  // Roles 4, 6 and 17 to 20 return early with no trim. The other roles share the stone fill and
  // then add cracks, a rune, and edge trim as the table below decides.
  int style = a.num(0) % 3, role = a.num(1);
  switch (role) {
    case 4: pillar(c, style); return;
    case 6: stoneFill(c, style, role, 0.55); return;
    case 17: floorSlab(c, style, 0); return;
    case 18: floorSlab(c, style, -1); return;
    case 19: floorSlab(c, style, 1); return;
    case 20: beam(c, style); return;
    default: break;
  }
  stoneFill(c, style, role == 16 ? 21 : 0, role == 12 ? 0.9 : 1.0);
  if (role == 16) {  // smaller stones: the pattern at half size
    // Sampling at (2x) % 40 repeats the 40-px pattern twice across the cell, so stones look half
    // size. Every pixel of the small canvas is set before pasting.
    Canvas small(40, 40);
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) small.set(x, y, stonePixel(style, (x * 2) % 40, (y * 2) % 40, 2));
    c.paste(small, 0, 0);
  }
  if (role == 12) {  // weathered: cracks
    Color crack = shade(STYLES[style].mortar, 0.7);
    drawLine(c, 6, 4, 14, 16, 1.5, crack);
    drawLine(c, 14, 16, 11, 27, 1.5, crack);
    drawLine(c, 14, 16, 28, 22, 1.5, crack);
    drawLine(c, 28, 22, 35, 36, 1.5, crack);
  }
  if (role == 7) rune(c, style);
  // Role table: 1 top, 2 left, 3 right, 5 bottom, 8 top+left, 9 top+right, 10 left+bottom, 11
  // right+bottom, 13 top+bottom, 14 left+right, 15 all four.
  bool top = role == 1 || role == 8 || role == 9 || role == 13 || role == 15;
  bool left = role == 2 || role == 8 || role == 10 || role == 14 || role == 15;
  bool right = role == 3 || role == 9 || role == 11 || role == 14 || role == 15;
  bool bottom = role == 5 || role == 10 || role == 11 || role == 13 || role == 15;
  // Sides and bottom go first and the top last, so the top trim lies over the side trims at the
  // upper corners.
  if (left) trimSide(c, style, true);
  if (right) trimSide(c, style, false);
  if (bottom) trimBottom(c, style);
  if (top) trimTop(c, style);
}

void paintDeco(Canvas& c, const PaintArgs& a) {
  // No word means steel. Any word not matched below falls to the log-end branch.
  const std::string& kind = a.words.empty() ? "steel" : a.words[0];
  if (kind == "steel") {  // riveted plate: cannot be broken
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++)
        c.set(x, y, shade(rgb(150, 160, 176), 0.9 + 0.25 * (1 - (x + y) / 80.0) + noise(x, y, 31) * 0.05));
    bevelRect(c, 0, 0, 40, 40, rgb(150, 160, 176), 3);
    for (int y = 3; y < 37; y++)
      for (int x = 3; x < 37; x++)
        c.set(x, y, shade(rgb(140, 150, 166), 0.95 + ((x - y + 40) % 9 < 2 ? 0.12 : 0)));
    for (int ry : {7, 32})
      for (int rx : {7, 32}) shadedBall(c, rx, ry, 3, 3, rgb(190, 196, 210));
  } else if (kind == "grate") {  // dark iron lattice
    fillRect(c, 0, 0, 40, 40, rgb(26, 26, 34));
    // Starting at -40 lets lines that enter from outside the cell still cross its corners. The
    // darker second direction is drawn over the first.
    for (int i = -40; i < 80; i += 10) {
      drawLine(c, i, 0, i + 40, 40, 3, rgb(92, 88, 100));
      drawLine(c, i + 40, 0, i, 40, 3, rgb(72, 68, 80));
    }
    bevelRect(c, 0, 0, 40, 3, rgb(110, 106, 120), 1);
    bevelRect(c, 0, 37, 40, 40, rgb(80, 76, 90), 1);
  } else if (kind == "zigzag") {  // carved sandstone
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) {
        // zig is a triangle wave from 0 to 5 with period 10. Three of every 13 rows, shifted by
        // zig, become grooves.
        int zig = std::abs((x % 10) - 5);
        bool groove = ((y + zig) % 13) < 3;
        c.set(x, y, shade(rgb(120, 150, 146), (groove ? 0.65 : 1.0) + noise(x, y, 41) * 0.1));
      }
    bevelRect(c, 0, 0, 40, 2, rgb(160, 190, 186), 1);
  } else if (kind == "planks") {  // wooden boards
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) {
        int board = x / 10;
        double f = 0.85 + noise(board, y / 3, 51) * 0.15 + std::sin((y + board * 7) * 0.7) * 0.04;
        // Each 10-px board has a dark last column and a lit first column. Nails sit at x = 5, 15,
        // 25 and 35 on rows 4 and 35.
        if (x % 10 == 9) f = 0.45;
        if (x % 10 == 0) f += 0.15;
        c.set(x, y, shade(rgb(150, 104, 60), f));
      }
    for (int bx = 5; bx < 40; bx += 10) {
      c.set(bx, 4, rgb(50, 40, 30));
      c.set(bx, 35, rgb(50, 40, 30));
    }
  } else if (kind == "marble") {  // white marble with veins
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) {
        double v = std::sin((x + y) * 0.25 + std::sin(y * 0.3) * 2 + noise(x / 4, y / 4, 61) * 2);
        c.set(x, y, shade(rgb(226, 224, 232), 0.95 - (v > 0.85 ? 0.35 : 0) + noise(x, y, 62) * 0.05));
      }
    bevelRect(c, 0, 0, 40, 40, rgb(226, 224, 232), 1);
    // The bevel overwrites the whole face. Repainting the interior with the same formula restores
    // the veins and leaves only a 1-px bevelled border.
    for (int y = 1; y < 39; y++)
      for (int x = 1; x < 39; x++) {
        double v = std::sin((x + y) * 0.25 + std::sin(y * 0.3) * 2 + noise(x / 4, y / 4, 61) * 2);
        c.set(x, y, shade(rgb(226, 224, 232), 0.95 - (v > 0.85 ? 0.35 : 0) + noise(x, y, 62) * 0.05));
      }
  } else {  // log ends: a horizontal log running off to the right or the left
    bool leftEnd = kind == "logleft";
    for (int y = 4; y < 36; y++)
      for (int x = 0; x < 40; x++) {
        // The body covers rows 4 to 35, shaded like a cylinder: brightest at mid-height.
        double t = (y - 4) / 31.0;
        double f = 0.55 + 0.6 * std::sin(t * 3.14159) + (noise(x / 5, y, 71) - 0.5) * 0.12;
        c.set(x, y, shade(rgb(132, 88, 50), f));
      }
    double ex = leftEnd ? 8 : 32;
    // Past the end-cap centre ex, pixels outside an ellipse (x stretched 2.2 times, half-height
    // 16) become KEY. E.g. for the left end at y = 20, x = 0 gives 17.6 and is keyed, while x = 2
    // gives 13.2 and is kept.
    for (int x = 0; x < 40; x++)
      for (int y = 0; y < 40; y++)
        if ((leftEnd ? x < ex : x > ex) && std::hypot((x - ex) * 2.2, y - 20) > 16) c.set(x, y, KEY);
    fillEllipse(c, ex, 20, 6, 15.5, rgb(206, 164, 104));
    // Growth rings at r = 3, 7 and 11, each plotted as 60 points on an ellipse squashed to 0.38 of
    // its height.
    for (int r = 3; r < 15; r += 4) {
      for (int k = 0; k < 60; k++) {
        double ang = k / 60.0 * 6.2832;
        c.set(static_cast<int>(ex + std::cos(ang) * r * 0.38), static_cast<int>(20 + std::sin(ang) * r),
              rgb(160, 114, 66));
      }
    }
  }
}

// Diggable earth, in every set: a heap of loose lit clods with dark gaps
// between them, so that it never reads as a block or a wall. The kinds
// differ in colour and in what lies on the clods.
void paintSoft(Canvas& c, const PaintArgs& a) {
  static const struct {
    const char* name;
    Color clod, gap, speck;
    double size;  // clod radius
  } kinds[] = {
      {"peat", {186, 128, 80}, {12, 8, 4}, {218, 172, 118}, 6.5},
      {"sand", {226, 186, 116}, {52, 34, 16}, {252, 232, 180}, 6.0},
      {"heather", {208, 154, 106}, {12, 8, 6}, {240, 160, 250}, 6.5},
      {"moss", {110, 176, 78}, {10, 26, 8}, {186, 230, 116}, 6.5},
      {"spoil", {172, 154, 136}, {14, 12, 10}, {244, 240, 230}, 6.5},
      {"gravel", {172, 168, 162}, {20, 18, 18}, {220, 216, 208}, 5.0},
  };
  int k = 0;
  // A missing or unknown name leaves k at 0 (peat).
  for (int i = 0; i < 6; i++)
    if (!a.words.empty() && a.words[0] == kinds[i].name) k = i;
  const auto& kind = kinds[k];
  // Clod centres on staggered rows; every centre wanders and every clod has
  // a size of its own, so that a field of earth looks heaped, not paved.
  struct Clod {
    Point centre;
    double radius;
  };
  std::vector<Clod> clods;
  // Rows are 0.86·step apart and odd rows shift half a step. E.g. peat (size 6.5) has a step of
  // 12.025 and rows about 10.3 apart starting at y = 5.85. Both loops run past 40 + size, so clods
  // cover the cell edges.
  double step = kind.size * 1.85;
  int row = 0;
  for (double y = kind.size * 0.9; y < 40 + kind.size; y += step * 0.86, row++) {
    for (double x = (row % 2) * step / 2; x < 40 + kind.size; x += step) {
      int ix = static_cast<int>(x);
      // Each kind has its own noise seeds (83 + k and up), so every kind gets its own clod layout,
      // jitter and sizes.
      clods.push_back({{x + (noise(ix, row, 83 + k) - 0.5) * 5, y + (noise(row, ix, 84 + k) - 0.5) * 5},
                       kind.size * (0.75 + noise(ix, row, 88 + k) * 0.5)});
    }
  }
  for (int y = 0; y < 40; y++) {
    for (int x = 0; x < 40; x++) {
      double best = 1e9;
      // The list is never empty: the first row and first column start below their limits, so
      // clods[0] exists.
      const Clod* nearest = &clods[0];
      for (const Clod& clod : clods) {
        // Distance is divided by each clod's own radius, so bigger clods claim more pixels.
        double d = std::hypot(x + 0.5 - clod.centre.x, y + 0.5 - clod.centre.y) / clod.radius;
        if (d < best) best = d, nearest = &clod;
      }
      // The gap threshold is 0.84 plus noise, which makes clod edges ragged.
      if (best > 0.84 + noise(x, y, 85 + k) * 0.2) {
        c.set(x, y, shade(kind.gap, 0.9 + noise(x, y, 86) * 0.2));
        continue;
      }
      double r = nearest->radius;
      double nx = (x + 0.5 - nearest->centre.x) / r, ny = (y + 0.5 - nearest->centre.y) / r;
      // Light comes from the upper left plus a dome term. At a clod's centre light = 0.5, giving f
      // = 0.925. At nx = ny = -0.7 light is about 0.91, giving f of about 1.36.
      double light = -0.55 * nx - 0.65 * ny + 0.5 * std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
      double f = 0.4 + 1.05 * light + (noise(x, y, 87 + k) - 0.5) * 0.16;
      Color col = shade(kind.clod, f);
      // Specks appear only on the lit side and on 2x2 noise blocks.
      if (noise(x / 2, y / 2, 90 + k) > 0.86 && light > 0) col = kind.speck;
      c.set(x, y, col);
    }
  }
  if (k == 2) {  // heather sprigs on the top clods
    // Sprigs rise from y = 7 at x = 3, 9, ..., 33. Each gets two speck-coloured pixels at its tip.
    for (int x = 3; x < 38; x += 6) {
      int h = 3 + static_cast<int>(noise(x, 2, 95) * 3);
      drawLine(c, x, 7, x + 1, 7 - h, 1.2, rgb(70, 110, 52));
      c.set(x + 1, 6 - h, kind.speck);
      c.set(x, 7 - h, kind.speck);
    }
  }
}
