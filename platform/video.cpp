// The video mode: window or full screen, caption, icon, clearing and flipping.
#include "platform/video.h"

#include <cstdio>
#include <cstring>

#include "archive/pak.h"
#include "platform/display_retry.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/script.h"
#include "platform/signals.h"
#include "platform/stdio_redirect.h"

SDL_Surface* g_screen = nullptr;

static const char* const CAPTION = "Brindlemoor v1.05";
static const char* const ICON_FILE = "icon.bmp";
static int s_modeFullscreen = 0;  // the full-screen flag of the mode in use

static SDL_Surface* openMode(int fullscreen, int colorDepth) {
  return SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, colorDepth, fullscreen ? SDL_FULLSCREEN : 0);
}

static void setCaptionAndIcon() {
  SDL_WM_SetCaption(CAPTION, nullptr);
  // A loose, regular file (a FIFO would block); a missing icon is not reported.
  FILE* iconFile = openRegularFile(ICON_FILE);
  SDL_Surface* icon = iconFile ? SDL_LoadBMP_RW(SDL_RWFromFP(iconFile, 1), 1) : nullptr;
  if (icon) {
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
  }
}

int setVideoMode(const VideoSettings& settings) {
  SDL_Surface* screen = openMode(settings.fullscreen, settings.colorDepth);
  if (!screen) {
    fprintf(stderr, "Couldn't set video mode: %s\n", SDL_GetError());
    if (!g_screen) return -2;
    // Keep a usable surface: go back to the mode that worked.
    g_screen = openMode(s_modeFullscreen, settings.colorDepth);
    if (g_screen) setCaptionAndIcon();
    return -2;
  }
  g_screen = screen;
  s_modeFullscreen = settings.fullscreen;
  printf("Set %dx%d at %d bits-per-pixel mode\n", SCREEN_WIDTH, SCREEN_HEIGHT,
         g_screen->format->BitsPerPixel);
  setCaptionAndIcon();
  char driver[80] = "";
  SDL_VideoDriverName(driver, sizeof driver);
  printf("VIDEO_DRIVER: %s\n", driver);
  return 0;
}

int videoFullscreen() { return s_modeFullscreen; }

// The display's last refusal, kept for the terminal: SDL_Quit forgets it.
static char s_displayError[256];
// The settings initVideo was handed, for each try.
static VideoSettings s_firstSettings;

// SDL and the first video mode, one try; a failed try leaves SDL shut down.
static int openDisplayOnce() {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == -1) {
    printf("Could not initialize SDL: %s.\n", SDL_GetError());
  } else {
    printf("SDL initialized.\n");
    if (setVideoMode(s_firstSettings) == 0) return 0;
  }
  snprintf(s_displayError, sizeof s_displayError, "%s", SDL_GetError());
  SDL_Quit();
  return -1;
}

int initVideo(const VideoSettings& settings) {
  s_firstSettings = settings;
  if (openWithRetries(openDisplayOnce) != 0) {
    sayOnTerminal("brindlemoor: I cannot open the display: %s\n", s_displayError);
    return -1;
  }
  installQuitSignals();  // after SDL, which installs handlers of its own
  SDL_ShowCursor(SDL_DISABLE);
  memset(g_keys, 0, sizeof g_keys);
  loadFonts();
  return 0;
}

void clearScreen() {
  if (!g_screen) return;
  Uint32 black = SDL_MapRGB(g_screen->format, 0, 0, 0);
  // Where black is all zero bits (every 16- and 32-bit screen), the C
  // library's memset clears the screen much faster than SDL's own fill loop.
  if (black == 0 && !SDL_MUSTLOCK(g_screen)) {
    memset(g_screen->pixels, 0, static_cast<size_t>(g_screen->pitch) * g_screen->h);
  } else {
    SDL_FillRect(g_screen, nullptr, black);
  }
}

void flipScreen() {
  if (!g_screen) return;
  scriptBeforeFlip(g_screen);
  SDL_Flip(g_screen);
  scriptAfterFlip();
}
