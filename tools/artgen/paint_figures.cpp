// The player figures, the five monsters, the dead player and the pointer.
#include <cmath>

#include "tools/artgen/painters.h"

namespace {

// skirt selects the dress body and the long hair in both views.
struct Outfit {
  Color skin, hair, shirt, legs, boots;
  bool skirt;
};

// paintPlayer takes entry 0 when its first number is 0, and entry 1 otherwise.
const Outfit OUTFITS[2] = {
    {{236, 188, 150}, {110, 70, 36}, {54, 132, 84}, {96, 70, 50}, {50, 36, 28}, false},
    {{240, 196, 164}, {190, 84, 40}, {196, 52, 84}, {70, 60, 110}, {60, 34, 40}, true},
};

// A head: gently shaded, so the face stays light on every side.
void head(Canvas& c, double cx, double cy, double rx, double ry, Color skin) {
  // Scans the ellipse's bounding box widened by one pixel and fills each pixel whose centre lies
  // inside. The factor is 1.08 at the centre and 0.86 at the right edge (nx 1, ny 0), so the upper
  // left is the lightest part.
  for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; y++)
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; x++) {
      double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      if (nx * nx + ny * ny > 1) continue;
      c.set(x, y, shade(skin, 1.08 - 0.12 * nx - 0.1 * ny - 0.1 * (nx * nx + ny * ny)));
    }
}

// Leg swing of the three walking frames; frame 1 is the standing picture.
int swingOf(int step) { return step == 0 ? -4 : step == 2 ? 4 : 0; }

// Drawn facing right. The back leg comes first so the front leg covers it, and the feet move in
// opposite directions by the swing. On steps 0 and 2 bob is 1, so the whole body sits one pixel
// lower.
void sideFigure(Canvas& c, const Outfit& o, int step) {
  int swing = swingOf(step);
  int bob = step == 1 ? 0 : 1;
  // Legs: back leg darker.
  drawLine(c, 20, 33 + bob, 20 - swing, 44, 4, shade(o.legs, 0.75));
  drawLine(c, 20, 33 + bob, 20 + swing, 44, 4, o.legs);
  fillRect(c, 18 - swing, 44, 24 - swing, 47, shade(o.boots, 0.8));
  fillRect(c, 18 + swing, 44, 24 + swing, 47, o.boots);
  // Body.
  if (o.skirt) {
    fillPolygon(c, {{15, 20.0 + bob}, {25, 20.0 + bob}, {28, 37.0 + bob}, {12, 37.0 + bob}}, o.shirt);
  } else {
    bevelRect(c, 15, 20 + bob, 26, 35 + bob, o.shirt, 1);
    fillRect(c, 15, 31 + bob, 26, 33 + bob, rgb(70, 50, 30));  // belt
  }
  // With swing -4 on step 0, swing / 2 is -2, so the arm ends at x 21 and the hand sits at x 21.
  drawLine(c, 20, 23 + bob, 20 + swing / 2 + 3, 31 + bob, 3.5, shade(o.shirt, 0.8));  // arm
  fillEllipse(c, 23 + swing / 2.0, 32 + bob, 2, 2, o.skin);
  // Head facing right.
  head(c, 20, 12 + bob, 7.5, 8, o.skin);
  c.set(28, 13 + bob, o.skin);  // nose
  c.set(28, 14 + bob, shade(o.skin, 0.85));
  fillEllipse(c, 17, 8 + bob, 7, 5, o.hair);
  fillEllipse(c, 14, 12 + bob, 3.5, 5, o.hair);
  if (o.skirt) fillRect(c, 12, 8 + bob, 16, 22 + bob, o.hair);  // long hair down the back
  fillRect(c, 24, 11 + bob, 26, 14 + bob, rgb(30, 30, 50));     // eye
  c.set(24, 11 + bob, rgb(255, 255, 255));
}

