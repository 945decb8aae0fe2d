// The 800x600 window or full screen, its caption and icon, and the flip.
#pragma once
#include <SDL/SDL.h>

extern SDL_Surface* g_screen;

// 0 on success, -1 when SDL or the first video mode cannot be set up.
int initVideo();
// 0 on success, -2 when the mode cannot be set (the previous mode is kept).
int setVideoMode();
// Clears the whole screen to black.
void clearScreen();
// Shows the frame (SDL_Flip), taking scripted screenshots first.
void flipScreen();
