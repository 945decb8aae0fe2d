// Canvas primitives and the BMP writer of the art generator.
#include "tools/artgen/canvas.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Rounds to the nearest integer and clamps to 0–255, so mixing and shading never leave the byte
// range.
static int clampByte(double v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v + 0.5); }

Color rgb(int r, int g, int b) { return {r, g, b}; }

Color mix(Color a, Color b, double t) {
  return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
          clampByte(a.b + (b.b - a.b) * t)};
}

Color shade(Color c, double factor) {
  // A factor up to 1 darkens toward black (0.6 keeps 60% of each channel); above 1 it mixes toward
  // white by factor − 1, so 1.25 is a quarter of the way to white and 2 or more is white.
  if (factor <= 1) return {clampByte(c.r * factor), clampByte(c.g * factor), clampByte(c.b * factor)};
  return mix(c, rgb(255, 255, 255), std::min(1.0, factor - 1));
}

double noise(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The same x, y and seed always give the same value; the low 16 bits over 65535 give a value
  // from 0 to 1 inclusive.
  return (h & 0xffff) / 65535.0;
}

Canvas::Canvas(int width, int height, Color fillColour)
    : w(width), h(height), px(static_cast<size_t>(width) * height, fillColour) {}

void Canvas::set(int x, int y, Color c) {
  if (!inside(x, y)) return;
  // Never write a colour that a 16-bit screen would take for the key.
  if (c != KEY && c.r > 246 && c.g < 8 && c.b > 246) c.g = 16;
  px[y * w + x] = c;
}

void Canvas::blend(int x, int y, Color c, double alpha) {
  if (!inside(x, y)) return;
  // On a pixel that is not opaque there is nothing to mix with, so the colour is written whole
  // when alpha is above 0.5 and not at all otherwise.
  if (opaque(x, y)) {
    set(x, y, mix(get(x, y), c, alpha));
  } else if (alpha > 0.5) {
    set(x, y, c);
  }
}

void Canvas::fill(Color c) { std::fill(px.begin(), px.end(), c); }

void Canvas::paste(const Canvas& src, int x, int y, bool mirror) {
  for (int sy = 0; sy < src.h; sy++) {
    for (int sx = 0; sx < src.w; sx++) {
      Color c = src.get(mirror ? src.w - 1 - sx : sx, sy);
      // Key-coloured source pixels are skipped, so the destination shows through them.
      if (c != KEY) set(x + sx, y + sy, c);
    }
  }
}

void fillRect(Canvas& c, int x0, int y0, int x1, int y1, Color col) {
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) c.set(x, y, col);
}

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Color col) {
  for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; y++) {
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; x++) {
      // Tests the pixel's centre against the unit circle in scaled coordinates; the loops reach
      // one pixel past each radius so no edge pixel is missed.
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) c.set(x, y, col);
    }
  }
}

bool point_in_polygon(const std::vector<Point>& pts, double x, double y) {
  bool in = false;
  // Even-odd test of a ray to the right: j starts at the last vertex, so the closing edge from
  // last to first is counted too.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    if ((pts[i].y > y) != (pts[j].y > y) &&
        x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
      in = !in;
    }
  }
  return in;
}

void fillPolygon(Canvas& c, const std::vector<Point>& pts, Color col) {
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Point& p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The polygon's bounding box, widened by one pixel at the low side, is scanned, sampling each
  // pixel's centre.
  for (int y = static_cast<int>(minY) - 1; y <= maxY; y++)
    for (int x = static_cast<int>(minX) - 1; x <= maxX; x++)
      if (point_in_polygon(pts, x + 0.5, y + 0.5)) c.set(x, y, col);
}

void drawLine(Canvas& c, double x0, double y0, double x1, double y1, double width, Color col) {
  // The length is at least 1, so even a zero-length line gets steps ≥ 2 and t never divides by
  // zero; from (0,0) to (3,4) it stamps 11 circles of diameter `width`.
  double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
  int steps = static_cast<int>(len * 2);
  for (int i = 0; i <= steps; i++) {
    double t = static_cast<double>(i) / steps;
    fillEllipse(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2, col);
  }
}

void shadedBall(Canvas& c, double cx, double cy, double rx, double ry, Color base) {
  for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; y++) {
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; x++) {
      double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      double d = nx * nx + ny * ny;
      if (d > 1) continue;
      // nz is the depth of a point on the ellipsoid's front, giving a surface normal for the
      // lighting below.
      double nz = std::sqrt(1 - d);
      double light = -0.45 * nx - 0.55 * ny + 0.70 * nz;  // from the upper left, in front
      // Brightness runs from 0.35 in shadow to 1.1 at full light; values above 1 lighten toward
      // white through shade.
      double f = 0.35 + 0.75 * std::max(0.0, light);
      Color col = shade(base, f);
      // The high power keeps the white highlight to a small spot near the brightest point.
      double shine = std::pow(std::max(0.0, light), 24);
      c.set(x, y, mix(col, rgb(255, 255, 255), std::min(1.0, shine * 0.9)));
    }
  }
}

