// A test board: a level built in g_currentLevel from a small picture, stepped
// by hand in 20 ms steps the way the level tick does, and drawn back as a
// picture for comparison.
#pragma once
#include <string>
#include <vector>

struct KeyEvent {
  int beforeStep;  // applied before this step (1 = the first step)
  int key;         // SDL key symbol
  bool down;
};

// Builds the level from rows of level-file characters (missing rows and
// columns are empty): 'S' places the player (no 'S': no player), 'm'..'q'
// add monsters, '0'..'9' count as goals; everything else maps to its type
// code as in level files.
void buildBoard(const std::vector<std::string>& rows, int floating = 0);
// Frees the level, its objects, the monsters and the player.
void clearBoard();
// One 20 ms step: the clock moves on 20 ms and the level ticks, which runs
// the objects from the bottom row up and left to right, the monsters, the player.
void stepBoard();
void stepBoard(int steps, const std::vector<KeyEvent>& keys = {});
int stepsTaken();

// The board as rows of characters: 'S' the player, 'm' a live monster on an
// empty cell, '.' a reserved cell, ' ' a free cell, objects by their level
// character; '^' the spring arm, '!' the extended spring, '$' the turned flip
// switch, '~' every other animation.
std::vector<std::string> boardPicture();
// The picture's first rows.size() rows, each cut to the width of its expected row.
std::vector<std::string> boardPictureLike(const std::vector<std::string>& rows);
