// Input state, the game clock and the busy wait.
#include "platform/input.h"

#include "platform/script.h"
#include "platform/signals.h"

unsigned char g_keys[SDLK_LAST];
int g_mouseX = 0;
int g_mouseY = 0;
int g_mouseLeft = 0;
int g_mouseRight = 0;
int g_ticks = 0;
Uint32 g_lastSdlTicks = 0;

static void setKey(SDLKey sym, unsigned char state) {
  if (sym < 0 || sym >= SDLK_LAST) return;
  g_keys[sym] = state;
  // Both Ctrl keys share one state: either sets both, either clears both.
  if (sym == SDLK_LCTRL) g_keys[SDLK_RCTRL] = state;
  if (sym == SDLK_RCTRL) g_keys[SDLK_LCTRL] = state;
}

void pumpEvents() {
  scriptBeforePump();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    recordEvent(event);
    switch (event.type) {
      case SDL_KEYDOWN: setKey(event.key.keysym.sym, 1); break;
      case SDL_KEYUP: setKey(event.key.keysym.sym, 0); break;
      case SDL_MOUSEMOTION:
        g_mouseX = event.motion.x;
        g_mouseY = event.motion.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) g_mouseLeft = 1;
        if (event.button.button == SDL_BUTTON_RIGHT) g_mouseRight = 1;
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) g_mouseLeft = 0;
        if (event.button.button == SDL_BUTTON_RIGHT) g_mouseRight = 0;
        break;
      default:
        // Closing the window is ignored on purpose: the game quits through
        // F10, Alt+F4 or its menus.
        break;
    }
  }
  // Ctrl+C in a terminal and SIGTERM end the game in order, as F10 does.
  if (quitSignalReceived()) g_keys[SDLK_F10] = 1;
}

void tickClock() {
  Uint32 now = platformTicks();
  g_ticks += static_cast<int>(now - g_lastSdlTicks);
  g_lastSdlTicks = now;
}

void resumeClock() { g_lastSdlTicks = platformTicks(); }

void wait(int ms) {
  if (ms <= 0) return;
  if (virtualClockInUse()) {
    // On the virtual clock the wait passes at once; the game clock still
    // stands still because the last update follows the platform clock.
    advanceVirtualClock(static_cast<Uint32>(ms));
    g_lastSdlTicks = platformTicks();
    return;
  }
  Uint32 end = SDL_GetTicks() + static_cast<Uint32>(ms);
  while (SDL_GetTicks() < end) SDL_Delay(1);  // same timing as a pure spin, without burning a core
  g_lastSdlTicks = SDL_GetTicks();
}
