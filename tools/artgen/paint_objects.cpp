// The movable and special objects: crystals, rock, ball, blocks, shell,
// urn, teleporter, breaker, bomb, switch, spring and the short effects.
#include <cmath>

#include "tools/artgen/painters.h"

namespace {

constexpr double PI = 3.14159265358979;

const Color GEM_COLOURS[10] = {
    {248, 64, 76}, {255, 164, 44},  {250, 222, 44},  {70, 220, 110},  {126, 238, 248},
    {26, 40, 150}, {222, 172, 255}, {238, 104, 172}, {232, 238, 255}, {74, 72, 88},
};

std::vector<Point> regular(double cx, double cy, double r, int n, double turn, double squash = 1) {
  std::vector<Point> pts;
  for (int i = 0; i < n; i++) {
    double ang = turn + i * 2 * PI / n;
    pts.push_back({cx + std::cos(ang) * r, cy + std::sin(ang) * r * squash});
  }
  return pts;
}

// The outline of each crystal kind. Every kind has a silhouette of its own
// (pear, wide, triangle, tall, rhombus, round, star, heart, shield, ring)
// and sizes differ too, so the kinds are told apart without their colours.
std::vector<Point> gemShape(int kind, double cx, double cy, double s) {
  switch (kind) {
    case 0: {  // pear-shaped ruby: round below, pointed above
      std::vector<Point> pts;
      for (int i = 0; i < 40; i++) {
        double t = -PI / 2 + i * 2 * PI / 40;
        double x = std::cos(t), y = std::sin(t);
        if (y < 0) x *= 1 + y * 0.85;  // narrows to the point
        pts.push_back({cx + x * s * 0.72, cy + s * 0.3 + y * s * (y < 0 ? 1.1 : 0.7)});
      }
      return pts;
    }
    case 1:  // wide, flat topaz
      return {{cx - s * .75, cy - s * .55}, {cx + s * .75, cy - s * .55}, {cx + s * 1.22, cy},
              {cx + s * .75, cy + s * .55}, {cx - s * .75, cy + s * .55}, {cx - s * 1.22, cy}};
    case 2: return {{cx, cy - s * 1.05}, {cx + s * 1.15, cy + s}, {cx - s * 1.15, cy + s}};  // triangle
    case 3:  // tall emerald cut
      return {{cx - s * .35, cy - s * 1.15}, {cx + s * .35, cy - s * 1.15}, {cx + s * .68, cy - s * .82},
              {cx + s * .68, cy + s * .82},  {cx + s * .35, cy + s * 1.15}, {cx - s * .35, cy + s * 1.15},
              {cx - s * .68, cy + s * .82},  {cx - s * .68, cy - s * .82}};
    case 4: return {{cx, cy - s * 1.2}, {cx + s, cy}, {cx, cy + s * 1.2}, {cx - s, cy}};  // rhombus
    case 5: return regular(cx, cy, s * 0.82, 20, 0);  // round star sapphire cabochon
    case 6: {                                         // five-pointed star
      std::vector<Point> pts;
      for (int i = 0; i < 10; i++) {
        double r = (i % 2) ? s * 0.5 : s * 1.2;
        double ang = -PI / 2 + i * PI / 5;
        pts.push_back({cx + std::cos(ang) * r, cy + 2 + std::sin(ang) * r});
      }
      return pts;
    }
    case 7: {  // heart
      std::vector<Point> pts;
      for (int i = 0; i < 48; i++) {
        double t = i * 2 * PI / 48;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({cx + x * s / 14, cy - y * s / 14 - 1});
      }
      return pts;
    }
    case 8:  // brilliant seen from the side: a wide crown over a pointed pavilion
      return {{cx - s * .6, cy - s * .85},
              {cx + s * .6, cy - s * .85},
              {cx + s * 1.15, cy - s * .3},
              {cx, cy + s * 1.1},
              {cx - s * 1.15, cy - s * .3}};
    default: return regular(cx, cy, s * 1.05, 24, 0);  // banded onyx ring (its hole: gemHole)
  }
}

// The six rays of the star sapphire.
bool starRay(double dx, double dy, double s) {
  for (int i = 0; i < 3; i++) {
    double ang = i * PI / 3;
    if (std::abs(dx * std::sin(ang) - dy * std::cos(ang)) < 1.1 && std::hypot(dx, dy) < s * 0.95) return true;
  }
  return false;
}

// The onyx is a ring: the floor shows through its middle.
bool gemHole(int kind, double cx, double cy, double s, double x, double y) {
  return kind == 9 && std::hypot(x - cx, y - cy) < s * 0.42;
}

// Scales a shape about its centre.
std::vector<Point> scaled(const std::vector<Point>& pts, double cx, double cy, double f) {
  std::vector<Point> out;
  for (const Point& p : pts) out.push_back({cx + (p.x - cx) * f, cy + (p.y - cy) * f});
  return out;
}

// Pastes a rectangle of src moved by (dx, dy).
void pastePart(Canvas& dst, const Canvas& src, int x0, int y0, int x1, int y1, int dx, int dy) {
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++)
      if (src.opaque(x, y)) dst.set(x + dx, y + dy, src.get(x, y));
}

