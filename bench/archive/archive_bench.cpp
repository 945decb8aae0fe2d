// Sequential read throughput of one large packed file, three ways in one run:
//   LayerRead     pak_fopen + pak_fread through "game.dat" (unscramble + LZO)
//   PlainFread    fopen + fread of the same bytes stored loose, uncompressed
//   RawLzo        lzo1x_decompress_safe of the file's blocks from memory
// The file is made up like the game's bitmaps: runs of colour with noise.
#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/blocks.h"
#include "archive/directory.h"
#include "archive/pak.h"
#include "tools/pak/packer.h"

constexpr size_t FILE_SIZE = 32 << 20;
constexpr size_t READ_CHUNK = 64 << 10;

static std::vector<uint8_t> bitmapLikeBytes(size_t n) {
  std::vector<uint8_t> data(n);
  uint32_t seed = 7;
  uint8_t colour = 0;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    if ((seed >> 16) % 64 == 0) colour = uint8_t(seed >> 24);       // a new run of colour
    data[i] = (seed >> 20) % 8 == 0 ? uint8_t(seed >> 8) : colour;  // with some noise
  }
  return data;
}

// The packed file, its loose copy and its blocks, made once for all benchmarks.
struct BenchData {
  std::string dir;
  std::vector<uint8_t> bytes;
  std::vector<std::vector<uint8_t>> compressedBlocks;  // unscrambled LZO data
  size_t packedBytes = 0;

  BenchData() {
    char templ[] = "/tmp/archive_bench_XXXXXX";
    dir = mkdtemp(templ);
    bytes = bitmapLikeBytes(FILE_SIZE);
    std::string error;
    if (!writeArchive(dir + "/game.dat", {{"DATA\\LARGE.BMP", bytes}}, &error)) printf("%s\n", error.c_str());
    FILE* f = fopen((dir + "/large.bmp").c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    if (mountArchive((dir + "/game.dat").c_str(), 0) != 0) printf("cannot mount the bench archive\n");
    collectBlocks();
  }
  ~BenchData() {
    unmountArchives();
    std::filesystem::remove_all(dir);
  }

  void collectBlocks() {
    const ArchiveEntry& entry = g_archiveEntries[0];
    std::vector<BlockRecord> table(blockCountFor(entry.size));
    readBlockTable(entry.file, entry.offset, uint32_t(table.size()), table.data());
    for (const BlockRecord& r : table) {
      size_t length = r.packedSize ? r.packedSize : BLOCK_SIZE;
      packedBytes += length;
      if (!r.packedSize) continue;
      std::vector<uint8_t> block(length);
      fseek(entry.file, long(entry.base + r.blockOffset), SEEK_SET);
      if (fread(block.data(), 1, length, entry.file) != length) printf("short block\n");
      scrambleBytes(block.data(), length, BLOCK_START_KEY);
      compressedBlocks.push_back(std::move(block));
    }
  }
};

static BenchData& benchData() {
  static BenchData data;
  return data;
}

static void reportBytes(benchmark::State& state, size_t perIteration) {
  state.SetBytesProcessed(int64_t(state.iterations() * perIteration));
  state.counters["packed_ratio"] = double(benchData().packedBytes) / double(FILE_SIZE);
}

// Reads a whole file in 64 KB pieces through stdio-shaped functions: the
// layer's and the C library's have the same shapes over their own handles.
template <typename Handle>
static void readSequentially(benchmark::State& state, const std::string& path,
                             Handle* (*open)(const char*, const char*),
                             size_t (*read)(void*, size_t, size_t, Handle*), int (*close)(Handle*)) {
  std::vector<char> chunk(READ_CHUNK);
  for (auto _ : state) {
    Handle* f = open(path.c_str(), "rb");
    size_t total = 0;
    size_t got;
    while ((got = read(chunk.data(), 1, chunk.size(), f)) > 0) total += got;
    close(f);
    if (total != FILE_SIZE) state.SkipWithError("short read");
  }
  reportBytes(state, FILE_SIZE);
}

static void LayerRead(benchmark::State& state) {
  benchData();
  readSequentially(state, "data/large.bmp", pak_fopen, pak_fread, pak_fclose);
}

static void PlainFread(benchmark::State& state) {
  readSequentially(state, benchData().dir + "/large.bmp", fopen, fread, fclose);
}

static void RawLzo(benchmark::State& state) {
  const BenchData& data = benchData();
  std::vector<uint8_t> out(BLOCK_SIZE);
  size_t unpacked = 0;
  for (auto _ : state) {
    unpacked = 0;
    for (const std::vector<uint8_t>& block : data.compressedBlocks) {
      lzo_uint length = BLOCK_SIZE;
      lzo1x_decompress_safe(block.data(), block.size(), out.data(), &length, nullptr);
      unpacked += length;
    }
    benchmark::DoNotOptimize(out.data());
  }
  reportBytes(state, unpacked);
}

BENCHMARK(LayerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFread)->Unit(benchmark::kMillisecond);
BENCHMARK(RawLzo)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
