// The monster list's MONSTERS block: 40-byte little-endian records, refused
// counts, short and broken blocks, and the grid limit of 31 monsters.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "objects/monsters.h"

namespace {

// Reads the temp file from its start byte by byte, so the written block can be compared byte for
// byte, embedded zeros included.
std::string contentsOf(FILE* file) {
  std::string text;
  rewind(file);
  int c;
  while ((c = fgetc(file)) != EOF) text += static_cast<char>(c);
  return text;
}

// Hands pak_fromStream a temp file already rewound to the first byte. The tests release it with
// pak_fclose.
PakFile* fileWith(const std::string& bytes) {
  FILE* file = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), file);
  rewind(file);
  return pak_fromStream(file);
}

TEST(MonsterRecords, WriteAndReadBackThreeWithOneDead) {
  MonsterList list;
  list.add(1, 2, 1);
  list.add(3, 4, 5);
  list.add(5, 6, 2);
  list.monsters[1].alive = 0;
  list.monsters[2].x = 5 * 40 - 40;  // walking right into (5, 6)
  list.monsters[2].dx = 2;
  list.monsters[2].lastDx = 2;
  FILE* file = tmpfile();
  list.write(file);
  std::string text = contentsOf(file);
  // An 11-byte header line, three 40-byte records and one closing newline.
  ASSERT_EQ(text.size(), strlen("MONSTERS 3\n") + 120 + 1);
  EXPECT_EQ(text.substr(0, 11), "MONSTERS 3\n");
  EXPECT_EQ(text.back(), '\n');
  // x of the first record, 40, little-endian.
  EXPECT_EQ(text.substr(11, 4), std::string("\x28\0\0\0", 4));

  fclose(file);
  // read gets only the records; the header line's count is passed to it separately.
  PakFile* records = fileWith(text.substr(11));
  MonsterList back;
  EXPECT_EQ(back.read(records, 3), 0);
  EXPECT_EQ(back.count, 3);
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(memcmp(&back.monsters[i], &list.monsters[i], sizeof(Monster)), 0) << "record " << i;
  pak_fclose(records);
}

TEST(MonsterRecords, CountOutsideSlotsIsRefused) {
  // A count above the 32 slots, a negative count and a huge count are each refused with -1. The
  // file holds 1600 bytes, so the refusal is not for lack of data, and the list keeps its one
  // monster with slot 1 still empty.
  for (int n : {33, -1, 1000000}) {
    MonsterList list;
    list.add(2, 2, 1);
    PakFile* file = fileWith(std::string(40 * 40, '\x01'));
    EXPECT_EQ(list.read(file, n), -1);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.monsters[0].alive, 1);
    EXPECT_EQ(list.monsters[1].alive, 0);
    pak_fclose(file);
  }
}

TEST(MonsterRecords, BlockMayFillAll32Slots) {
  MonsterList source;
  // add stops at GRID_MONSTER_LIMIT, so the source holds 31 records; only the first one is copied.
  for (int i = 0; i < GRID_MONSTER_LIMIT; i++) source.add(i % 20, i / 20, 1);
  FILE* written = tmpfile();
  source.write(written);
  std::string record = contentsOf(written).substr(strlen("MONSTERS 31\n"), 40);
  fclose(written);
  std::string block;
  // Repeating the raw record MAX_MONSTERS times fills every slot, which add alone never does.
  for (int i = 0; i < MAX_MONSTERS; i++) block += record;
  PakFile* file = fileWith(block + "\n");
  MonsterList list;
  EXPECT_EQ(list.read(file, MAX_MONSTERS), 0);
  EXPECT_EQ(list.count, MAX_MONSTERS);
  EXPECT_EQ(list.monsters[MAX_MONSTERS - 1].alive, 1);
  pak_fclose(file);
}

TEST(MonsterRecords, ShortBlockKeepsCompleteRecords) {
  MonsterList source;
  source.add(1, 1, 1);
  FILE* written = tmpfile();
  source.write(written);
  std::string record = contentsOf(written).substr(11, 40);
  fclose(written);
  // 40 + 10 bytes: the second record is cut short. read reports -1 yet keeps the first, complete
  // record.
  PakFile* file = fileWith(record + record.substr(0, 10));
  MonsterList list;
  EXPECT_EQ(list.read(file, 2), -1);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.monsters[0].col, 1);
  pak_fclose(file);
}

TEST(MonsterRecords, RecordThatCouldNeverArriveIsDropped) {
  MonsterList source;
  source.add(1, 1, 1);
  // Three records, each in a state the checks in read reject. All three are still loaded (count
  // 3), but each comes back dead.
  source.monsters[0].x = 1000;  // far from its cell, standing
  source.add(2, 1, 1);
  source.monsters[1].col = 25;  // off the grid
  source.add(3, 1, 1);
  source.monsters[2].dx = 2;  // walking right but already on its cell
  FILE* written = tmpfile();
  source.write(written);
  PakFile* file = fileWith(contentsOf(written).substr(11));
  fclose(written);
  MonsterList list;
  EXPECT_EQ(list.read(file, 3), 0);
  EXPECT_EQ(list.count, 3);
  for (int i = 0; i < 3; i++) EXPECT_EQ(list.monsters[i].alive, 0) << "record " << i;
  pak_fclose(file);
}

TEST(MonsterRecords, GridAddsAtMost31) {
  MonsterList list;
  // Of 40 adds only GRID_MONSTER_LIMIT are kept, and the last slot stays dead.
  for (int i = 0; i < 40; i++) list.add(i % 20, i / 20, 1);
  EXPECT_EQ(list.count, GRID_MONSTER_LIMIT);
  EXPECT_EQ(list.monsters[MAX_MONSTERS - 1].alive, 0);
}

}  // namespace
