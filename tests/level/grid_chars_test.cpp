// The grid-character table: what a byte stands for, and the byte a saved game
// writes for an object made during play reads back as the same object.
#include <gtest/gtest.h>

#include "level/grid_chars.h"
#include "objects/game_object.h"
#include "sprites/cells.h"

TEST(GridChars, BytesGiveTheirRoleAndType) {
  const struct {
    unsigned char byte;
    GridRole role;
    int type;
    bool listed;
  } cases[] = {
      {' ', GRID_EMPTY, ' ', true},
      {'\0', GRID_EMPTY, 0, true},
      {'<', GRID_EMPTY, '<', true},
      {'S', GRID_PLAYER_START, 'S', true},
      {'q', GRID_MONSTER, 'q', true},
      {'*', GRID_OBJECT, TYPE_ROCK, true},
      {'D', GRID_OBJECT, TYPE_ROCK, true},
      {'X', GRID_OBJECT, CELL_GRATE, true},
      {'Z', GRID_OBJECT, CELL_ZIGZAG, true},
      {'7', GRID_OBJECT, CELL_CRYSTAL_7, true},
      {'y', GRID_OBJECT, CELL_MOOR_POST, true},
      {'Q', GRID_OBJECT, 'Q', false},
      {200, GRID_OBJECT, 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(c.role, gridCharRole(c.byte));
    EXPECT_EQ(c.type, gridCharType(c.byte));
    EXPECT_EQ(c.listed, isGridCharacter(c.byte));
  }
  EXPECT_EQ(1, gridCharMonster('m'));
  EXPECT_EQ(5, gridCharMonster('q'));
  EXPECT_EQ('*', gridCharOfType(TYPE_ROCK));  // the special character comes first
  EXPECT_EQ(-1, gridCharOfType(TYPE_VANISH));
}

TEST(GridChars, EverySavedByteReadsBackAsItsType) {
  for (int type = 0; type < MAX_CELLS; type++) {
    SCOPED_TRACE(type);
    unsigned char byte = savedByteOfType(type);
    if (gridCharRole(byte) == GRID_OBJECT)
      EXPECT_EQ(type, gridCharType(byte));
    else
      EXPECT_TRUE(byte == GRID_CHAR_EMPTY || byte == type) << "only the spring arm's own byte is empty";
  }
  EXPECT_EQ(TYPE_SPRING, savedByteOfType(TYPE_SPRING));  // its own byte, as before the table
  EXPECT_EQ('#', savedByteOfType(TYPE_BREAKABLE_WALL));  // its own byte would be the player's start
  EXPECT_EQ(GRID_CHAR_EMPTY, savedByteOfType(TYPE_VANISH));
}