// Step 0 raises the left foot by 2 and step 2 raises the right foot. Each arm rises with the leg
// on the opposite side.
void frontFigure(Canvas& c, const Outfit& o, int step, bool back) {
  int lift = step == 0 ? 2 : 0, lift2 = step == 2 ? 2 : 0;
  int bob = step == 1 ? 0 : 1;
  fillRect(c, 15, 34, 19, 44 - lift, o.legs);
  fillRect(c, 21, 34, 25, 44 - lift2, o.legs);
  fillRect(c, 14, 44 - lift, 19, 47 - lift, o.boots);
  fillRect(c, 21, 44 - lift2, 26, 47 - lift2, o.boots);
  if (o.skirt) {
    fillPolygon(c, {{14, 20.0 + bob}, {26, 20.0 + bob}, {29, 38.0 + bob}, {11, 38.0 + bob}}, o.shirt);
  } else {
    bevelRect(c, 13, 20 + bob, 27, 35 + bob, o.shirt, 1);
    fillRect(c, 13, 31 + bob, 27, 33 + bob, rgb(70, 50, 30));
  }
  drawLine(c, 12, 22 + bob, 11, 32 + bob - lift2, 3.5, shade(o.shirt, 0.8));
  drawLine(c, 28, 22 + bob, 29, 32 + bob - lift, 3.5, shade(o.shirt, 0.8));
  fillEllipse(c, 11, 33 + bob - lift2, 2, 2, o.skin);
  fillEllipse(c, 29, 33 + bob - lift, 2, 2, o.skin);
  head(c, 20, 12 + bob, 8, 8, o.skin);
  // A figure seen from the back is all hair over the head, and the return skips the face.
  if (back) {
    fillEllipse(c, 20, 11 + bob, 8.5, 8.5, o.hair);
    if (o.skirt) fillRect(c, 13, 12 + bob, 28, 23 + bob, o.hair);
    return;
  }
  fillEllipse(c, 20, 7 + bob, 8.5, 4.5, o.hair);
  if (o.skirt) {
    fillRect(c, 11, 7 + bob, 14, 21 + bob, o.hair);
    fillRect(c, 27, 7 + bob, 30, 21 + bob, o.hair);
  }
  fillRect(c, 16, 11 + bob, 18, 14 + bob, rgb(30, 30, 50));
  fillRect(c, 22, 11 + bob, 24, 14 + bob, rgb(30, 30, 50));
  c.set(16, 11 + bob, rgb(255, 255, 255));
  c.set(22, 11 + bob, rgb(255, 255, 255));
  fillRect(c, 18, 16 + bob, 22, 17 + bob, rgb(170, 80, 70));
}

// Pupils looking the way the monster goes.
void eyes(Canvas& c, double cx, double cy, double gap, double r, int facing) {
  // Each pupil is moved 1.5 pixels toward the facing direction, and it stays centred for any other
  // value.
  double lx = facing == FACE_RIGHT ? 1.5 : facing == FACE_LEFT ? -1.5 : 0;
  double ly = facing == FACE_UP ? -1.5 : facing == FACE_DOWN ? 1.5 : 0;
  for (double ex : {cx - gap, cx + gap}) {
    fillEllipse(c, ex, cy, r, r * 1.15, rgb(255, 255, 250));
    fillEllipse(c, ex + lx, cy + ly, r * 0.5, r * 0.6, rgb(20, 10, 20));
  }
}

// On step 0 squash is 2, which makes a wider, flatter ball (rx 17, ry 10, centre y 35). Step 2
// gives rx 15, ry 12 and centre y 37.
void slime(Canvas& c, int facing, int step) {
  double squash = step == 1 ? 0 : step == 0 ? 2 : -2;
  shadedBall(c, 20, 36 - squash / 2, 16 + squash / 2, 11 - squash / 2, rgb(96, 200, 70));
  // Cuts the ball's lower rows back to transparent, so the darker base and the bumps form the
  // bottom edge.
  fillRect(c, 5, 40, 36, 47, KEY);
  fillEllipse(c, 20, 41, 16 + squash / 2, 6, rgb(70, 160, 50));
  for (int i = 0; i < 5; i++) fillEllipse(c, 8 + i * 6, 44 + (i % 2), 2.5, 3, rgb(70, 160, 50));
  eyes(c, 20, 32 - squash / 2, 5, 3.5, facing);
}