void dust(Canvas& c, int stage, Color col, int seed) {
  for (int i = 0; i < 10 + stage * 2; i++) {
    int x = 4 + static_cast<int>(noise(i, stage, seed) * 32);
    int y = 38 - static_cast<int>(noise(i, stage + 9, seed) * (6 + stage * 3));
    c.set(x, y, shade(col, 0.8 + noise(i, 3, seed) * 0.4));
  }
}

// Breaks a whole picture into four pieces that drift apart, shrink and fall.
void shatter(Canvas& c, const Canvas& whole, int stage, Color dustColour, int seed) {
  if (stage == 0) {
    c.paste(whole, 0, 0);
    return;
  }
  double keep = 1.0 - stage * 0.11;
  int spread = stage * 3, fall = stage * stage / 2;
  static const int offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int piece = 0; piece < 4; piece++) {
    int px0 = (piece % 2) * 20, py0 = (piece / 2) * 20;
    double cx = px0 + 10, cy = py0 + 10;
    double toX = cx + offsets[piece][0] * spread, toY = cy + fall + (piece / 2 ? stage : -stage / 2);
    for (int y = 0; y < 40; y++) {
      for (int x = 0; x < 40; x++) {
        int sx = static_cast<int>(cx + (x - toX) / keep), sy = static_cast<int>(cy + (y - toY) / keep);
        if (sx < px0 || sx >= px0 + 20 || sy < py0 || sy >= py0 + 20 || !whole.opaque(sx, sy)) continue;
        c.set(x, y, shade(whole.get(sx, sy), 1.0 - stage * 0.03));
      }
    }
  }
  dust(c, stage, dustColour, seed);
}

}  // namespace

void paintGem(Canvas& c, int kind, double cx, double cy, double size) {
  Color base = GEM_COLOURS[kind % 10];
  std::vector<Point> shape = gemShape(kind, cx, cy, size);
  std::vector<Point> table = scaled(shape, cx, cy, 0.5);
  Canvas layer(c.w, c.h);
  for (int y = 0; y < c.h; y++) {
    for (int x = 0; x < c.w; x++) {
      double px = x + 0.5, py = y + 0.5;
      if (!point_in_polygon(shape, px, py) || gemHole(kind, cx, cy, size, px, py)) continue;
      double dx = px - cx, dy = py - cy;
      double light = (-dx - dy) / (size * 2.2);
      double f;
      if (kind == 9) {  // onyx: black with a pale band round the ring
        double r = std::hypot(dx, dy) / size;
        f = (r > 0.62 && r < 0.8) ? 4.2 : 0.9 + light * 0.6;
      } else if (kind == 5 && starRay(dx, dy, size)) {
        f = 3.2;  // a star sapphire: six pale rays across the dark stone
      } else if (point_in_polygon(table, px, py)) {
        f = 1.25 + light * 0.3;  // the flat table catches the light
      } else {
        int sector = static_cast<int>(std::floor((std::atan2(dy, dx) + PI) / (PI / 4)));
        f = (sector % 2 ? (kind == 8 ? 0.8 : 0.55) : 1.0) + light * 0.45;  // a diamond stays white all over
      }
      layer.set(x, y, shade(base, f));
    }
  }
  outline(layer, kind == 9 ? rgb(226, 176, 64) : shade(base, 0.32));
  c.paste(layer, 0, 0);
  glint(c, static_cast<int>(cx - size * 0.35), static_cast<int>(cy - size * 0.4), 2, rgb(255, 255, 255));
}

