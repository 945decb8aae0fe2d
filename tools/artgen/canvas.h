// Drawing surface of the art generator: an RGB canvas where magenta is
// transparent, simple shape primitives with lighting, and BMP output.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Color {
  int r, g, b;
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color& o) const { return !(*this == o); }
};
constexpr Color KEY = {255, 0, 255};

Color rgb(int r, int g, int b);
Color mix(Color a, Color b, double t);  // t = 0 gives a, 1 gives b
Color shade(Color c, double factor);    // < 1 darker, > 1 lighter
double noise(int x, int y, int seed);   // deterministic 0..1

struct Point {
  double x, y;
};

struct Canvas {
  int w = 0, h = 0;
  std::vector<Color> px;

  Canvas() = default;
  Canvas(int width, int height, Color fill = KEY);
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  bool opaque(int x, int y) const { return inside(x, y) && px[y * w + x] != KEY; }
  Color get(int x, int y) const { return px[y * w + x]; }
  void set(int x, int y, Color c);
  void blend(int x, int y, Color c, double alpha);  // over an opaque pixel, or plain set
  void fill(Color c);
  // Copies the opaque pixels of src with its top-left at (x, y).
  void paste(const Canvas& src, int x, int y, bool mirror = false);
};

void fillRect(Canvas& c, int x0, int y0, int x1, int y1, Color col);  // x1, y1 exclusive
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Color col);
void fillPolygon(Canvas& c, const std::vector<Point>& pts, Color col);
void drawLine(Canvas& c, double x0, double y0, double x1, double y1, double width, Color col);
// A ball lit from the upper left, with a glint.
void shadedBall(Canvas& c, double cx, double cy, double rx, double ry, Color base);
// A square block with light upper and left edges and dark lower and right edges.
void bevelRect(Canvas& c, int x0, int y0, int x1, int y1, Color base, int edge = 2);
// Paints every transparent pixel next to an opaque one with col: a crisp outline.
void outline(Canvas& c, Color col);
// A four-pointed glint star.
void glint(Canvas& c, int cx, int cy, int size, Color col);
bool point_in_polygon(const std::vector<Point>& pts, double x, double y);

bool writeBmp(const std::string& path, const Canvas& c);
bool makeDirsFor(const std::string& path);
