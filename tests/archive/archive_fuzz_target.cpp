// Fuzz target: mounts arbitrary bytes as an archive and reads every file in
// it through the layer. Built as a libFuzzer target with clang, and linked
// into a plain replay driver for every compiler.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/directory.h"
#include "archive/pak.h"

// A hostile directory may claim gigabytes; a few blocks of each file suffice.
constexpr size_t MAX_BYTES_READ = 4 * 32768;
constexpr int MAX_FILES_OPENED = 40;  // past the 32 slots

static std::string scratchPath() {
  const char* tmp = getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/archive_fuzz_" + std::to_string(getpid()) + ".dat";
}

static bool writeInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || fwrite(data, 1, size, f) == size;
  return fclose(f) == 0 && ok;
}

static void readFile(PakFile* h) {
  static char buffer[5000];
  size_t total = 0;
  size_t got;
  while (total < MAX_BYTES_READ && (got = pak_fread(buffer, 1, 4999, h)) > 0) total += got;
  pak_fseek(h, 0, SEEK_SET);
  for (int i = 0; i < 50 && pak_fgets(buffer, 80, h); ++i) {
  }
  pak_fseek(h, -1, SEEK_END);
  pak_fread(buffer, 1, 2, h);
  pak_fseek(h, -40000, SEEK_CUR);
  pak_fgets(buffer, 3, h);
  pak_ftell(h);
}

// Opens every mounted file (more than there are slots), reads it, closes it.
static void readEveryFile() {
  std::vector<PakFile*> open;
  for (int i = 0; i < g_archiveEntryCount && i < MAX_FILES_OPENED; ++i) {
    PakFile* h = pak_fopen(g_archiveEntries[i].name, "rb");
    if (!h) continue;
    readFile(h);
    open.push_back(h);
  }
  for (PakFile* h : open) pak_fclose(h);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = scratchPath();
  std::vector<uint8_t> bytes(data, data + size);
  // Past a failed header check, try again with the checksum made right, so
  // the directory and blocks are reached.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!writeInput(path, bytes.data(), bytes.size())) break;
    int mounted = mountArchive(path.c_str(), 0);
    if (mounted == 0) {
      mountArchive(path.c_str(), 0);  // a second copy exercises merging
      readEveryFile();
    }
    unmountArchives();
    if (mounted != 2 || bytes.size() < ARCHIVE_HEADER_SIZE) break;
    writeU32(bytes.data() + 12, adler32Zero(bytes.data(), HEADER_CHECKED_BYTES));
  }
  remove(path.c_str());
  return 0;
}
