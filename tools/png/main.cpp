// bmp2png: converts a BMP (the game's icon or one of its screenshots) to a
// PNG, enlarged by a whole factor with every pixel kept sharp; magenta
// (255, 0, 255), the game's transparent colour, becomes transparent.
// Usage: bmp2png IN.bmp OUT.png [SCALE]
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/png/png_writer.h"

static const int MAX_SCALE = 16;

static RgbaImage scaledCopy(SDL_Surface* rgba, int scale) {
  RgbaImage image;
  image.width = rgba->w * scale;
  image.height = rgba->h * scale;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < image.height; y++) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + (y / scale) * rgba->pitch;
    for (int x = 0; x < image.width; x++) {
      Uint32 pixel;
      memcpy(&pixel, row + (x / scale) * 4, 4);
      Uint8 r, g, b;
      SDL_GetRGB(pixel, rgba->format, &r, &g, &b);
      bool transparent = r == 255 && g == 0 && b == 255;
      uint8_t* out = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      out[0] = r;
      out[1] = g;
      out[2] = b;
      out[3] = transparent ? 0 : 255;
    }
  }
  SDL_UnlockSurface(rgba);
  return image;
}

int main(int argc, char** argv) {
  int scale = argc == 4 ? atoi(argv[3]) : 1;
  if ((argc != 3 && argc != 4) || scale < 1 || scale > MAX_SCALE) {
    fprintf(stderr, "usage: bmp2png IN.bmp OUT.png [SCALE 1..%d]\n", MAX_SCALE);
    return 2;
  }
  SDL_Surface* bmp = SDL_LoadBMP(argv[1]);
  if (!bmp) {
    fprintf(stderr, "bmp2png: cannot read %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  // Blitting into a 32-bit surface gives one pixel layout whatever the BMP's depth.
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, bmp->w, bmp->h, 32, 0x00ff0000, 0x0000ff00,
                                           0x000000ff, 0);
  if (rgba) SDL_BlitSurface(bmp, nullptr, rgba, nullptr);
  SDL_FreeSurface(bmp);
  if (!rgba) {
    fprintf(stderr, "bmp2png: cannot convert %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  bool ok = writePng(argv[2], scaledCopy(rgba, scale));
  SDL_FreeSurface(rgba);
  return ok ? 0 : 1;
}
