// Shared by the archive tests: a fixture that works in a fresh folder and
// unmounts everything afterwards, and helpers that build archives with the
// packer and patch their bytes.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/pak.h"
#include "tests/support/game_runner.h"
#include "tools/pak/packer.h"

inline std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Repeating text, which LZO shrinks well.
inline std::vector<uint8_t> compressibleBytes(size_t n) {
  std::vector<uint8_t> data(n);
  for (size_t i = 0; i < n; ++i) data[i] = uint8_t("crystal rock wall ball\n"[i % 23] + (i / 4096) % 3);
  return data;
}

// Pseudo-random bytes, which LZO cannot shrink.
inline std::vector<uint8_t> randomBytes(size_t n, uint32_t seed = 12345) {
  std::vector<uint8_t> data(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    data[i] = uint8_t(seed >> 23);
  }
  return data;
}

inline std::vector<uint8_t> buildOrFail(const std::vector<PackedFile>& files) {
  std::vector<uint8_t> archive;
  std::string error;
  EXPECT_TRUE(buildArchive(files, &archive, &error)) << error;
  return archive;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  writeWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Reads a packed or loose file to its end through the layer, `chunk` bytes at a time.
inline std::vector<uint8_t> readThroughLayer(PakFile* h, size_t chunk) {
  std::vector<uint8_t> all;
  std::vector<uint8_t> piece(chunk);
  size_t got;
  while ((got = pak_fread(piece.data(), 1, chunk, h)) > 0)
    all.insert(all.end(), piece.begin(), piece.begin() + got);
  return all;
}

// Rewrites a header field and the checksum that covers it.
inline void setHeaderField(std::vector<uint8_t>* archive, size_t offset, uint32_t value) {
  writeU32(archive->data() + offset, value);
  writeU32(archive->data() + 12, adler32Zero(archive->data(), HEADER_CHECKED_BYTES));
}

// Runs each test in a fresh working folder, so loose files are its own.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir("archive");
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    previous_ = here;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    unmountArchives();
    ASSERT_EQ(chdir(previous_.c_str()), 0);
    std::filesystem::remove_all(dir_);
  }
  // Packs `files` into `name` in the working folder and mounts it.
  int packAndMount(const std::string& name, const std::vector<PackedFile>& files) {
    writeBytes(name, buildOrFail(files));
    return mountArchive(name.c_str(), 0);
  }

  std::string dir_;
  std::string previous_;
};
