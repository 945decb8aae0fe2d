// The three bitmap fonts and text drawing: 32x32 glyph boxes, 16 a row from
// the space character, 16-pixel advance.
#pragma once
#include <SDL/SDL.h>

extern SDL_Surface* g_fonts[3];
extern SDL_Surface* g_font;

void loadFonts();
void freeFonts();
void selectFont(int n);
void drawText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void drawTextWave(int x, int y, int amplitude, const char* format, ...) __attribute__((format(printf, 4, 5)));
