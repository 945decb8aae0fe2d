// The file layer on packed files: whole-file round trips across block
// boundaries, text lines, seeking, the slot limit and the stdio results;
// a handle of its own type, apart from stdio's.
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <type_traits>

#include "tests/archive/archive_fixture.h"

// A handle of the layer is no stdio stream: handing one to fread or fclose
// does not compile (a packed file's handle holds no stream to read).
static_assert(!std::is_convertible<PakFile*, FILE*>::value, "a file layer handle must not pass for a FILE*");

struct RoundTripCase {
  const char* what;
  size_t size;
  bool random;
};

static void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.what; }

class RoundTripTest : public ArchiveTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, ReadsBackEveryByteAndStopsAtTheEnd) {
  const RoundTripCase& c = GetParam();
  std::vector<uint8_t> data = c.random ? randomBytes(c.size) : compressibleBytes(c.size);
  ASSERT_EQ(packAndMount("game.dat", {{"DATA\\FILE.BIN", data}}), 0);

  // Odd-sized reads cross every block boundary at a different place.
  for (size_t chunk : {size_t(1000), size_t(40000)}) {
    PakFile* h = pak_fopen("data/file.bin", "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(readThroughLayer(h, chunk) == data) << "chunk " << chunk;
    EXPECT_EQ(pak_ftell(h), long(c.size));
    char byte;
    EXPECT_EQ(pak_fread(&byte, 1, 1, h), 0u);
    EXPECT_EQ(pak_fclose(h), 0);
  }
  PakFile* h = pak_fopen("data/file.bin", "rb");
  ASSERT_EQ(pak_fseek(h, 0, SEEK_END), 0);
  EXPECT_EQ(pak_ftell(h), long(c.size));
  pak_fclose(h);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundTripTest,
    ::testing::Values(RoundTripCase{"empty", 0, false}, RoundTripCase{"one", 1, true},
                      RoundTripCase{"block_less_one", 32767, true}, RoundTripCase{"block", 32768, true},
                      RoundTripCase{"block_plus_one", 32769, false},
                      RoundTripCase{"several_compressible", 5 * 32768 + 77, false},
                      RoundTripCase{"several_random", 5 * 32768 + 77, true},
                      // A short random last block does not shrink, so it is stored padded.
                      RoundTripCase{"stored_last_block", 2 * 32768 + 32767, true}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.what; });

TEST_F(ArchiveTest, ElementReadsCountWholeElements) {
  ASSERT_EQ(packAndMount("game.dat", {{"F", compressibleBytes(10)}}), 0);
  PakFile* h = pak_fopen("f", "r");
  uint8_t buffer[12];
  EXPECT_EQ(pak_fread(buffer, 4, 3, h), 2u);  // 10 bytes are two whole 4-byte elements
  EXPECT_EQ(pak_fread(buffer, 4, 0, h), 0u);
  pak_fclose(h);
}

// A folder is no data file, loose or with archives mounted: readers that
// ask a folder for its size were told the largest offset there is.
TEST_F(ArchiveTest, AFolderDoesNotOpenAsAFile) {
  ASSERT_EQ(mkdir("data", 0755), 0);
  EXPECT_EQ(pak_fopen("data", "rb"), nullptr);
  ASSERT_EQ(packAndMount("game.dat", {{"F", compressibleBytes(10)}}), 0);
  EXPECT_EQ(pak_fopen("data", "rb"), nullptr);
}

// Lines of 64 bytes filling exactly two blocks.
static std::string textOf65536Bytes() {
  std::string text;
  for (int i = 0; text.size() < 65536; ++i) {
    char line[65];
    snprintf(line, sizeof line, "%-62d.\n", i);
    text += line;
  }
  return text;
}

TEST_F(ArchiveTest, FgetsReadsEveryLineThenNull) {
  std::string text = textOf65536Bytes();
  ASSERT_EQ(text.size(), 65536u);
  ASSERT_EQ(packAndMount("game.dat", {{"DATA\\TEXT.TXT", bytesOf(text)}}), 0);
  PakFile* h = pak_fopen("data/text.txt", "r");
  ASSERT_NE(h, nullptr);
  std::string joined;
  int lines = 0;
  char buffer[80];
  while (pak_fgets(buffer, sizeof buffer, h)) {
    joined += buffer;
    ++lines;
  }
  EXPECT_EQ(lines, 1024);
  EXPECT_EQ(joined, text);
  EXPECT_EQ(pak_fgets(buffer, sizeof buffer, h), nullptr);
  pak_fclose(h);
}

TEST_F(ArchiveTest, FgetsDropsCarriageReturnsAndSplitsLongLines) {
  // The second CR LF straddles the first block boundary.
  std::string text = "first\r\n" + std::string(32768 - 7 - 1, 'x') + "\r\n\r\nlast";
  ASSERT_EQ(text[32767], '\r');
  ASSERT_EQ(packAndMount("game.dat", {{"CRLF.TXT", bytesOf(text)}}), 0);
  PakFile* h = pak_fopen("crlf.txt", "r");
  std::vector<std::string> lines;
  char buffer[80];
  while (pak_fgets(buffer, sizeof buffer, h)) lines.push_back(buffer);
  pak_fclose(h);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "first\n");
  EXPECT_EQ(lines[1], std::string(79, 'x'));  // a full buffer stops the line
  EXPECT_EQ(lines[lines.size() - 3], std::string(32760 % 79, 'x') + "\n");
  EXPECT_EQ(lines[lines.size() - 2], "\n");
  EXPECT_EQ(lines.back(), "last");
  for (const std::string& l : lines) EXPECT_EQ(l.find('\r'), std::string::npos);
}

