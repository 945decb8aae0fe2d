// The table of painter names.
#include "tools/artgen/painters.h"

#include <cstdlib>
#include <cstring>

// Words are indexed from 0. An index past the end gives `fallback`, and a word that is present but
// not a number gives atoi's 0. So for words {"3", "x"}, num(0) is 3, num(1) is 0 and num(5, 7) is
// 7.
int PaintArgs::num(size_t i, int fallback) const {
  return i < words.size() ? atoi(words[i].c_str()) : fallback;
}

// Only the exact lowercase words up, down and left are recognised; anything else, including an
// empty or misspelled word, falls through to FACE_RIGHT.
int facingFromWord(const std::string& word) {
  if (word == "up") return FACE_UP;
  if (word == "down") return FACE_DOWN;
  if (word == "left") return FACE_LEFT;
  return FACE_RIGHT;
}

void paintBlank(Canvas&, const PaintArgs&) {}

Painter findPainter(const std::string& name) {
  static const struct {
    const char* name;
    Painter painter;
  } table[] = {
      {"blank", paintBlank},
      {"wall", paintWall},
      {"deco", paintDeco},
      {"soft", paintSoft},
      {"crystal", paintCrystal},
      {"rock", paintRock},
      {"ball", paintBall},
      {"fragile", paintFragile},
      {"slippery", paintSlippery},
      {"shell", paintShell},
      {"pushblock", paintPushBlock},
      {"urn", paintUrn},
      {"teleporter", paintTeleporter},
      {"teleportmark", paintTeleportMark},
      {"breaker", paintBreaker},
      {"breakwall", paintBreakWall},
      {"bomb", paintBomb},
      {"switch", paintSwitch},
      {"spring", paintSpring},
      {"puff", paintPuff},
      {"vanish", paintVanish},
      {"player", paintPlayer},
      {"monster", paintMonster},
      {"dead", paintDead},
      {"pointer", paintPointer},
      {"screen", paintScreen},
      {"arrowbutton", paintArrowButton},
      {"buttonplate", paintButtonPlate},
      {"emblem", paintEmblem},
      {"icon", paintIcon},
  };
  // A linear scan with an exact, case-sensitive comparison of the name.
  for (const auto& entry : table)
    if (name == entry.name) return entry.painter;
  return nullptr;
}
