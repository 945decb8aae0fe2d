// Mounting: precedence between archives, the header check, empty archives,
// lookups in any letter case and slash direction, and the archive limit.
#include "tests/archive/archive_fixture.h"

// Reads in 100-byte steps through the file layer and returns "<missing>" when the open fails, so a
// test can tell an absent file from an empty one.
static std::string readAll(const char* name) {
  PakFile* h = pak_fopen(name, "r");
  if (!h) return "<missing>";
  std::vector<uint8_t> data = readThroughLayer(h, 100);
  pak_fclose(h);
  return std::string(data.begin(), data.end());
}

// Both archives hold DATA\CELLS.TXT and patch.dat is mounted first, so the test expects the
// archive mounted earlier to win that name, while a name in no archive still falls through to the
// loose file on disk.
TEST_F(ArchiveTest, PatchHidesGameAndLooseFilesFillTheRest) {
  writeWholeFile("data/loose.txt", "from disk");
  writeWholeFile("data/cells.txt", "loose cells");
  ASSERT_EQ(packAndMount("patch.dat", {{"DATA\\CELLS.TXT", bytesOf("patched")}}), 0);
  ASSERT_EQ(packAndMount("game.dat",
                         {{"DATA\\CELLS.TXT", bytesOf("original")}, {"DATA\\SOUND.TXT", bytesOf("sounds")}}),
            0);

  EXPECT_EQ(readAll("data/cells.txt"), "patched");
  EXPECT_EQ(readAll("data/sound.txt"), "sounds");
  EXPECT_EQ(readAll("data/loose.txt"), "from disk");
  EXPECT_EQ(readAll("data/nowhere.txt"), "<missing>");
}

TEST_F(ArchiveTest, BadHeaderChecksumKeepsTheArchiveOutOfUse) {
  writeWholeFile("data/cells.txt", "loose cells");
  std::vector<uint8_t> archive = buildOrFail({{"DATA\\CELLS.TXT", bytesOf("packed")}});
  // Flipping one bit of byte 12 breaks the header checksum, so the mount returns 2 and the loose
  // copy is read instead.
  archive[12] ^= 1;
  writeBytes("game.dat", archive);
  EXPECT_EQ(mountArchive("game.dat", -1), 2);
  EXPECT_EQ(readAll("data/cells.txt"), "loose cells");
}

TEST_F(ArchiveTest, EmptyArchiveMountsAndContributesNothing) {
  writeWholeFile("data/cells.txt", "loose cells");
  // An archive built from no files still mounts and returns 0.
  ASSERT_EQ(packAndMount("game.dat", {}), 0);
  EXPECT_EQ(readAll("data/cells.txt"), "loose cells");
  EXPECT_EQ(readAll("data/sound.txt"), "<missing>");
}

TEST_F(ArchiveTest, LookupIgnoresCaseAndSlashDirection) {
  ASSERT_EQ(packAndMount("game.dat", {{"DATA\\LEVEL\\MAIN.DAT", bytesOf("hub")}}), 0);
  // Names are packed in capitals with backslashes, so each spelling here must reach the same
  // entry.
  for (const char* name : {"data/level/main.dat", "DATA/Level/Main.dat", "data\\level\\MAIN.DAT"}) {
    EXPECT_EQ(readAll(name), "hub") << name;
  }
}

TEST_F(ArchiveTest, WritingModesAlwaysMakeLooseFiles) {
  ASSERT_EQ(packAndMount("game.dat", {{"GAME.CFG", bytesOf("packed settings")}}), 0);
  // A write mode bypasses the archive even though it holds GAME.CFG, creating a loose file on
  // disk.
  PakFile* h = pak_fopen("game.cfg", "w");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(pak_fwrite("new", 1, 3, h), 3u);
  EXPECT_EQ(pak_fclose(h), 0);
  EXPECT_EQ(readWholeFile("game.cfg"), "new");
  // Reading still prefers the archive.
  EXPECT_EQ(readAll("game.cfg"), "packed settings");
}

TEST_F(ArchiveTest, MissingFileAndTheSixteenthArchiveAreRefused) {
  // Return 1 means the archive was not mounted, both for an absent file and for the sixteenth
  // mount.
  EXPECT_EQ(mountArchive("absent.dat", 0), 1);
  writeBytes("one.dat", buildOrFail({}));
  // Mounting the same file again takes another place each time, so fifteen mounts fill every
  // place; unmountArchives frees them all.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(mountArchive("one.dat", 0), 0) << i;
  EXPECT_EQ(mountArchive("one.dat", 0), 1);
  unmountArchives();
  EXPECT_EQ(mountArchive("one.dat", 0), 0);
}

TEST_F(ArchiveTest, ArchiveAtABaseOffsetInsideItsFile) {
  std::vector<uint8_t> archive = buildOrFail({{"A.TXT", bytesOf("inside")}});
  std::vector<uint8_t> file(100, 0x55);
  // Offsets inside an archive are relative to its base, so it can follow other bytes.
  file.insert(file.end(), archive.begin(), archive.end());
  writeBytes("wrapped.dat", file);
  // The base 100 skips the 100 filler bytes of 0x55 placed before the archive.
  ASSERT_EQ(mountArchive("wrapped.dat", 100), 0);
  EXPECT_EQ(readAll("a.txt"), "inside");
}
