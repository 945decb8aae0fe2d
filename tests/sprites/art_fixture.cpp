// The unit-test set-up shared by the sprite, bitmap and font tests.
#include "tests/sprites/art_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/bitmap.h"
#include "platform/video.h"
#include "sprites/cells.h"
#include "tests/support/game_runner.h"

// Saves the current folder so TearDown can return to it, then works inside a fresh temporary
// folder with an empty "data" subfolder, so the relative paths the tests write and load stay
// private to each test. If getcwd fails, "." is kept.
void ArtFixture::SetUp() {
  char cwd[4096];
  m_oldDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  m_dir = makeTempDir("art");
  ASSERT_FALSE(m_dir.empty());
  ASSERT_EQ(0, chdir(m_dir.c_str()));
  mkdir("data", 0755);
  // The dummy driver must be chosen before SDL_Init so the video tests run without any display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
  openScreen(32);
}

void ArtFixture::openScreen(int bpp) {
  // Each call replaces g_screen with a new 800x600 software surface. Filling it black gives pixel
  // reads a known starting colour.
  g_screen = SDL_SetVideoMode(800, 600, bpp, SDL_SWSURFACE);
  ASSERT_NE(nullptr, g_screen);
  fillScreen(BLACK);
}

// g_screen is cleared because SDL_Quit releases the video surface, and no later code may use that
// pointer.
void ArtFixture::TearDown() {
  freeCells();
  g_screen = nullptr;
  SDL_Quit();
  if (chdir(m_oldDir.c_str()) != 0) perror("chdir");
}

bool writeTextFile(const char* path, const char* text) {
  FILE* f = fopen(path, "w");
  if (!f) return false;
  fputs(text, f);
  return fclose(f) == 0;
}

// Reads one pixel straight from the screen's memory, using pitch and bytes per pixel. Only 2-byte
// pixels are read as 16 bits; every other depth is read as 32 bits, which fits the two depths
// openScreen is used with. The caller keeps x and y inside the 800x600 screen.
Rgb screenPixel(int x, int y) {
  SDL_Surface* s = g_screen;
  int bpp = s->format->BytesPerPixel;
  Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * bpp;
  Uint32 v = bpp == 2 ? *reinterpret_cast<Uint16*>(p) : *reinterpret_cast<Uint32*>(p);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

void fillScreen(Rgb c) { SDL_FillRect(g_screen, nullptr, SDL_MapRGB(g_screen->format, c.r, c.g, c.b)); }

// Each step of 8 is centred by the +4. For example, column 2, row 3 gives (20, 28, 100).
Rgb boxColour(int col, int row) { return {col * 8 + 4, row * 8 + 4, 100}; }
