// The manual's legend pictures, one a graphic set (legend.cpp).
#pragma once
#include <string>

// The screen the legends are drawn on: as wide as the game's, tall enough for the longest.
constexpr int LEGEND_WIDTH = 800;
constexpr int LEGEND_MAX_HEIGHT = 1400;

// Draws OUT_DIR/legend-<set>.png for every graphic set on g_screen, which
// must be LEGEND_WIDTH x LEGEND_MAX_HEIGHT at 32 bits, with the cell table
// loaded and the fonts readable from data/font. False (after a message)
// when a picture cannot be written.
bool drawLegends(const std::string& outDir);
