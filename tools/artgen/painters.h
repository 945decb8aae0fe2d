// The picture painters of the art generator. Each paints one cell picture
// into a canvas of the cell's size, from the words that follow its name on
// a cell line of data/art/cells.art.
#pragma once
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

struct PaintArgs {
  std::vector<std::string> words;
  int num(size_t i, int fallback = 0) const;
};

typedef void (*Painter)(Canvas& c, const PaintArgs& a);

// Null for an unknown name.
Painter findPainter(const std::string& name);

// The painters, by family.
void paintBlank(Canvas& c, const PaintArgs& a);
void paintWall(Canvas& c, const PaintArgs& a);     // style 0..2, role 0..20
void paintDeco(Canvas& c, const PaintArgs& a);     // steel grate zigzag planks marble logleft logright
void paintSoft(Canvas& c, const PaintArgs& a);     // peat sand heather moss snow gravel
void paintCrystal(Canvas& c, const PaintArgs& a);  // kind 0..9, sparkle step 0..3
void paintRock(Canvas& c, const PaintArgs& a);
void paintBall(Canvas& c, const PaintArgs& a);     // frame 0..7
void paintFragile(Canvas& c, const PaintArgs& a);  // stage 0 = whole .. 7
void paintSlippery(Canvas& c, const PaintArgs& a);
void paintShell(Canvas& c, const PaintArgs& a);  // stage 0 = whole .. 7
void paintPushBlock(Canvas& c, const PaintArgs& a);
void paintUrn(Canvas& c, const PaintArgs& a);         // stage 0 = whole .. 7
void paintTeleporter(Canvas& c, const PaintArgs& a);  // phase 0..3
void paintTeleportMark(Canvas& c, const PaintArgs& a);
void paintBreaker(Canvas& c, const PaintArgs& a);
void paintBreakWall(Canvas& c, const PaintArgs& a);
void paintBomb(Canvas& c, const PaintArgs& a);
void paintSwitch(Canvas& c, const PaintArgs& a);   // 0 or 1
void paintSpring(Canvas& c, const PaintArgs& a);   // extension 0..4
void paintPuff(Canvas& c, const PaintArgs& a);     // frame 0..11
void paintVanish(Canvas& c, const PaintArgs& a);   // frame 0..5
void paintPlayer(Canvas& c, const PaintArgs& a);   // figure 0/1, facing, step
void paintMonster(Canvas& c, const PaintArgs& a);  // look 1..5, facing, step
void paintDead(Canvas& c, const PaintArgs& a);
void paintPointer(Canvas& c, const PaintArgs& a);
void paintScreen(Canvas& c, const PaintArgs& a);       // logo intro banner panel title dialog backdrop
void paintArrowButton(Canvas& c, const PaintArgs& a);  // up / down
void paintButtonPlate(Canvas& c, const PaintArgs& a);
void paintEmblem(Canvas& c, const PaintArgs& a);  // 0..5
void paintIcon(Canvas& c, const PaintArgs& a);

// Shared by several families.
void paintGem(Canvas& c, int kind, double cx, double cy, double size);
// Facings of the figures, in cell order.
enum Facing { FACE_RIGHT = 0, FACE_UP = 1, FACE_DOWN = 2, FACE_LEFT = 3 };
int facingFromWord(const std::string& word);
