// Checks of the surroundings made before start-up, before anything is read
// or written: a display to draw on, and the folder that holds the game's data.
#pragma once

// False when SDL would find no video driver but a text-mode one: no
// DISPLAY and no SDL_VIDEODRIVER chosen by the user. A named driver is
// always honoured.
bool displayAvailable();

// When neither "game.dat" nor "data/" is in the working folder, changes to
// the folder the program lives in and says so in one line on standard output.
// Paths given on the command line (--level, script output) are then taken
// from that folder, as the game's own are.
void enterGameFolder();