struct SeekCase {
  long start;
  long offset;
  int whence;
  int result;
  long position;  // after the call
};

TEST_F(ArchiveTest, SeekAcceptsPositionsInsideTheFileOnly) {
  std::vector<uint8_t> data = randomBytes(50000);
  ASSERT_EQ(packAndMount("game.dat", {{"F", data}}), 0);
  PakFile* h = pak_fopen("f", "r");
  const SeekCase cases[] = {
      {0, 40000, SEEK_SET, 0, 40000},
      {0, 50000, SEEK_SET, 0, 50000},
      {0, 50001, SEEK_SET, 1, 0},
      {0, -1, SEEK_SET, 1, 0},
      {100, 50, SEEK_CUR, 0, 150},
      {100, -101, SEEK_CUR, 1, 100},
      {100, -100, SEEK_CUR, 0, 0},
      {100, 49901, SEEK_CUR, 1, 100},
      {0, 0, SEEK_END, 0, 50000},
      {0, -50000, SEEK_END, 0, 0},
      {0, -50001, SEEK_END, 1, 0},
      {0, 1, SEEK_END, 1, 0},
      {7, 0, 3, 2, 7},
      {100, LONG_MAX, SEEK_CUR, 1, 100},
      {100, LONG_MIN, SEEK_CUR, 1, 100},
      {0, LONG_MIN, SEEK_END, 1, 0},
  };
  for (const SeekCase& c : cases) {
    ASSERT_EQ(pak_fseek(h, c.start, SEEK_SET), 0);
    EXPECT_EQ(pak_fseek(h, c.offset, c.whence), c.result) << c.start << " " << c.offset << " " << c.whence;
    EXPECT_EQ(pak_ftell(h), c.position) << c.start << " " << c.offset << " " << c.whence;
  }
  // Reading after a seek starts at the new position, also back into an earlier block.
  uint8_t bytes[8];
  for (long at : {40000L, 10L, 32766L}) {
    pak_fseek(h, at, SEEK_SET);
    ASSERT_EQ(pak_fread(bytes, 1, 8, h), 8u);
    EXPECT_EQ(memcmp(bytes, data.data() + at, 8), 0) << at;
  }
  pak_fclose(h);
}

