// The pak tool, run as players and the build run it: create, list, extract
// and verify, including archives that try to escape the target folder.
#include <sys/wait.h>

#include <cstdio>

#include "tests/archive/archive_fixture.h"

struct ToolRun {
  int exitCode;
  std::string output;
};

// Runs the tool through the shell with stderr folded into stdout; exitCode stays -1 when popen
// fails or the tool does not exit normally, for example when it ends on a signal.
static ToolRun runPak(const std::string& arguments) {
  std::string command = std::string(PAK_PATH) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun run{-1, ""};
  if (!pipe) return run;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class PakToolTest : public ArchiveTest {
 protected:
  // Builds the source tree: a text file with CR LF, a nested level, 3 * 32768 + 5 = 98309
  // compressible bytes spanning four blocks, 40000 random bytes and an empty file.
  void SetUp() override {
    ArchiveTest::SetUp();
    writeWholeFile("src/data/cells.txt", "cells\r\n");
    writeWholeFile("src/data/level/main.dat", "hub level");
    writeBytes("src/data/big.bmp", compressibleBytes(3 * 32768 + 5));
    writeBytes("src/data/noise.wav", randomBytes(40000));
    writeWholeFile("src/empty.txt", "");
  }
};

TEST_F(PakToolTest, CreateListExtractVerifyRoundTrip) {
  ToolRun created = runPak("create game.dat src");
  ASSERT_EQ(created.exitCode, 0) << created.output;

  ToolRun listed = runPak("list game.dat");
  EXPECT_EQ(listed.exitCode, 0);
  // Names in capitals with backslashes, sorted, with their sizes.
  EXPECT_LT(listed.output.find("DATA\\BIG.BMP"), listed.output.find("DATA\\CELLS.TXT"));
  EXPECT_LT(listed.output.find("DATA\\LEVEL\\MAIN.DAT"), listed.output.find("DATA\\NOISE.WAV"));
  EXPECT_NE(listed.output.find("EMPTY.TXT"), std::string::npos);
  // 98309 is the size of DATA\BIG.BMP as the listing should print it.
  EXPECT_NE(listed.output.find("98309"), std::string::npos);

  EXPECT_EQ(runPak("verify game.dat").exitCode, 0);

  ASSERT_EQ(runPak("extract game.dat out").exitCode, 0);
  for (const char* f :
       {"data/cells.txt", "data/level/main.dat", "data/big.bmp", "data/noise.wav", "empty.txt"}) {
    EXPECT_EQ(readWholeFile(std::string("out/") + f), readWholeFile(std::string("src/") + f)) << f;
  }
  // The game reads the archive the same way it reads the folder.
  ASSERT_EQ(mountArchive("game.dat", 0), 0);
  PakFile* h = pak_fopen("data/noise.wav", "rb");
  // Relies on randomBytes(40000) giving the same bytes here as in SetUp.
  EXPECT_TRUE(readThroughLayer(h, 4096) == randomBytes(40000));
  pak_fclose(h);
}

// Packing the same folder twice must give byte-identical archives.
TEST_F(PakToolTest, SameFolderPacksToTheSameBytes) {
  ASSERT_EQ(runPak("create a.dat src").exitCode, 0);
  ASSERT_EQ(runPak("create b.dat src").exitCode, 0);
  EXPECT_EQ(readWholeFile("a.dat"), readWholeFile("b.dat"));
}

TEST_F(PakToolTest, ExtractRefusesNamesThatLeaveTheFolder) {
  // Each name either climbs out with "..", starts at a root with either slash, or carries a drive
  // letter.
  for (const char* name :
       {"..\\EVIL.TXT", "DATA\\..\\..\\EVIL.TXT", "\\EVIL.TXT", "/EVIL.TXT", "C:\\EVIL.TXT"}) {
    writeBytes("bad.dat", buildOrFail({{name, bytesOf("x")}}));
    ToolRun run = runPak("extract bad.dat out/inner");
    EXPECT_NE(run.exitCode, 0) << name;
    EXPECT_NE(run.output.find("refusing"), std::string::npos) << name;
    // The target is out/inner, so a name climbing one or two levels would land in out or in the
    // working folder; both places are checked.
    EXPECT_FALSE(std::filesystem::exists("out/evil.txt")) << name;
    EXPECT_FALSE(std::filesystem::exists("evil.txt")) << name;
  }
}

TEST_F(PakToolTest, VerifyNamesTheFirstFault) {
  ASSERT_EQ(runPak("create game.dat src").exitCode, 0);
  std::vector<uint8_t> good = bytesOf(readWholeFile("game.dat"));

  std::vector<uint8_t> badHeader = good;
  badHeader[12] ^= 1;
  writeBytes("header.dat", badHeader);
  ToolRun run = runPak("verify header.dat");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("checksum"), std::string::npos) << run.output;

  // The first file is DATA\BIG.BMP; its block table follows the header.
  std::vector<uint8_t> badBlock = good;
  // The second block record of the first file, DATA\BIG.BMP; its packed size at offset 8 is cut by
  // one, and verify counts blocks from zero, so it reports block 1.
  uint8_t* second = badBlock.data() + ARCHIVE_HEADER_SIZE + BLOCK_RECORD_SIZE;
  writeU16(second + 8, readU16(second + 8) - 1);
  writeBytes("block.dat", badBlock);
  run = runPak("verify block.dat");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("DATA\\BIG.BMP: block 1"), std::string::npos) << run.output;

  // A missing archive and an unknown command must both end with a nonzero exit code.
  EXPECT_NE(runPak("verify missing.dat").exitCode, 0);
  EXPECT_NE(runPak("frobnicate game.dat").exitCode, 0);
}
