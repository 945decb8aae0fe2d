// Large pictures: the intro logo and picture, the demo banner, the menu
// panels, title, backdrop, buttons and level-pack emblems, and the icon.
#include <cmath>

#include "tools/artgen/glyphs.h"
#include "tools/artgen/painters.h"

namespace {

const Color GOLD_TOP = {255, 238, 140}, GOLD_BOTTOM = {222, 130, 36}, INK = {40, 16, 6};

// Centres by integer halving of the spare width: a 120-wide text on a 640-wide canvas starts at x
// = 260. A text wider than the canvas gets a negative x.
void centredText(Canvas& c, int y, const std::string& text, int scale, Color top, Color bottom, Color edge) {
  paintText(c, (c.w - textWidth(text, scale)) / 2, y, text, scale, top, bottom, edge);
}

// A flat pale disc with a soft halo and a few darker seas.
void moon(Canvas& c, double cx, double cy, double r, Color light) {
  // Scans a square reaching 2r from the centre on each side, so the halo out to twice the radius
  // is covered.
  for (int y = static_cast<int>(cy - r * 2); y <= cy + r * 2; y++)
    for (int x = static_cast<int>(cx - r * 2); x <= cx + r * 2; x++) {
      // d is the pixel-centre distance in radii. Inside the disc the light fades from 1.0 at the
      // centre to 0.88 at the rim. In the halo the blend weight falls off as a square, e.g. d =
      // 1.5 gives 0.18 * 0.25 = 0.045, reaching 0 at d = 2.
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d <= 1) {
        c.set(x, y, shade(light, 1.0 - 0.12 * d));
      } else if (d < 2) {
        c.blend(x, y, light, 0.18 * (2 - d) * (2 - d));
      }
    }
  // The seas are painted after the disc so they overwrite it. Their offsets and sizes scale with
  // r, so they keep their places on any moon size.
  fillEllipse(c, cx - r * 0.3, cy - r * 0.2, r * 0.28, r * 0.22, shade(light, 0.84));
  fillEllipse(c, cx + r * 0.25, cy + r * 0.3, r * 0.2, r * 0.16, shade(light, 0.86));
  fillEllipse(c, cx + r * 0.35, cy - r * 0.35, r * 0.12, r * 0.1, shade(light, 0.88));
}

// Where the moon stands, as fractions of the picture's width and height.
struct MoonPlace {
  double x, y, radius;  // radius as a fraction of the height
};
// The intro's moon hangs low over the hills; the backdrop's stands high in the
// top corner, clear of the centred help text drawn over it.
const MoonPlace INTRO_MOON = {0.84, 0.36, 0.05};
const MoonPlace BACKDROP_MOON = {0.9, 0.07, 0.04};