void paintCrystal(Canvas& c, const PaintArgs& a) {
  int kind = a.num(0), sparkle = a.num(1);
  paintGem(c, kind, 20, 20, 16);
  static const int spots[4][3] = {{0, 0, 0}, {27, 11, 2}, {28, 12, 4}, {12, 27, 3}};
  if (sparkle > 0 && sparkle < 4)
    glint(c, spots[sparkle][0], spots[sparkle][1], spots[sparkle][2], rgb(255, 255, 240));
}

// The rock: a lumpy boulder cut into flat faces, light, mid and dark, so
// that it reads as stone and not as a ball.
void paintRock(Canvas& c, const PaintArgs&) {
  std::vector<Point> pts;
  for (int i = 0; i < 11; i++) {
    double ang = i * 2 * PI / 11;
    double r = 16.5 + noise(i, 0, 101) * 2.5;
    pts.push_back({20 + std::cos(ang) * r, 21.5 + std::sin(ang) * r * 0.92});
  }
  // Each face is the part of the boulder nearest one of these points; its
  // brightness is fixed, as if each were flat.
  static const struct {
    double x, y, f;
  } faces[] = {{12, 12, 1.65}, {26, 10, 1.2}, {9, 25, 0.95}, {21, 22, 0.7}, {31, 24, 0.45}, {19, 33, 0.32}};
  Canvas layer(40, 40);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      if (!point_in_polygon(pts, x + 0.5, y + 0.5)) continue;
      double best = 1e9, second = 1e9, f = 1;
      for (const auto& face : faces) {
        double d = std::hypot(x + 0.5 - face.x, y + 0.5 - face.y);
        if (d < best)
          second = best, best = d, f = face.f;
        else if (d < second)
          second = d;
      }
      if (second - best < 1.0) f *= 0.7;  // the edge between two faces
      layer.set(x, y, shade(rgb(134, 124, 112), f + (noise(x / 2, y / 2, 102) - 0.5) * 0.12));
    }
  outline(layer, rgb(36, 30, 26));
  c.paste(layer, 0, 0);
}

void paintBall(Canvas& c, const PaintArgs& a) {
  double turn = a.num(0) * (PI / 2) / 8;  // a quarter turn over the eight frames
  Canvas layer(40, 40);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      double nx = (x + 0.5 - 20) / 16, ny = (y + 0.5 - 20.5) / 16;
      if (nx * nx + ny * ny > 1) continue;
      double nz = std::sqrt(1 - nx * nx - ny * ny);
      double f = 0.62 + 0.45 * std::max(0.0, -0.45 * nx - 0.55 * ny + 0.7 * nz);
      double u = nx * std::cos(turn) - ny * std::sin(turn), v = nx * std::sin(turn) + ny * std::cos(turn);
      bool band = std::abs(u) < 0.13 || std::abs(v) < 0.13;
      layer.set(x, y, shade(band ? rgb(40, 76, 200) : rgb(250, 248, 240), f));
    }
  glint(layer, 14, 14, 2, rgb(255, 255, 255));
  outline(layer, rgb(14, 26, 70));
  c.paste(layer, 0, 0);
}

// The glass block: a dark, see-through pane in a pale rim, with glare
// streaks and a star of cracks, narrower than its cell so it never reads as
// a wall tile.
void paintFragile(Canvas& c, const PaintArgs& a) {
  Canvas whole(40, 40);
  Color rim = rgb(206, 238, 246), glass = rgb(34, 70, 84);
  for (int y = 2; y < 38; y++)
    for (int x = 2; x < 38; x++) whole.set(x, y, shade(glass, 0.85 + (76 - x - y) / 76.0 * 0.5));
  for (int i = 0; i < 2; i++) {
    fillRect(whole, 2 + i, 2 + i, 38 - i, 3 + i, rim);
    fillRect(whole, 2 + i, 2 + i, 3 + i, 38 - i, rim);
    fillRect(whole, 2 + i, 37 - i, 38 - i, 38 - i, shade(rim, 0.75));
    fillRect(whole, 37 - i, 2 + i, 38 - i, 38 - i, shade(rim, 0.75));
  }
  drawLine(whole, 7, 20, 20, 7, 4, rgb(176, 222, 232));  // glare
  drawLine(whole, 8, 29, 29, 8, 2, rgb(150, 200, 214));
  Color crack = rgb(240, 252, 255);
  drawLine(whole, 26, 26, 33, 20, 1, crack);
  drawLine(whole, 26, 26, 22, 34, 1, crack);
  drawLine(whole, 26, 26, 34, 31, 1, crack);
  drawLine(whole, 26, 26, 17, 24, 1, crack);
  outline(whole, rgb(16, 34, 44));
  shatter(c, whole, a.num(0), rgb(190, 230, 240), 112);
}

