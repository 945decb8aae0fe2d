// Input state and the game clock. Keys, mouse and clock are plain globals
// polled by the game; a consumer clears a key entry to consume a press.
#pragma once
#include <SDL/SDL.h>

extern unsigned char g_keys[SDLK_LAST];
extern int g_mouseX;
extern int g_mouseY;
extern int g_mouseLeft;
extern int g_mouseRight;

extern int g_ticks;            // the game clock in ms
extern Uint32 g_lastSdlTicks;  // platform ticks at the last clock update

// Drains the event queue into the state above.
void pumpEvents();
// Advances g_ticks by the platform time since the last update.
void tickClock();
// Forgets the time since the last update (the next tickClock adds only what follows).
void resumeClock();
// Busy delay of ms milliseconds during which the game clock stands still.
void wait(int ms);