// Sky, moon, stars, hills and moor; dim = 1 for the intro, lower for the backdrop.
void moorland(Canvas& c, double dim, MoonPlace moonPlace) {
  // t reaches 1 at the horizon and grows past it below. The min() clamp keeps every row below the
  // horizon at the last warm colour, which the hills then cover.
  int horizon = c.h * 62 / 100;
  for (int y = 0; y < c.h; y++) {
    double t = static_cast<double>(y) / horizon;
    Color sky = t < 0.6 ? mix(rgb(14, 16, 48), rgb(70, 44, 104), t / 0.6)
                        : mix(rgb(70, 44, 104), rgb(236, 132, 84), std::min(1.0, (t - 0.6) / 0.4));
    for (int x = 0; x < c.w; x++) c.set(x, y, shade(sky, dim));
  }
  // 160 stars at positions keyed by index and seed 201, kept to the upper 60% of the sky above the
  // horizon. Each star's brightness is scaled by dim.
  for (int i = 0; i < 160; i++) {
    int sx = static_cast<int>(noise(i, 1, 201) * c.w),
        sy = static_cast<int>(noise(i, 2, 201) * horizon * 0.6);
    c.set(sx, sy, shade(rgb(255, 250, 230), dim * (0.5 + noise(i, 3, 201) * 0.5)));
  }
  // The moon is shaded by sqrt(dim), so it dims less than the sky: at dim 0.35 it keeps about 0.59
  // of its light.
  moon(c, c.w * moonPlace.x, c.h * moonPlace.y, c.h * moonPlace.radius,
       shade(rgb(250, 240, 210), std::sqrt(dim)));
  // Hills are painted back to front, each filling its columns down to the canvas bottom, so nearer
  // hills overwrite the lower parts of farther ones. A top is base minus two sines, so it spans
  // base ± 1.4·amp, e.g. 0.496 to 0.664 of the height for the first hill.
  struct Hill {
    double base, amp, freq, phase;
    Color col;
  } hills[] = {
      {0.58, 0.06, 0.006, 1.0, {60, 40, 90}},
      {0.66, 0.05, 0.011, 2.0, {46, 34, 70}},
      {0.76, 0.04, 0.017, 0.5, {44, 58, 46}},
  };
  for (const Hill& hill : hills) {
    for (int x = 0; x < c.w; x++) {
      double top = c.h * (hill.base - hill.amp * std::sin(x * hill.freq + hill.phase) -
                          hill.amp * 0.4 * std::sin(x * hill.freq * 2.7));
      // Texture noise is sampled on 3x3 pixel blocks, giving a coarse mottle scaled by dim.
      for (int y = static_cast<int>(top); y < c.h; y++)
        c.set(x, y, shade(hill.col, dim * (0.9 + noise(x / 3, y / 3, 202) * 0.15)));
    }
  }
  // The dots are scattered only in the bottom fifth of the picture, over the nearest hill.
  for (int i = 0; i < 900; i++) {  // heather on the near moor
    int hx = static_cast<int>(noise(i, 4, 203) * c.w),
        hy = static_cast<int>(c.h * (0.8 + noise(i, 5, 203) * 0.2));
    c.set(hx, hy, shade(rgb(180, 100, 190), dim * (0.6 + noise(i, 6, 203) * 0.5)));
  }
}

// Three weathered standing stones on the near hill, lit from the left.
void standingStones(Canvas& c) {
  // Positions are fixed pixels. Each next stone sits 72 px further right and 8 px lower, and is 20
  // px shorter and 4 px narrower: heights 96, 76 and 56.
  for (int i = 0; i < 3; i++) {
    double x = 140 + i * 72, base = 478 + i * 8, height = 96 - i * 20, width = 30 - i * 4;
    std::vector<Point> stone = {{x, base},
                                {x + 2, base - height + 10},
                                {x + width * 0.35, base - height},
                                {x + width * 0.8, base - height + 6},
                                {x + width, base - height + 18},
                                {x + width + 2, base}};
    // Each stone gets its own full-size layer, so opaque() picks out exactly that polygon's pixels
    // and outline() traces only this stone. The layer is pasted after the shadow so the shadow
    // lies beneath it.
    Canvas layer(c.w, c.h);
    fillPolygon(layer, stone, rgb(104, 100, 124));
    // Light from the left: the factor drops from 1.1 at the left edge to 0.6 at px - x = width,
    // plus grain.
    for (int y = static_cast<int>(base - height); y <= base; y++)
      for (int px = static_cast<int>(x); px <= x + width + 2; px++)
        if (layer.opaque(px, y))
          layer.set(
              px, y,
              shade(rgb(112, 108, 132), 1.1 - (px - x) / width * 0.5 + noise(px / 2, y / 2, 204) * 0.12));
    outline(layer, rgb(30, 26, 40));
    fillEllipse(c, x + width / 2 + 14, base + 2, width, 4, rgb(30, 40, 32));  // shadow
    c.paste(layer, 0, 0);
  }
}

