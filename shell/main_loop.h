// Start-up, the main loop and shutdown of the game. The program (program/)
// runs them: start-up, a pass a frame while g_quit is 0, shutdown.
#pragma once
#include <string>

// Start-up up to the first screen (the intro, the --level level, or the hub
// level under the main menu; with --edit, none: the editor opens its own).
// Returns 0, or -1 when the game could not start (the display could not be
// opened, or --level names no readable file; the terminal has been told).
int startGame();
// One pass of the main loop (or of the intro while it plays).
void mainLoopPass();
void shutDown();
// Starts straight into a level with a new player and an empty level list
// (--level FILE, and the editor's play-test).
void startIntoLevel(const char* path);
// The same with the level file's text held in memory (the editor's level);
// path names it in messages.
void startIntoLevelText(const std::string& text, const char* path);