// Ice: a slab of blue ice crossed by a wide white sheen, with a glossy
// edge: whatever slides onto it skids on.
void paintSlippery(Canvas& c, const PaintArgs&) {
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      double along = (x - (39 - y)) / 2.0;  // distance from the rising diagonal
      Color body = shade(rgb(50, 104, 184), 0.9 + noise(x, y, 121) * 0.1 - y * 0.006);
      if (std::abs(along) < 5) body = mix(body, rgb(236, 248, 255), 0.85);
      if (std::abs(along - 10) < 1.5) body = mix(body, rgb(220, 240, 255), 0.7);
      c.set(x, y, body);
    }
  bevelRect(c, 0, 0, 40, 2, rgb(200, 232, 255), 1);
  fillRect(c, 0, 38, 40, 40, rgb(20, 44, 96));
  glint(c, 9, 8, 3, rgb(255, 255, 255));
}

// A scallop shell: a ribbed fan closed over a red crystal.
void paintShell(Canvas& c, const PaintArgs& a) {
  int stage = a.num(0);
  Canvas shell(40, 40);
  for (int y = 0; y < 40; y++) {
    for (int x = 0; x < 40; x++) {
      double dx = x + 0.5 - 20, dy = y + 0.5 - 34;
      double r = std::hypot(dx, dy), ang = std::atan2(dy, dx);
      if (dy > 0 || r > 28 || ang > -0.35 || ang < -PI + 0.35) continue;
      double rib = std::cos((ang + PI / 2) * 18);
      double f = 0.82 + 0.22 * rib + (1 - r / 28) * 0.15 - (dx > 0 ? dx * 0.006 : 0);
      shell.set(x, y, shade(mix(rgb(250, 226, 210), rgb(236, 150, 150), r / 30), f));
    }
  }
  fillEllipse(shell, 20, 35, 6, 3.5, rgb(230, 170, 160));  // the hinge
  fillRect(shell, 14, 35, 27, 39, rgb(220, 150, 140));
  Color crack = rgb(110, 40, 40);
  if (stage >= 1) drawLine(shell, 20, 9, 18, 17, 1.3, crack);
  if (stage >= 2) drawLine(shell, 18, 17, 23, 25, 1.3, crack);
  if (stage >= 3) drawLine(shell, 23, 25, 20, 33, 1.3, crack), drawLine(shell, 18, 17, 10, 21, 1.3, crack);
  outline(shell, rgb(96, 40, 44));
  if (stage <= 3) {
    c.paste(shell, 0, 0);
    return;
  }
  // The halves part and the ruby inside shows.
  int open = (stage - 3) * 4;
  paintGem(c, 0, 20, 20, 7 + stage);
  if (stage < 7) {
    pastePart(c, shell, 0, 0, 20, 40, -open, open / 2);
    pastePart(c, shell, 20, 0, 40, 40, open, open / 2);
  }
}

// The crate: pale planks with a dark X brace and iron corners, set in from
// its cell's edges like every other thing that moves.
void paintPushBlock(Canvas& c, const PaintArgs&) {
  Color wood = rgb(228, 182, 110), brace = rgb(96, 60, 26);
  Canvas box(40, 40);
  for (int y = 4; y < 36; y++)
    for (int x = 4; x < 36; x++) {
      bool groove = (y - 4) % 8 == 7;
      box.set(x, y, shade(wood, groove ? 0.45 : 0.92 + noise(x / 3, y, 131) * 0.16 - (y - 4) * 0.004));
    }
  drawLine(box, 8, 8, 32, 32, 6, brace);
  drawLine(box, 32, 8, 8, 32, 6, brace);
  drawLine(box, 8, 8, 32, 32, 2, shade(brace, 1.5));
  for (int cy : {4, 31})
    for (int cx : {4, 31}) bevelRect(box, cx, cy, cx + 5, cy + 5, rgb(132, 136, 150), 1);
  outline(box, rgb(40, 22, 8));
  c.paste(box, 0, 0);
}