// Face tone is noisy and darkens by 0.0003 per row, e.g. 0.09 lower after 300 rows.
void stonePanel(Canvas& c, Color face, Color rim) {
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++)
      c.set(x, y, shade(face, 0.92 + noise(x / 2, y / 2, 211) * 0.12 - y * 0.0003));
  // Six one-pixel rim rings: the outer two bright, the middle two plain, the inner two dark.
  // Bottom and right sides take 0.8 of each ring's colour, which gives a bevelled look.
  for (int i = 0; i < 6; i++) {
    Color edge = shade(rim, i < 2 ? 1.25 : i < 4 ? 1.0 : 0.6);
    fillRect(c, i, i, c.w - i, i + 1, edge);
    fillRect(c, i, c.h - 1 - i, c.w - i, c.h - i, shade(edge, 0.8));
    fillRect(c, i, i, i + 1, c.h - i, edge);
    fillRect(c, c.w - 1 - i, i, c.w - i, c.h - i, shade(edge, 0.8));
  }
  // A gem sits 12 px inside each edge at all four corners.
  for (int cy : {12, c.h - 13})
    for (int cx : {12, c.w - 13}) paintGem(c, 5, cx, cy, 5);
}

// A five-pointed gold star with a dark edge.
void goldStar(Canvas& c, double cx, double cy, double r) {
  // Ten vertices alternate between the outer radius and 0.45 of it. They step 36 degrees from -90
  // degrees, so the first point is straight up.
  std::vector<Point> pts;
  for (int i = 0; i < 10; i++) {
    double rr = (i % 2) ? r * 0.45 : r;
    double ang = -3.14159265 / 2 + i * 3.14159265 / 5;
    pts.push_back({cx + std::cos(ang) * rr, cy + std::sin(ang) * rr});
  }
  // A separate layer lets outline() trace only the star. A pale triangle from the top point toward
  // the left adds the highlight.
  Canvas layer(c.w, c.h);
  fillPolygon(layer, pts, GOLD_TOP);
  fillPolygon(layer, {{cx, cy - r}, {cx + r * 0.2, cy}, {cx - r * 0.95, cy - r * 0.3}}, rgb(255, 252, 230));
  outline(layer, INK);
  c.paste(layer, 0, 0);
}

}  // namespace

// Dispatches on the first word. Empty words or an unrecognised kind leave the canvas as it was.
void paintScreen(Canvas& c, const PaintArgs& a) {
  const std::string& kind = a.words.empty() ? "" : a.words[0];
  if (kind == "logo") {  // the studio sign of the intro: a star crystal and a name
    paintGem(c, 6, 48, 50, 34);
    paintText(c, 100, 12, "HEATHER", 3, GOLD_TOP, GOLD_BOTTOM, INK);
    paintText(c, 100, 56, "STONE", 3, rgb(230, 200, 255), rgb(150, 90, 210), rgb(30, 10, 40));
  } else if (kind == "intro") {
    // Order matters: sky and hills first, then stones, gems and the two text lines last so they
    // stay on top.
    moorland(c, 1.0, INTRO_MOON);
    standingStones(c);
    paintGem(c, 4, 560, 470, 22);
    paintGem(c, 0, 610, 490, 14);
    paintGem(c, 2, 520, 500, 12);
    centredText(c, 70, "BRINDLEMOOR", 6, GOLD_TOP, GOLD_BOTTOM, INK);
    centredText(c, 160, "A puzzle of stones and crystals", 2, rgb(240, 236, 255), rgb(180, 170, 220),
                rgb(20, 14, 40));
  } else if (kind == "banner") {
    stonePanel(c, rgb(36, 30, 56), rgb(190, 140, 60));
    centredText(c, 8, "BRINDLEMOOR", 4, GOLD_TOP, GOLD_BOTTOM, INK);
  } else if (kind == "panel" || kind == "dialog") {
    stonePanel(c, rgb(30, 34, 52), rgb(176, 130, 64));
  } else if (kind == "title") {
    // The rule under the title is three gold rows over one dark row, inset 40 px each side, with a
    // gem centred on it.
    centredText(c, 14, "BRINDLEMOOR", 5, GOLD_TOP, GOLD_BOTTOM, INK);
    fillRect(c, 40, 86, c.w - 40, 89, rgb(200, 150, 70));
    fillRect(c, 40, 89, c.w - 40, 90, rgb(90, 50, 20));
    paintGem(c, 6, c.w / 2.0, 88, 10);
  } else if (kind == "backdrop") {
    // The same scene as the intro, at 0.35 brightness and with the moon moved to the top corner.
    moorland(c, 0.35, BACKDROP_MOON);
  }
}

