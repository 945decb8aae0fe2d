// Start-up, the main loop and shutdown of the game.
#pragma once
#include <string>

// The whole game: start-up, the loop while g_quit is 0, shutdown.
// Returns 0 after a normal shutdown, -1 when the game could not start (the
// display could not be opened, or --level names no readable file; the
// terminal has been told).
int runGame();
// Starts straight into a level with a new player and an empty level list:
// --level FILE, and the editor's play-test with the level's text.
void startIntoLevel(const char* path);
void startIntoLevelText(const std::string& text, const char* path);

// The pieces of runGame, for benchmarks that drive the loop themselves.
// startGame returns 0, or -1 when the game could not start.
int startGame();
void mainLoopPass();
void shutDown();