// The urn: a tall pale clay vase with a dark mouth, handles and a painted
// band, so that its outline is nothing like a rock's.
void paintUrn(Canvas& c, const PaintArgs& a) {
  Canvas whole(40, 40);
  Color clay = rgb(232, 144, 92);
  shadedBall(whole, 20, 26, 13, 12, clay);
  fillRect(whole, 15, 5, 25, 16, shade(clay, 0.95));
  for (int y = 5; y < 16; y++) whole.set(15, y, shade(clay, 1.2)), whole.set(24, y, shade(clay, 0.7));
  fillEllipse(whole, 20, 5, 8, 2.5, shade(clay, 1.15));
  fillEllipse(whole, 20, 5, 5, 1.3, rgb(40, 18, 10));
  for (int side : {-1, 1}) {  // handles
    drawLine(whole, 20 + side * 5, 9, 20 + side * 11, 11, 2, shade(clay, 0.8));
    drawLine(whole, 20 + side * 11, 11, 20 + side * 11, 17, 2, shade(clay, 0.8));
  }
  for (int x = 7; x < 34; x++) {  // a dark painted band with a zigzag
    int y = 24 + ((x / 3) % 2 ? 1 : -1);
    for (int dy = -2; dy <= 2; dy++)
      if (whole.opaque(x, y + dy)) whole.set(x, y + dy, dy == 0 ? rgb(250, 232, 170) : rgb(70, 30, 18));
  }
  outline(whole, rgb(70, 30, 16));
  shatter(c, whole, a.num(0), clay, 141);
}

void paintTeleporter(Canvas& c, const PaintArgs& a) {
  int phase = a.num(0);
  bevelRect(c, 2, 30, 38, 40, rgb(110, 104, 130), 2);
  fillRect(c, 6, 30, 34, 32, rgb(200, 160, 255));
  for (int ring = 0; ring < 4; ring++) {
    double r = 15 - ring * 3.5;
    Color col = mix(rgb(60, 16, 120), rgb(200, 150, 255), ring / 3.0);
    fillEllipse(c, 20, 17, r, r * 0.95, col);
  }
  for (int k = 0; k < 3; k++) {  // swirl arms
    for (int i = 0; i < 20; i++) {
      double t0 = i / 20.0, t1 = (i + 1) / 20.0;
      double a0 = phase * PI / 6 + k * 2 * PI / 3 + t0 * 3.5, a1 = a0 + 3.5 / 20;
      drawLine(c, 20 + std::cos(a0) * (2 + t0 * 12), 17 + std::sin(a0) * (2 + t0 * 12),
               20 + std::cos(a1) * (2 + t1 * 12), 17 + std::sin(a1) * (2 + t1 * 12), 2, rgb(255, 255, 255));
    }
  }
  Canvas edge(40, 40);
  edge.paste(c, 0, 0);
  outline(edge, rgb(36, 16, 60));
  c.paste(edge, 0, 0);
}

// The mark on a teleporter's target cell: a dashed ring in the teleporter's
// violet round an empty middle, so it never reads as a thing on the cell.
void paintTeleportMark(Canvas& c, const PaintArgs&) {
  Canvas ring(40, 40);
  for (int dash = 0; dash < 8; dash++) {
    double from = dash * PI / 4 + 0.12, to = from + PI / 4 - 0.3;
    for (double t = from; t < to; t += 0.02)
      drawLine(ring, 20 + std::cos(t) * 15, 20 + std::sin(t) * 15, 20 + std::cos(t + 0.02) * 15,
               20 + std::sin(t + 0.02) * 15, 3, rgb(200, 150, 255));
  }
  for (int i = 0; i < 4; i++) {  // four small arrows pointing in
    double ang = i * PI / 2 + PI / 4;
    fillPolygon(ring,
                {{20 + std::cos(ang) * 10, 20 + std::sin(ang) * 10},
                 {20 + std::cos(ang + 0.35) * 6.5, 20 + std::sin(ang + 0.35) * 6.5},
                 {20 + std::cos(ang - 0.35) * 6.5, 20 + std::sin(ang - 0.35) * 6.5}},
                rgb(236, 210, 255));
  }
  outline(ring, rgb(36, 16, 60));
  c.paste(ring, 0, 0);
}

