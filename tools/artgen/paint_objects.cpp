// The movable and special objects: crystals, rock, ball, blocks, shell,
// urn, teleporter, breaker, bomb, switch, spring and the short effects.
#include <cmath>

#include "tools/artgen/painters.h"

namespace {

constexpr double PI = 3.14159265358979;

const Color GEM_COLOURS[10] = {
    {222, 34, 52}, {250, 142, 30}, {250, 222, 44},  {40, 196, 80},   {60, 218, 232},
    {48, 86, 236}, {164, 74, 226}, {250, 112, 182}, {232, 238, 255}, {74, 72, 88},
};

std::vector<Point> regular(double cx, double cy, double r, int n, double turn, double squash = 1) {
  std::vector<Point> pts;
  for (int i = 0; i < n; i++) {
    double ang = turn + i * 2 * PI / n;
    pts.push_back({cx + std::cos(ang) * r, cy + std::sin(ang) * r * squash});
  }
  return pts;
}

std::vector<Point> gemShape(int kind, double cx, double cy, double s) {
  switch (kind) {
    case 0: return regular(cx, cy, s, 8, PI / 8);  // round ruby
    case 1:
      return {{cx - s * .75, cy - s}, {cx + s * .75, cy - s}, {cx + s, cy - s * .75},
              {cx + s, cy + s * .75}, {cx + s * .75, cy + s}, {cx - s * .75, cy + s},
              {cx - s, cy + s * .75}, {cx - s, cy - s * .75}};       // cushion square
    case 2: return regular(cx, cy + s * 0.2, s * 1.15, 3, -PI / 2);  // triangle
    case 3:
      return {{cx - s * .45, cy - s * 1.05}, {cx + s * .45, cy - s * 1.05}, {cx + s * .7, cy - s * .75},
              {cx + s * .7, cy + s * .75},   {cx + s * .45, cy + s * 1.05}, {cx - s * .45, cy + s * 1.05},
              {cx - s * .7, cy + s * .75},   {cx - s * .7, cy - s * .75}};  // emerald cut
    case 4: return {{cx, cy - s * 1.1}, {cx + s * .8, cy}, {cx, cy + s * 1.1}, {cx - s * .8, cy}};
    case 5: return regular(cx, cy, s, 6, 0);  // hexagon
    case 6: {                                 // five-pointed star
      std::vector<Point> pts;
      for (int i = 0; i < 10; i++) {
        double r = (i % 2) ? s * 0.5 : s * 1.12;
        double ang = -PI / 2 + i * PI / 5;
        pts.push_back({cx + std::cos(ang) * r, cy + 1 + std::sin(ang) * r});
      }
      return pts;
    }
    case 7: {  // heart
      std::vector<Point> pts;
      for (int i = 0; i < 48; i++) {
        double t = i * 2 * PI / 48;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({cx + x * s / 15, cy - y * s / 15 - 1});
      }
      return pts;
    }
    case 8:  // brilliant: crown and pavilion
      return {{cx - s * .55, cy - s * .75},
              {cx + s * .55, cy - s * .75},
              {cx + s * 1.05, cy - s * .2},
              {cx, cy + s * 1.05},
              {cx - s * 1.05, cy - s * .2}};
    default: {  // teardrop
      std::vector<Point> pts;
      for (int i = 0; i <= 40; i++) {
        double t = -PI / 2 + i * 2 * PI / 40;
        double r = s * 0.82;
        double x = std::cos(t) * r, y = std::sin(t) * r;
        if (y < 0) x *= (1 + y / r) * 1.0;  // narrows toward the top point
        pts.push_back({cx + x, cy + s * 0.25 + y * (y < 0 ? 1.45 : 1)});
      }
      return pts;
    }
  }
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
      if (!point_in_polygon(shape, px, py)) continue;
      double dx = px - cx, dy = py - cy;
      double light = (-dx - dy) / (size * 2.2);
      double f;
      if (point_in_polygon(table, px, py)) {
        f = 1.18 + light * 0.3;  // the flat table catches the light
      } else {
        int sector = static_cast<int>(std::floor((std::atan2(dy, dx) + PI) / (PI / 4)));
        f = (sector % 2 ? 0.72 : 0.95) + light * 0.45;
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
  paintGem(c, kind, 20, 20, 14);
  static const int spots[4][3] = {{0, 0, 0}, {27, 11, 2}, {28, 12, 4}, {12, 27, 3}};
  if (sparkle > 0 && sparkle < 4)
    glint(c, spots[sparkle][0], spots[sparkle][1], spots[sparkle][2], rgb(255, 255, 240));
}

void paintRock(Canvas& c, const PaintArgs&) {
  std::vector<Point> pts;
  for (int i = 0; i < 11; i++) {
    double ang = i * 2 * PI / 11;
    double r = 16.5 + noise(i, 0, 101) * 2.5;
    pts.push_back({20 + std::cos(ang) * r, 21.5 + std::sin(ang) * r * 0.92});
  }
  Canvas layer(40, 40);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      if (!point_in_polygon(pts, x + 0.5, y + 0.5)) continue;
      double nx = (x - 20) / 18.0, ny = (y - 21) / 18.0;
      double nz = std::sqrt(std::max(0.05, 1 - nx * nx - ny * ny));
      double light = -0.5 * nx - 0.6 * ny + 0.6 * nz;
      double f = 0.45 + 0.7 * std::max(0.0, light) + (noise(x / 2, y / 2, 102) - 0.5) * 0.18;
      layer.set(x, y, shade(rgb(138, 126, 112), f));
    }
  for (int i = 0; i < 4; i++) {
    int sx = 10 + static_cast<int>(noise(i, 1, 103) * 20), sy = 14 + static_cast<int>(noise(i, 2, 103) * 16);
    fillEllipse(layer, sx, sy, 2, 1.5, rgb(92, 84, 74));
  }
  outline(layer, rgb(40, 34, 30));
  c.paste(layer, 0, 0);
}

void paintBall(Canvas& c, const PaintArgs& a) {
  double turn = a.num(0) * (PI / 2) / 8;  // a quarter turn over the eight frames
  Canvas layer(40, 40);
  shadedBall(layer, 20, 20.5, 16, 16, rgb(52, 104, 226));
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      double nx = (x + 0.5 - 20) / 16, ny = (y + 0.5 - 20.5) / 16;
      if (nx * nx + ny * ny > 1) continue;
      double u = nx * std::cos(turn) - ny * std::sin(turn), v = nx * std::sin(turn) + ny * std::cos(turn);
      if (std::abs(u) < 0.17 || std::abs(v) < 0.17) {
        double nz = std::sqrt(1 - nx * nx - ny * ny);
        double f = 0.55 + 0.6 * std::max(0.0, -0.45 * nx - 0.55 * ny + 0.7 * nz);
        layer.set(x, y, shade(rgb(250, 246, 236), f));
      }
    }
  glint(layer, 14, 14, 2, rgb(255, 255, 255));
  outline(layer, rgb(14, 26, 70));
  c.paste(layer, 0, 0);
}