void bevelRect(Canvas& c, int x0, int y0, int x1, int y1, Color base, int edge) {
  fillRect(c, x0, y0, x1, y1, base);
  Color light = shade(base, 1.25), dark = shade(base, 0.6);
  // Ring i draws light along top and left and dark along bottom and right, each shortened by i, so
  // the light and dark bands meet on a diagonal at the corners.
  for (int i = 0; i < edge; i++) {
    fillRect(c, x0, y0 + i, x1 - i, y0 + i + 1, light);
    fillRect(c, x0 + i, y0, x0 + i + 1, y1 - i, light);
    fillRect(c, x0 + i + 1, y1 - 1 - i, x1, y1 - i, dark);
    fillRect(c, x1 - 1 - i, y0 + i + 1, x1 - i, y1, dark);
  }
}

void outline(Canvas& c, Color col) {
  // Outline pixels are marked first and written afterwards, so pixels coloured in this pass do not
  // spread the outline further.
  std::vector<bool> edge(c.px.size(), false);
  for (int y = 0; y < c.h; y++) {
    for (int x = 0; x < c.w; x++) {
      if (c.opaque(x, y)) continue;
      if (c.opaque(x - 1, y) || c.opaque(x + 1, y) || c.opaque(x, y - 1) || c.opaque(x, y + 1))
        edge[y * c.w + x] = true;
    }
  }
  for (int i = 0; i < c.w * c.h; i++)
    if (edge[i]) c.px[i] = col;
}

void glint(Canvas& c, int cx, int cy, int size, Color col) {
  for (int i = -size; i <= size; i++) {
    // Alpha falls off linearly along the arms: size 2 gives 1/3, 2/3, 1, 2/3, 1/3.
    double a = 1.0 - std::abs(i) / (size + 1.0);
    c.blend(cx + i, cy, col, a);
    c.blend(cx, cy + i, col, a);
  }
  if (size >= 3) {
    c.blend(cx - 1, cy - 1, col, 0.5);
    c.blend(cx + 1, cy - 1, col, 0.5);
    c.blend(cx - 1, cy + 1, col, 0.5);
    c.blend(cx + 1, cy + 1, col, 0.5);
  }
}

bool makeDirsFor(const std::string& path) {
  // Makes each folder before every '/' in turn, starting at index 1 so a leading '/' does not make
  // an empty name; errors such as an existing folder are ignored.
  for (size_t i = 1; i < path.size(); i++) {
    if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
  return true;
}

static void put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back((v >> (8 * i)) & 0xff);
}
static void put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}

// A 24-bit uncompressed BMP, bottom-up rows padded to four bytes; written
// to a temporary name and renamed, so a broken run never leaves half a file.
bool writeBmp(const std::string& path, const Canvas& c) {
  // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded to 16.
  int rowBytes = (c.w * 3 + 3) & ~3;
  uint32_t dataSize = static_cast<uint32_t>(rowBytes) * c.h;
  std::vector<unsigned char> b;
  b.reserve(54 + dataSize);
  b.push_back('B');
  b.push_back('M');
  // The 14-byte file header (size, reserved, pixel offset 54) is followed by a 40-byte information
  // header, hence the offset 54.
  put32(b, 54 + dataSize);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, c.w);
  // A positive height tells readers that rows are stored bottom-up, which the loop below does.
  put32(b, c.h);
  put16(b, 1);
  put16(b, 24);
  // Compression 0 means uncompressed; the two zeros at the end say there is no palette.
  put32(b, 0);
  put32(b, dataSize);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  for (int y = c.h - 1; y >= 0; y--) {
    for (int x = 0; x < c.w; x++) {
      Color p = c.get(x, y);
      // Each pixel is stored as blue, green, red.
      b.push_back(p.b);
      b.push_back(p.g);
      b.push_back(p.r);
    }
    for (int i = c.w * 3; i < rowBytes; i++) b.push_back(0);
  }
  makeDirsFor(path);
  std::string tmp = path + ".tmp";
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(b.data(), 1, b.size(), f) == b.size();
  ok = (fclose(f) == 0) && ok;
  return ok && rename(tmp.c_str(), path.c_str()) == 0;
}
