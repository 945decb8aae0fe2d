// Runs the archive fuzz target without libFuzzer: over archives made by the
// packer and a fixed, seeded series of damaged copies of them, so any
// compiler can run it as an ordinary bounded test.
//   archive_fuzz_replay                 run the seeds and the damaged copies
//   archive_fuzz_replay --seeds DIR     write the seed archives into DIR
//   archive_fuzz_replay FILE...         run the target on the given files
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "tools/pak/packer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

constexpr int DAMAGED_COPIES = 1500;

static std::vector<uint8_t> patterned(size_t n, uint32_t seed, bool random) {
  std::vector<uint8_t> data(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    data[i] = random ? uint8_t(seed >> 23) : uint8_t("line of text\r\n"[i % 14]);
  }
  return data;
}

static std::vector<std::vector<uint8_t>> seedArchives() {
  std::vector<std::vector<PackedFile>> sets = {
      {},
      {{"A", {}}, {"DATA\\CELLS.TXT", patterned(300, 1, false)}},
      {{"DATA\\BIG.BIN", patterned(3 * 32768 + 11, 2, false)},
       {"DATA\\NOISE.BIN", patterned(33000, 3, true)}},
      {{"STORED.BIN", patterned(2 * 32768 - 1, 4, true)}},
  };
  std::vector<std::vector<uint8_t>> archives;
  for (const auto& files : sets) {
    std::vector<uint8_t> archive;
    std::string error;
    if (!buildArchive(files, &archive, &error)) printf("cannot build a seed: %s\n", error.c_str());
    archives.push_back(archive);
  }
  return archives;
}

// One damaged copy: a few bytes or fields overwritten, or the end cut off.
static std::vector<uint8_t> damage(std::vector<uint8_t> archive, uint32_t& state) {
  auto next = [&state]() { return state = state * 1664525u + 1013904223u; };
  int changes = 1 + next() % 4;
  for (int i = 0; i < changes && !archive.empty(); ++i) {
    uint32_t at = next() % archive.size();
    uint32_t kind = next() % 4;
    if (kind == 0) archive.resize(at);
    if (kind == 1) archive[at] = uint8_t(next() >> 24);
    if (kind == 2 && at + 4 <= archive.size()) writeU32(archive.data() + at, next());
    if (kind == 3 && at + 2 <= archive.size()) writeU16(archive.data() + at, uint16_t(0xFFFF - next() % 8));
  }
  return archive;
}

static int writeSeeds(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<std::vector<uint8_t>> seeds = seedArchives();
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::string path = dir + "/seed" + std::to_string(i) + ".dat";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f || fwrite(seeds[i].data(), 1, seeds[i].size(), f) != seeds[i].size()) return 1;
    fclose(f);
  }
  return 0;
}

static int runFiles(int count, char** paths) {
  for (int i = 0; i < count; ++i) {
    FILE* f = fopen(paths[i], "rb");
    if (!f) return 1;
    std::vector<uint8_t> data;
    int c;
    while ((c = fgetc(f)) != EOF) data.push_back(uint8_t(c));
    fclose(f);
    LLVMFuzzerTestOneInput(data.data(), data.size());
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--seeds") == 0) return writeSeeds(argv[2]);
  if (argc > 1) return runFiles(argc - 1, argv + 1);
  std::vector<std::vector<uint8_t>> seeds = seedArchives();
  for (const auto& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
  uint32_t state = 20261215;
  for (int i = 0; i < DAMAGED_COPIES; ++i) {
    std::vector<uint8_t> copy = damage(seeds[i % seeds.size()], state);
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
  }
  printf("%zu seeds and %d damaged copies read without a fault\n", seeds.size(), DAMAGED_COPIES);
  return 0;
}