void paintFragile(Canvas& c, const PaintArgs& a) {
  Canvas whole(40, 40);
  for (int y = 3; y < 37; y++)
    for (int x = 1; x < 39; x++)
      whole.set(x, y, shade(rgb(226, 196, 142), 0.92 + noise(x, y, 111) * 0.12 - (y - 3) * 0.004));
  bevelRect(whole, 1, 3, 39, 6, rgb(240, 216, 168), 1);
  Color crack = rgb(120, 84, 50);
  drawLine(whole, 8, 6, 15, 17, 1.2, crack);
  drawLine(whole, 15, 17, 12, 27, 1.2, crack);
  drawLine(whole, 15, 17, 26, 20, 1.2, crack);
  drawLine(whole, 26, 20, 31, 33, 1.2, crack);
  drawLine(whole, 26, 20, 34, 12, 1.2, crack);
  outline(whole, rgb(96, 66, 40));
  shatter(c, whole, a.num(0), rgb(226, 196, 142), 112);
}

void paintSlippery(Canvas& c, const PaintArgs&) {
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) c.set(x, y, mix(rgb(200, 236, 255), rgb(96, 160, 220), (x + y) / 80.0));
  bevelRect(c, 0, 0, 40, 3, rgb(236, 250, 255), 1);
  for (int i = 0; i < 3; i++) drawLine(c, 6 + i * 12, 34, 16 + i * 12, 8, 2, rgb(246, 252, 255));
  fillRect(c, 0, 37, 40, 40, rgb(70, 120, 180));
  glint(c, 30, 8, 3, rgb(255, 255, 255));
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

void paintPushBlock(Canvas& c, const PaintArgs&) {
  Color wood = rgb(196, 142, 70);
  bevelRect(c, 1, 1, 39, 39, wood, 2);
  for (int y = 3; y < 37; y++)
    for (int x = 3; x < 37; x++)
      c.set(x, y, shade(wood, 0.88 + noise(x / 3, y, 131) * 0.12 + ((y - 3) % 11 == 10 ? -0.3 : 0)));
  drawLine(c, 6, 6, 34, 34, 4, shade(wood, 0.75));
  drawLine(c, 34, 6, 6, 34, 4, shade(wood, 0.75));
  drawLine(c, 6, 6, 34, 34, 2, shade(wood, 1.15));
  for (int cy : {2, 32})
    for (int cx : {2, 32}) bevelRect(c, cx, cy, cx + 6, cy + 6, rgb(120, 124, 136), 1);
  Canvas edge(40, 40);
  edge.paste(c, 0, 0);
  outline(edge, rgb(60, 36, 16));
  c.paste(edge, 0, 0);
}

