// The characters of a level file's grid: the one table that says which byte
// stands for which type code, which bytes leave their cell empty (with the
// player's start and the monsters as side effects), and which byte a type is
// written back as. The level reader, the saver, the test boards and the
// manual's pictures all read it.
#pragma once

// What a grid byte does to its cell.
enum GridRole {
  GRID_EMPTY,         // nothing stands on the cell
  GRID_PLAYER_START,  // empty; the player starts here
  GRID_MONSTER,       // empty; a monster starts here
  GRID_OBJECT,        // an object of the byte's type code
};

constexpr unsigned char GRID_CHAR_PLAYER = 'S';
constexpr unsigned char GRID_CHAR_EMPTY = ' ';

// The role of any byte; a byte the table does not list is an object.
GridRole gridCharRole(unsigned char byte);
// The type code of an object byte: the table's, or the byte's own value.
int gridCharType(unsigned char byte);
// The monster variant (1..5) of a GRID_MONSTER byte.
int gridCharMonster(unsigned char byte);
// True for the bytes the game gives a meaning: the empty markers, the
// player's start, the monsters and the characters of the objects it draws.
// Any other byte is still read, as an object of its own code.
bool isGridCharacter(unsigned char byte);
// The character the table lists for a type code (a special character before
// the type's own code), or -1 when no listed byte stands for it.
int gridCharOfType(int type);
// The byte a saved game writes for an object that has no grid character of
// its own (one made during play): its own code when that reads back as the
// type (or as an empty cell), else the table's character, else a blank.
unsigned char savedByteOfType(int type);