// The breaker: long bright steel spikes round a small dark core that glows
// red hot: it breaks the salt walls it passes.
void paintBreaker(Canvas& c, const PaintArgs&) {
  Canvas layer(40, 40);
  for (int i = 0; i < 8; i++) {
    double ang = i * PI / 4 + PI / 8;
    std::vector<Point> spike = {{20 + std::cos(ang - 0.5) * 7, 20 + std::sin(ang - 0.5) * 7},
                                {20 + std::cos(ang) * 19.5, 20 + std::sin(ang) * 19.5},
                                {20 + std::cos(ang + 0.5) * 7, 20 + std::sin(ang + 0.5) * 7}};
    fillPolygon(layer, spike, i >= 2 && i <= 5 ? rgb(170, 176, 192) : rgb(226, 230, 242));
  }
  shadedBall(layer, 20, 20, 10, 10, rgb(70, 72, 86));
  fillEllipse(layer, 20, 20, 6, 6, rgb(240, 110, 40));  // hot core
  fillEllipse(layer, 19, 19, 3, 3, rgb(255, 220, 120));
  glint(layer, 21, 19, 1, rgb(255, 230, 170));
  outline(layer, rgb(20, 20, 28));
  c.paste(layer, 0, 0);
}

// The salt wall: chunky cubes of pale pink rock salt with dark seams and a
// crack, filling the cell like a wall but unlike any other wall's stone.
void paintBreakWall(Canvas& c, const PaintArgs&) {
  Color salt = rgb(244, 226, 222), seam = rgb(70, 44, 48);
  c.fill(seam);
  struct Chunk {
    int x0, y0, x1, y1;
  };
  static const Chunk chunks[] = {
      {0, 0, 21, 18}, {24, 0, 40, 18}, {0, 21, 11, 40}, {14, 21, 30, 40}, {33, 21, 40, 40}};
  for (const Chunk& k : chunks) {
    for (int y = k.y0; y < k.y1; y++)
      for (int x = k.x0; x < k.x1; x++) {
        double f = 0.95 + noise(x, y, 151) * 0.08;
        if (y - k.y0 < 4) f = 1.08;   // the lit top face
        if (k.x1 - x <= 4) f = 0.72;  // the shaded side face
        if (k.y1 - y <= 2) f = 0.62;  // the shadow below
        c.set(x, y, shade(salt, f));
      }
  }
  Color crack = rgb(120, 36, 36);
  drawLine(c, 7, 3, 12, 9, 1.6, crack);
  drawLine(c, 12, 9, 10, 14, 1.6, crack);
  drawLine(c, 10, 14, 17, 25, 1.6, crack);
  drawLine(c, 17, 25, 22, 28, 1.6, crack);
  drawLine(c, 22, 28, 21, 36, 1.6, crack);
  glint(c, 30, 6, 2, rgb(255, 255, 255));  // salt crystals catch the light
  glint(c, 6, 30, 1, rgb(255, 255, 255));
}

void paintBomb(Canvas& c, const PaintArgs&) {
  Canvas layer(40, 40);
  shadedBall(layer, 19, 24, 14, 14, rgb(44, 44, 56));
  bevelRect(layer, 15, 7, 24, 12, rgb(150, 140, 120), 1);
  drawLine(layer, 20, 7, 24, 3, 1.6, rgb(200, 170, 110));
  drawLine(layer, 24, 3, 29, 4, 1.6, rgb(200, 170, 110));
  fillEllipse(layer, 13, 30, 3, 2, rgb(200, 30, 30));  // warning mark
  drawLine(layer, 9, 30, 17, 30, 1, rgb(255, 210, 200));
  outline(layer, rgb(10, 10, 14));
  c.paste(layer, 0, 0);
  glint(c, 31, 3, 3, rgb(255, 220, 60));
  glint(c, 31, 3, 1, rgb(255, 120, 30));
}

