// The state file of the test seam: the current level as the saved game
// writes it, then the player, the first open menu and the game clock, and
// the notice on the screen while there is one.
#pragma once

void writeStateFile(const char* path);
