// Runs a reader's fuzz target without libFuzzer, so that any compiler runs it
// as an ordinary bounded test: every seed file (each file of a folder given)
// as it is, then a fixed, seeded series of damaged copies of it.
//   X_fuzz_replay PATH...     PATH: a seed file or a folder of them
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

constexpr int DAMAGED_COPIES_PER_SEED = 150;

// Texts a damaged copy puts in place of a number or a word.
const char* const HOSTILE_WORDS[] = {
    "2147483647", "-2147483648", "99999999999999999999", "-1", "0", "END", "", "\n", "%s%n"};

using Bytes = std::string;

struct Random {
  uint32_t state;
  uint32_t next() { return state = state * 1664525u + 1013904223u; }
  size_t below(size_t n) { return n ? next() % n : 0; }
};

// One damaged copy: the end cut off, bytes changed, a line dropped or
// doubled, or a word replaced by a hostile one.
Bytes damage(Bytes text, Random& random) {
  int changes = 1 + int(random.below(3));
  for (int i = 0; i < changes; i++) {
    size_t at = random.below(text.size() + 1);
    size_t lineEnd = text.find('\n', at);
    if (lineEnd == Bytes::npos) lineEnd = text.size();
    size_t wordEnd = text.find_first_of(" \n", at);
    if (wordEnd == Bytes::npos) wordEnd = text.size();
    switch (random.below(5)) {
      case 0: text.resize(at); break;
      case 1:
        if (at < text.size()) text[at] = char(random.next() >> 24);
        break;
      case 2: text.erase(at, lineEnd + 1 - at > text.size() - at ? Bytes::npos : lineEnd + 1 - at); break;
      case 3: text.insert(at, text.substr(at, lineEnd - at) + "\n"); break;
      default: text.replace(at, wordEnd - at, HOSTILE_WORDS[random.below(std::size(HOSTILE_WORDS))]); break;
    }
  }
  return text;
}

void collectSeeds(const std::filesystem::path& path, std::vector<std::filesystem::path>* seeds) {
  if (!std::filesystem::is_directory(path)) {
    seeds->push_back(path);
    return;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
    if (entry.is_regular_file()) seeds->push_back(entry.path());
  }
}

void run(const Bytes& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> seeds;
  for (int i = 1; i < argc; i++) collectSeeds(std::filesystem::absolute(argv[i]), &seeds);
  if (seeds.empty()) {
    fprintf(stderr, "usage: %s SEED-FILE-OR-FOLDER...\n", argv[0]);
    return 2;
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  run("");
  Random random{20261215};
  for (const auto& seed : seeds) {
    Bytes bytes = readFuzzFile(seed.c_str());
    run(bytes);
    for (int i = 0; i < DAMAGED_COPIES_PER_SEED; i++) run(damage(bytes, random));
  }
  fprintf(stderr, "%zu seeds and %zu damaged copies ran\n", seeds.size(),
          seeds.size() * DAMAGED_COPIES_PER_SEED);
  return 0;
}