void paintSwitch(Canvas& c, const PaintArgs& a) {
  bool flipped = a.num(0) != 0;
  bevelRect(c, 3, 28, 37, 40, rgb(96, 100, 118), 2);
  // Arrows up and down on the base: this turns the world over.
  Color arrow = flipped ? rgb(120, 240, 140) : rgb(255, 200, 80);
  fillPolygon(c, {{9, 33}, {13, 29}, {17, 33}}, arrow);
  fillPolygon(c, {{23, 35}, {27, 39}, {31, 35}}, arrow);
  double tip = flipped ? 32 : 8;
  drawLine(c, 20, 30, tip, 10, 3.5, rgb(190, 190, 200));
  shadedBall(c, tip, 10, 5, 5, flipped ? rgb(60, 210, 90) : rgb(230, 50, 50));
  shadedBall(c, 20, 30, 4, 3, rgb(60, 60, 70));
  Canvas edge(40, 40);
  edge.paste(c, 0, 0);
  outline(edge, rgb(20, 20, 28));
  c.paste(edge, 0, 0);
}

void paintSpring(Canvas& c, const PaintArgs& a) {
  int ext = a.num(0);
  int top = 52 - ext * 10;  // top plate of the 40x80 picture
  Canvas layer(40, 80);
  bevelRect(layer, 4, 72, 36, 80, rgb(90, 96, 110), 2);
  int coilTop = top + 6, coilBottom = 72;
  int loops = 3 + ext / 2;  // fewer turns when pressed flat
  double step = (coilBottom - coilTop) / (loops * 2.0);
  for (int i = 0; i < loops * 2; i++) {
    double y0 = coilTop + i * step, y1 = coilTop + (i + 1) * step;
    double x0 = i % 2 ? 31 : 9, x1 = i % 2 ? 9 : 31;
    drawLine(layer, x0, y0, x1, y1, 3, rgb(196, 200, 214));
    drawLine(layer, x0, y0 - 0.6, x1, y1 - 0.6, 1, rgb(240, 244, 255));
  }
  bevelRect(layer, 3, top, 37, top + 6, rgb(214, 60, 50), 2);
  outline(layer, rgb(24, 24, 32));
  c.paste(layer, 0, 0);
}

void paintPuff(Canvas& c, const PaintArgs& a) {
  int f = a.num(0);
  if (f < 4) {  // the flash and the fire ball
    double r = 6 + f * 3.5;
    shadedBall(c, 20, 20, r, r, mix(rgb(255, 240, 150), rgb(250, 120, 30), f / 3.0));
    fillEllipse(c, 20, 20, r * 0.5, r * 0.5, rgb(255, 252, 220));
    return;
  }
  // Smoke balls drifting out and shrinking away.
  double dist = 6 + (f - 4) * 1.6, r = f < 8 ? 8 : 8 - (f - 8) * 1.8;
  Color smoke = mix(rgb(206, 196, 186), rgb(120, 116, 124), (f - 4) / 7.0);
  for (int k = 0; k < 6; k++) {
    double ang = k * 2 * PI / 6 + f * 0.12;
    double rr = r * (0.8 + 0.3 * noise(k, f, 161));
    if (rr > 0.5)
      shadedBall(c, 20 + std::cos(ang) * dist, 20 + std::sin(ang) * dist - (f - 4), rr, rr, smoke);
  }
  if (f < 6) fillEllipse(c, 20, 20, 6 - (f - 4) * 2, 6 - (f - 4) * 2, rgb(255, 180, 60));
}

void paintVanish(Canvas& c, const PaintArgs& a) {
  int f = a.num(0);
  double size = 16 - f * 2.5;
  Color col = mix(rgb(255, 255, 255), rgb(120, 220, 255), f / 5.0);
  for (int i = 0; i < 4; i++) {
    double ang = i * PI / 2 + f * 0.3;
    drawLine(c, 20, 20, 20 + std::cos(ang) * size, 20 + std::sin(ang) * size, 3 - f * 0.3, col);
  }
  fillEllipse(c, 20, 20, std::max(1.0, size / 3), std::max(1.0, size / 3), rgb(255, 255, 255));
  for (int i = 0; i < 6; i++) {
    double ang = i * PI / 3 + 0.5;
    double d = 6 + f * 3;
    glint(c, static_cast<int>(20 + std::cos(ang) * d), static_cast<int>(20 + std::sin(ang) * d),
          f < 4 ? 2 : 1, col);
  }
}
