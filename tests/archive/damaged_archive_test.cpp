// Damaged and hostile archives: each refuses to mount, refuses to open the
// file, or fails the read; none may read outside a buffer.
#include <functional>

#include "tests/archive/archive_fixture.h"

// Where the parts of a one-file archive made by the packer lie.
struct Layout {
  uint32_t directory;  // start of the single directory entry
  uint32_t nameLength;
  uint32_t sizeField() const { return directory + 2 + nameLength; }
  uint32_t tableField() const { return sizeField() + 4; }
  static constexpr uint32_t TABLE = ARCHIVE_HEADER_SIZE;  // the file's block table follows the header
};

static Layout layoutOf(const std::vector<uint8_t>& archive) {
  uint32_t directory = readU32(archive.data() + 8);
  return {directory, readU16(archive.data() + directory)};
}

// One compressible block of 1000 bytes, named "DATA\F.TXT".
static std::vector<PackedFile> oneFile() { return {{"DATA\\F.TXT", compressibleBytes(1000)}}; }

enum Outcome { MOUNT_FAILS, OPEN_FAILS, READ_FAILS };

struct DamageCase {
  const char* what;
  Outcome outcome;
  std::function<void(std::vector<uint8_t>&, const Layout&)> damage;
};

static const DamageCase DAMAGE_CASES[] = {
    {"truncated_header", MOUNT_FAILS, [](auto& a, auto&) { a.resize(10); }},
    {"wrong_checksum", MOUNT_FAILS, [](auto& a, auto&) { a[13] ^= 0x40; }},
    {"entry_count_beyond_file", MOUNT_FAILS, [](auto& a, auto&) { setHeaderField(&a, 4, 0xFFFFFFFF); }},
    {"one_entry_too_many", MOUNT_FAILS, [](auto& a, auto&) { setHeaderField(&a, 4, 2); }},
    {"directory_beyond_file", MOUNT_FAILS,
     [](auto& a, auto&) { setHeaderField(&a, 8, uint32_t(a.size() + 1)); }},
    {"name_length_beyond_file", MOUNT_FAILS,
     [](auto& a, auto& l) { writeU16(a.data() + l.directory, 0xFFFF); }},
    {"name_length_zero", MOUNT_FAILS, [](auto& a, auto& l) { writeU16(a.data() + l.directory, 0); }},
    // XOR passes through the scrambling, so the name's last byte stops being its zero.
    {"name_without_zero", MOUNT_FAILS,
     [](auto& a, auto& l) { a[l.directory + 2 + l.nameLength - 1] ^= 'Z'; }},
    {"directory_truncated", MOUNT_FAILS, [](auto& a, auto& l) { a.resize(l.tableField() + 2); }},
    {"block_table_beyond_file", OPEN_FAILS,
     [](auto& a, auto& l) { writeU32(a.data() + l.tableField(), uint32_t(a.size())); }},
    {"size_beyond_block_numbers", OPEN_FAILS, [](auto& a, auto& l) { a[l.sizeField() + 3] ^= 0x80; }},
    {"block_beyond_file", READ_FAILS, [](auto& a, auto&) { writeU32(a.data() + Layout::TABLE, 0xFFFFFF00); }},
    {"packed_size_too_large", READ_FAILS,
     [](auto& a, auto&) { writeU16(a.data() + Layout::TABLE + 8, 32773); }},
    {"packed_size_cut_short", READ_FAILS,
     [](auto& a, auto&) {
       writeU16(a.data() + Layout::TABLE + 8, readU16(a.data() + Layout::TABLE + 8) - 1);
     }},
    {"lzo_garbage", READ_FAILS,
     [](auto& a, auto&) {
       uint32_t block = readU32(a.data() + Layout::TABLE);
       for (int i = 0; i < 8; ++i) a[block + i] ^= 0xA5;
     }},
    // The block unpacks to 1000 bytes, but the directory now claims 1001.
    {"unpacks_to_wrong_length", READ_FAILS, [](auto& a, auto& l) { a[l.sizeField()] ^= 1; }},
};

static void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class DamagedArchiveTest : public ArchiveTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchiveTest, FailsCleanly) {
  const DamageCase& c = GetParam();
  std::vector<uint8_t> archive = buildOrFail(oneFile());
  c.damage(archive, layoutOf(archive));
  writeBytes("game.dat", archive);
  int mounted = mountArchive("game.dat", 0);
  if (c.outcome == MOUNT_FAILS) {
    EXPECT_EQ(mounted, 2);
    return;
  }
  ASSERT_EQ(mounted, 0);
  PakFile* h = pak_fopen("data/f.txt", "r");
  if (c.outcome == OPEN_FAILS) {
    EXPECT_EQ(h, nullptr);
    return;
  }
  ASSERT_NE(h, nullptr);
  char buffer[2000];
  EXPECT_EQ(pak_fread(buffer, 1, sizeof buffer, h), 0u);
  EXPECT_EQ(pak_fgets(buffer, 80, h), nullptr);
  // The slot stays open and keeps failing the same way.
  EXPECT_EQ(pak_fread(buffer, 1, 1, h), 0u);
  EXPECT_EQ(pak_fclose(h), 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedArchiveTest, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.what; });

TEST_F(ArchiveTest, DamagedBlockFailsOnlyItsOwnReads) {
  std::vector<uint8_t> data = compressibleBytes(3 * 32768);
  std::vector<uint8_t> archive = buildOrFail({{"F", data}});
  // Cut the second block's packed size short: the first block still reads.
  uint8_t* second = archive.data() + Layout::TABLE + BLOCK_RECORD_SIZE;
  writeU16(second + 8, readU16(second + 8) - 1);
  writeBytes("game.dat", archive);
  ASSERT_EQ(mountArchive("game.dat", 0), 0);
  PakFile* h = pak_fopen("f", "r");
  std::vector<uint8_t> buffer(32768);
  EXPECT_EQ(pak_fread(buffer.data(), 1, 32768, h), 32768u);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin()));
  EXPECT_EQ(pak_fread(buffer.data(), 1, 10, h), 0u);
  ASSERT_EQ(pak_fseek(h, 2 * 32768, SEEK_SET), 0);
  EXPECT_EQ(pak_fread(buffer.data(), 1, 10, h), 10u);
  pak_fclose(h);
}
