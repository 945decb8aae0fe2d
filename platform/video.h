// The 800x600 window or full screen, its caption and icon, and the flip.
// The video is handed the settings it needs; it keeps no settings of its own.
#pragma once
#include <SDL/SDL.h>

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;

extern SDL_Surface* g_screen;

struct VideoSettings {
  int fullscreen;  // 0 = a window
  int colorDepth;  // bits per pixel asked of the mode
};

// 0 on success, -1 when SDL or the first video mode cannot be set up.
int initVideo(const VideoSettings& settings);
// 0 on success, -2 when the mode cannot be set (the previous mode is kept).
int setVideoMode(const VideoSettings& settings);
// The full-screen flag of the mode in use (the one asked for, unless a
// switch failed and the previous mode was kept).
int videoFullscreen();
// Clears the whole screen to black.
void clearScreen();
// Shows the frame (SDL_Flip), taking scripted screenshots first.
void flipScreen();
