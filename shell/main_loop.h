// Start-up, the main loop and shutdown of the game.
#pragma once

// The whole game: start-up, the loop while g_quit is 0, shutdown.
// Returns 0 after a normal shutdown, -1 when the video could not start.
int runGame();
