// Shared set-up of the sprite, bitmap and font unit tests: SDL on the dummy
// video driver with an 800x600 screen, a private working folder, and small
// helpers that write test images and read screen pixels.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb MAGENTA = {255, 0, 255};
constexpr Rgb BLACK = {0, 0, 0};

class ArtFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Reopens the screen at another depth (16 or 32).
  void openScreen(int bpp);

  std::string m_dir;
  std::string m_oldDir;
};

// Writes a 24-bit BMP of w x h into the working folder; paint(x, y) gives each pixel.
template <typename Paint>
bool writeTestBmp(const char* path, int w, int h, Paint paint) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0xff00, 0xff, 0);
  if (!s) return false;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      Rgb c = paint(x, y);
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
      Uint32 v = SDL_MapRGB(s->format, c.r, c.g, c.b);
      p[0] = v & 0xff;
      p[1] = (v >> 8) & 0xff;
      p[2] = (v >> 16) & 0xff;
    }
  }
  int result = SDL_SaveBMP(s, path);
  SDL_FreeSurface(s);
  return result == 0;
}

bool writeTextFile(const char* path, const char* text);
Rgb screenPixel(int x, int y);
void fillScreen(Rgb c);
// A colour that names a box of a grid image: red = column, green = row, blue 100.
Rgb boxColour(int col, int row);