void beetle(Canvas& c, int facing, int step) {
  int s = swingOf(step);
  for (int i = 0; i < 3; i++) {
    double lx = 10 + i * 10;
    // Neighbouring legs kick in opposite directions; with s = -4 and i = 0 the foot lands at lx -
    // 1.
    drawLine(c, lx, 38, lx - 3 + (i % 2 ? s : -s) / 2.0, 46, 2, rgb(40, 20, 20));
  }
  bool side = facing == FACE_RIGHT || facing == FACE_LEFT;
  if (side) {
    shadedBall(c, 18, 34, 15, 10, rgb(210, 44, 40));
    drawLine(c, 18, 24, 18, 43, 1, rgb(60, 10, 10));
    shadedBall(c, 33, 36, 6, 6, rgb(50, 40, 50));
    drawLine(c, 35, 31, 39, 24, 1.2, rgb(40, 20, 20));
    fillEllipse(c, 35, 35, 1.8, 1.8, rgb(255, 240, 120));
  } else {
    shadedBall(c, 20, 34, 14, 12, rgb(210, 44, 40));
    drawLine(c, 20, 22, 20, 46, 1, rgb(60, 10, 10));
    // From the front the head is at the bottom and shows eyes; from the back it sits at the top
    // with none.
    if (facing == FACE_DOWN) {
      shadedBall(c, 20, 40, 7, 5, rgb(50, 40, 50));
      fillEllipse(c, 17, 40, 1.6, 1.6, rgb(255, 240, 120));
      fillEllipse(c, 23, 40, 1.6, 1.6, rgb(255, 240, 120));
    } else {
      shadedBall(c, 20, 23, 6, 4, rgb(50, 40, 50));
    }
  }
  for (int i = 0; i < 3; i++) fillEllipse(c, 12 + i * 6, 30 + (i % 2) * 4, 1.5, 1.5, rgb(30, 10, 10));
}

void wisp(Canvas& c, int facing, int step) {
  int hover = step == 1 ? 0 : step == 0 ? -2 : 2;
  Color body = rgb(190, 220, 255);
  shadedBall(c, 20, 24 + hover, 14, 14, body);
  // Extends the ball's lower half down into a hanging body that ends in the hem.
  fillRect(c, 6, 24 + hover, 35, 42 + hover, shade(body, 0.9));
  for (int i = 0; i < 4; i++) {  // wavy hem
    double hx = 9.5 + i * 7;
    // (i + step) % 2 moves the raised scallops one place each frame, so the hem ripples.
    fillEllipse(c, hx, 42 + hover + ((i + step) % 2) * 2, 3.6, 3.6, shade(body, 0.9));
  }
  eyes(c, 20, 24 + hover, 5, 3, facing);
  fillEllipse(c, 20, 32 + hover, 3, 2, rgb(60, 70, 110));
}

void spider(Canvas& c, int facing, int step) {
  int s = swingOf(step);
  Color leg = rgb(60, 30, 80);
  for (int i = 0; i < 4; i++) {
    double dy = 30 + i * 3;
    // With s = ±4, kick is ±2. The right-hand legs use the opposite sign to their left-hand
    // partners.
    int kick = (i % 2 ? s : -s) / 2;
    drawLine(c, 14, dy, 4, dy + 4 + kick, 2, leg);
    drawLine(c, 4, dy + 4 + kick, 2, 47, 2, leg);
    drawLine(c, 26, dy, 36, dy + 4 - kick, 2, leg);
    drawLine(c, 36, dy + 4 - kick, 38, 47, 2, leg);
  }
  shadedBall(c, 20, 33, 12, 10, rgb(150, 70, 190));
  fillEllipse(c, 20, 29, 4, 3, rgb(250, 200, 80));  // mark on the back
  eyes(c, 20, 38, 4, 2.5, facing);
}