void paintUrn(Canvas& c, const PaintArgs& a) {
  Canvas whole(40, 40);
  Color clay = rgb(206, 106, 58);
  shadedBall(whole, 20, 25, 14, 13, clay);
  fillRect(whole, 14, 6, 26, 14, shade(clay, 0.9));
  for (int x = 14; x < 26; x++) whole.set(x, 6, shade(clay, 1.2));
  fillEllipse(whole, 20, 6, 8, 2.5, shade(clay, 1.1));
  fillEllipse(whole, 20, 6, 5, 1.2, rgb(60, 30, 20));
  for (int x = 8; x < 33; x++) {  // painted band
    int y = 24 + static_cast<int>(std::sin(x * 0.9) * 2);
    if (whole.opaque(x, y)) whole.set(x, y, rgb(250, 226, 160)), whole.set(x, y + 1, rgb(80, 40, 24));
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
    Color col = mix(rgb(90, 30, 160), rgb(230, 190, 255), ring / 3.0);
    fillEllipse(c, 20, 17, r, r * 0.95, col);
  }
  for (int k = 0; k < 3; k++) {  // swirl arms
    for (int i = 0; i < 20; i++) {
      double t = i / 20.0;
      double ang = phase * PI / 6 + k * 2 * PI / 3 + t * 3.5;
      c.set(static_cast<int>(20 + std::cos(ang) * (2 + t * 12)),
            static_cast<int>(17 + std::sin(ang) * (2 + t * 12)), rgb(255, 255, 255));
    }
  }
  Canvas edge(40, 40);
  edge.paste(c, 0, 0);
  outline(edge, rgb(36, 16, 60));
  c.paste(edge, 0, 0);
}

void paintBreaker(Canvas& c, const PaintArgs&) {
  Canvas layer(40, 40);
  for (int i = 0; i < 8; i++) {
    double ang = i * PI / 4;
    std::vector<Point> spike = {{20 + std::cos(ang - 0.3) * 10, 21 + std::sin(ang - 0.3) * 10},
                                {20 + std::cos(ang) * 19, 21 + std::sin(ang) * 19},
                                {20 + std::cos(ang + 0.3) * 10, 21 + std::sin(ang + 0.3) * 10}};
    fillPolygon(layer, spike, i < 4 ? rgb(150, 156, 170) : rgb(200, 206, 220));
  }
  shadedBall(layer, 20, 21, 12, 12, rgb(96, 100, 116));
  fillEllipse(layer, 20, 21, 4, 4, rgb(220, 60, 40));  // hot core: this one breaks walls
  glint(layer, 21, 20, 1, rgb(255, 220, 160));
  outline(layer, rgb(20, 20, 28));
  c.paste(layer, 0, 0);
}

void paintBreakWall(Canvas& c, const PaintArgs&) {
  Color brick = rgb(200, 170, 120);
  for (int y = 0; y < 40; y++) {
    int row = y / 8;
    for (int x = 0; x < 40; x++) {
      int bx = (x + (row % 2) * 7) % 14;
      bool mortar = y % 8 == 7 || bx == 13;
      c.set(x, y,
            mortar ? rgb(96, 80, 60) : shade(brick, 0.9 + noise(x, y, 151) * 0.15 + (y % 8 == 0 ? 0.15 : 0)));
    }
  }
  Color crack = rgb(150, 30, 24);
  drawLine(c, 4, 2, 12, 14, 2, crack);
  drawLine(c, 12, 14, 22, 16, 2, crack);
  drawLine(c, 22, 16, 20, 28, 2, crack);
  drawLine(c, 22, 16, 36, 8, 2, crack);
  drawLine(c, 20, 28, 30, 38, 2, crack);
  drawLine(c, 20, 28, 8, 34, 2, crack);
  fillPolygon(c, {{28, 22}, {36, 20}, {40, 27}, {40, 33}, {32, 30}}, KEY);  // a broken-out chunk
}

void paintBomb(Canvas& c, const PaintArgs&) {
  Canvas layer(40, 40);
  shadedBall(layer, 19, 24, 14, 14, rgb(58, 58, 72));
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
