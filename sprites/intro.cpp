// The start-up intro: the logo fades in and out over "PRESENTS", then the
// full-screen picture stands for five seconds. Escape, Space or F10 skips it.
// The main loop runs its frames (shell/main_loop.cpp).
#include "sprites/intro.h"

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/input.h"
#include "sound/sound_bank.h"
#include "sprites/cell_ids.h"
#include "sprites/cells.h"

constexpr int LOGO_CELL = CELL_LOGO;
constexpr int PICTURE_CELL = CELL_INTRO_PICTURE;
constexpr int LOGO_X = 255;
constexpr int LOGO_Y = 230;

enum IntroStage { STAGE_START = 0, STAGE_LOGO = 1, STAGE_PICTURE = 2, STAGE_DONE = 10 };

static int s_stage = STAGE_START;
static int s_start = 0;  // the game clock when the sequence began
static bool s_playing = false;

// Alpha rises 1 per 5 ms to 220, holds until 2200 ms, then falls 1 per 10 ms.
static int logoAlpha(int t) {
  int alpha = t < 2200 ? t / 5 : (4400 - t) / 10;
  return alpha > 220 ? 220 : alpha;
}

static void setLogoAlpha(int alpha) {
  int sheet = g_cells[LOGO_CELL].sheet;
  if (sheet <= 0 || sheet >= MAX_BITMAPS || !g_bitmaps[sheet].surface) return;
  SDL_SetAlpha(g_bitmaps[sheet].surface, SDL_SRCALPHA, static_cast<Uint8>(alpha));
}

// One frame of the sequence; returns true when it has finished.
static bool introFrame(int t) {
  if (s_stage == STAGE_START) {
    playCue(SAMPLE_ARPEGGIO);
    s_stage = STAGE_LOGO;
  }
  switch (s_stage) {
    case STAGE_LOGO:
      if (t < 4400) setLogoAlpha(logoAlpha(t));
      drawCell(LOGO_CELL, LOGO_X, LOGO_Y, -1);
      if (t > 1900 && t < 4500) drawText(330, 350, "PRESENTS");
      if (t > 5000) {
        s_stage = STAGE_PICTURE;
        playCue(SAMPLE_SWELL);
      }
      return false;
    case STAGE_PICTURE:
      drawCell(PICTURE_CELL, 0, 0, -1);
      if (t > 10000) s_stage = STAGE_DONE;
      return false;
    default: return true;
  }
}

bool startIntro() {
  if (s_stage != STAGE_START) return false;  // shown at most once a run
  tickClock();
  s_start = g_ticks;
  s_playing = true;
  return true;
}

bool introPlaying() { return s_playing; }

bool drawIntroFrame() { return introFrame(g_ticks - s_start); }

bool introSkipKeyHeld() { return g_keys[SDLK_ESCAPE] || g_keys[SDLK_SPACE] || g_keys[SDLK_F10]; }

void stopIntro() { s_playing = false; }