void imp(Canvas& c, int facing, int step) {
  int s = swingOf(step);
  fillRect(c, 13 + s / 2, 40, 18 + s / 2, 47, rgb(120, 50, 20));
  fillRect(c, 22 - s / 2, 40, 27 - s / 2, 47, rgb(120, 50, 20));
  // The horns are painted before the head so the ball covers their bases.
  fillPolygon(c, {{9, 22}, {12, 8}, {16, 20}}, rgb(250, 240, 220));
  fillPolygon(c, {{31, 22}, {28, 8}, {24, 20}}, rgb(250, 240, 220));
  shadedBall(c, 20, 29, 13, 13, rgb(244, 130, 40));
  eyes(c, 20, 26, 5, 3.2, facing);
  fillPolygon(c, {{14, 34}, {26, 34}, {20, 38}}, rgb(120, 30, 20));
}

}  // namespace

void paintPlayer(Canvas& c, const PaintArgs& a) {
  const Outfit& o = OUTFITS[a.num(0) ? 1 : 0];
  int facing = facingFromWord(a.words.size() > 1 ? a.words[1] : "right");
  int step = a.num(2, 1);
  // The figure is drawn on its own transparent layer so that outline() rings only the figure. The
  // paste mirrors the right-facing picture for left.
  Canvas layer(c.w, c.h);
  if (facing == FACE_RIGHT || facing == FACE_LEFT) {
    sideFigure(layer, o, step);
  } else {
    frontFigure(layer, o, step, facing == FACE_UP);
  }
  outline(layer, rgb(24, 18, 20));
  c.paste(layer, 0, 0, facing == FACE_LEFT);
}

void paintMonster(Canvas& c, const PaintArgs& a) {
  int look = a.num(0, 1);
  int facing = facingFromWord(a.words.size() > 1 ? a.words[1] : "right");
  int step = a.num(2, 1);
  // Drawn facing right and mirrored for left, so the eyes keep their meaning.
  int drawFacing = facing == FACE_LEFT ? FACE_RIGHT : facing;
  Canvas layer(c.w, c.h);
  // Looks 2 to 5 pick a monster; any other number gives the slime.
  switch (look) {
    case 2: beetle(layer, drawFacing, step); break;
    case 3: wisp(layer, drawFacing, step); break;
    case 4: spider(layer, drawFacing, step); break;
    case 5: imp(layer, drawFacing, step); break;
    default: slime(layer, drawFacing, step); break;
  }
  outline(layer, rgb(20, 12, 24));
  c.paste(layer, 0, 0, facing == FACE_LEFT);
}

void paintDead(Canvas& c, const PaintArgs&) {
  Canvas layer(40, 40);
  fillRect(layer, 9, 12, 31, 36, rgb(150, 150, 164));
  fillEllipse(layer, 20, 12, 11, 8, rgb(150, 150, 164));
  // Starts at y 4 so the ellipse's top (12 - 8) is included. The shading falls from 1.1 at x 9 to
  // 0.68 at x 30, plus up to 0.08 of noise.
  for (int y = 4; y < 36; y++)
    for (int x = 9; x < 31; x++)
      if (layer.opaque(x, y))
        layer.set(x, y, shade(rgb(150, 150, 164), 1.1 - (x - 9) * 0.02 + noise(x, y, 171) * 0.08));
  fillRect(layer, 18, 10, 22, 27, rgb(80, 80, 96));
  fillRect(layer, 14, 14, 26, 18, rgb(80, 80, 96));
  fillRect(layer, 4, 36, 36, 39, rgb(86, 140, 64));
  fillEllipse(layer, 8, 34, 2, 2, rgb(250, 220, 80));
  fillEllipse(layer, 32, 34, 2, 2, rgb(230, 120, 200));
  outline(layer, rgb(24, 24, 32));
  c.paste(layer, 0, 0);
}

void paintPointer(Canvas& c, const PaintArgs&) {
  Canvas layer(40, 40);
  // The arrow's tip is at (1, 1); the smaller pale polygon inside it is the highlight.
  fillPolygon(layer, {{1, 1}, {1, 24}, {7, 19}, {11, 28}, {15, 26}, {11, 17}, {19, 17}}, rgb(255, 226, 110));
  fillPolygon(layer, {{2, 3}, {2, 14}, {10, 12}}, rgb(255, 250, 220));
  outline(layer, rgb(30, 16, 4));
  c.paste(layer, 0, 0);
}