TEST_F(ArchiveTest, ThirtyThreeOpenFilesNeedAFreedSlot) {
  ASSERT_EQ(packAndMount("game.dat", {{"A", bytesOf("a")}, {"B", bytesOf("b")}}), 0);
  std::vector<PakFile*> open;
  for (int i = 0; i < 32; ++i) {
    open.push_back(pak_fopen(i % 2 ? "a" : "b", "r"));
    ASSERT_NE(open.back(), nullptr) << i;
  }
  EXPECT_EQ(pak_fopen("a", "r"), nullptr);
  EXPECT_EQ(pak_fclose(open[5]), 0);
  PakFile* again = pak_fopen("a", "r");
  ASSERT_NE(again, nullptr);
  char c = 0;
  EXPECT_EQ(pak_fread(&c, 1, 1, again), 1u);
  EXPECT_EQ(c, 'a');
  // Loose files do not use slots.
  writeWholeFile("loose.txt", "x");
  PakFile* loose = pak_fopen("loose.txt", "r");
  EXPECT_NE(loose, nullptr);
  pak_fclose(loose);
}

TEST_F(ArchiveTest, PackedFilesAreReadOnlyAndNullClosesNothing) {
  ASSERT_EQ(packAndMount("game.dat", {{"A", bytesOf("abc")}}), 0);
  PakFile* h = pak_fopen("a", "r");
  EXPECT_EQ(pak_fwrite("xyz", 1, 3, h), 0u);
  char buffer[4] = {};
  EXPECT_EQ(pak_fread(buffer, 1, 3, h), 3u);
  EXPECT_STREQ(buffer, "abc");
  pak_fclose(h);
  EXPECT_EQ(pak_fclose(nullptr), 0);
}

TEST_F(ArchiveTest, WithoutArchivesEverythingIsLoose) {
  writeWholeFile("data/cells.txt", "line one\r\nline two\n");
  PakFile* h = pak_fopen("data/cells.txt", "rb");
  ASSERT_NE(h, nullptr);
  char buffer[80];
  ASSERT_NE(pak_fgets(buffer, sizeof buffer, h), nullptr);
  EXPECT_STREQ(buffer, "line one\n");  // text lines drop the CR as packed reads do
  EXPECT_EQ(pak_fseek(h, 0, SEEK_END), 0);
  EXPECT_EQ(pak_ftell(h), 19);
  pak_fclose(h);
}

// A level written with CR LF line ends plays the same loose and packed: the
// same name on screen and the same bytes in the saved game.
TEST(LooseAndPacked, CrLfLevelGivesTheSameNameAndSavedBytes) {
  std::string level = readWholeFile(sourceDir() + "/data/level/easy/first_steps.dat");
  ASSERT_FALSE(level.empty());
  std::string crlf;
  for (char c : level) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string script = "at 200 state s.state\nat 220 quit\n";

  GameSetup loose;
  loose.files.push_back({"data/level/crlf.dat", crlf});
  loose.args = {"--level", "data/level/crlf.dat"};
  GameRun looseRun = runGame(script, loose);

  GameSetup packed;
  std::vector<uint8_t> patch = buildOrFail({{"DATA\\LEVEL\\CRLF.DAT", bytesOf(crlf)}});
  packed.files.push_back({"patch.dat", std::string(patch.begin(), patch.end())});
  packed.args = loose.args;
  GameRun packedRun = runGame(script, packed);

  std::string state = looseRun.file("s.state");
  std::string firstRow = level.substr(level.find('\n') + 1, 20);
  EXPECT_EQ(0u, state.find("FIRST STEPS\n" + firstRow)) << state.substr(0, 40);
  EXPECT_EQ(std::string::npos, state.find('\r'));
  EXPECT_EQ(state, packedRun.file("s.state"));
}