void paintArrowButton(Canvas& c, const PaintArgs& a) {
  // No word means up. Any word other than "up" gives the down arrow. All coordinates assume a
  // 40x40 canvas.
  bool up = a.words.empty() || a.words[0] == "up";
  shadedBall(c, 20, 20, 18, 18, rgb(60, 70, 110));
  fillEllipse(c, 20, 20, 14, 14, rgb(44, 50, 84));
  std::vector<Point> tri = up ? std::vector<Point>{{20, 9}, {31, 26}, {9, 26}}
                              : std::vector<Point>{{20, 31}, {31, 14}, {9, 14}};
  fillPolygon(c, tri, rgb(255, 214, 110));
  // The painted button is copied into a fresh layer and outlined there, so the edge follows the
  // combined ball-and-arrow silhouette before it is pasted back.
  Canvas edge(40, 40);
  edge.paste(c, 0, 0);
  outline(edge, rgb(16, 12, 24));
  c.paste(edge, 0, 0);
}

void paintButtonPlate(Canvas& c, const PaintArgs&) {
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++) {
      // ex and ey measure how far a pixel lies outside the rectangle inset 10 px. Pixels more than
      // 10 from it are skipped, giving 10-px rounded corners, e.g. (0,0) is at 14.1 and stays
      // unpainted.
      double ex = std::max(0.0, std::max(10.0 - x, x - (c.w - 11.0)));
      double ey = std::max(0.0, std::max(10.0 - y, y - (c.h - 11.0)));
      if (std::hypot(ex, ey) > 10) continue;
      double t = static_cast<double>(y) / c.h;
      c.set(x, y, mix(rgb(86, 76, 126), rgb(38, 32, 66), t));
    }
  // A light line on row 1 and a dark line on row h-2, each inset 8 px at both ends.
  for (int x = 8; x < c.w - 8; x++) {
    c.set(x, 1, rgb(210, 170, 90));
    c.set(x, c.h - 2, rgb(120, 80, 40));
  }
}

void paintEmblem(Canvas& c, const PaintArgs& a) {
  static const Color colours[6] = {{70, 170, 80},  {230, 150, 40}, {210, 50, 50},
                                   {60, 110, 220}, {150, 80, 200}, {40, 170, 170}};
  static const char* const marks[6] = {"*", "**", "***", "I", "II", "III"};
  // The number modulo 6 picks both the colour and the mark.
  int n = a.num(0) % 6;
  Canvas layer(64, 64);
  // The shield is a pentagon lit from the top-left: its factor falls from 1.15 at (0,0) toward
  // 0.65 at the far corner. A four-row band at the top is brightened to 1.4.
  fillPolygon(layer, {{6, 4}, {58, 4}, {58, 32}, {32, 61}, {6, 32}}, colours[n]);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++)
      if (layer.opaque(x, y)) layer.set(x, y, shade(colours[n], 1.15 - (x + y) / 128.0 * 0.5));
  fillPolygon(layer, {{6, 4}, {58, 4}, {58, 8}, {6, 8}}, shade(colours[n], 1.4));
  outline(layer, rgb(24, 16, 10));
  c.paste(layer, 0, 0);
  std::string mark = marks[n];
  if (n < 3) {  // stars for the difficulty packs
    int count = n + 1;
    for (int i = 0; i < count; i++) {
      // Stars are spaced 16 px about x = 32, e.g. three stars at 16, 32 and 48. For pack 2 the
      // middle one is raised to y = 22.
      double sx = 32 + (i - (count - 1) / 2.0) * 16;
      goldStar(c, sx, n == 2 && i == 1 ? 22 : 28, 9);
    }
  } else {
    // Three-character marks drop to scale 2 so they fit the 64-px shield.
    int scale = mark.size() >= 3 ? 2 : 3;
    paintText(c, (64 - textWidth(mark, scale) + 3) / 2, 12, mark, scale, GOLD_TOP, GOLD_BOTTOM, INK);
  }
}

void paintIcon(Canvas& c, const PaintArgs&) { paintGem(c, 6, 16, 16, 13); }
