// Placeholder until bitmaps and fonts arrive: nothing is drawn.
#include "platform/bitmap.h"
#include "platform/font.h"

SDL_Surface* g_fonts[3] = {};
SDL_Surface* g_font = nullptr;
void loadFonts() {}
void freeFonts() {}
void selectFont(int) {}
void drawText(int, int, const char*, ...) {}
void drawTextWave(int, int, int, const char*, ...) {}
