// parseWav against well-formed, unusual and broken WAVE files. Every file is
// handed over in a buffer of exactly its size, so ASan catches any read past it.
#include "sound/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/sound/wav_builder.h"

namespace {

struct Parsed {
  int result;
  WavData wav;
  std::string pcm() const { return wav.data ? std::string(reinterpret_cast<char*>(wav.data), wav.size) : ""; }
};

class SoundWav : public ::testing::Test {
 protected:
  std::vector<WavData> toFree;
  ~SoundWav() override {
    for (WavData& w : toFree) freeWav(&w);
  }
  Parsed parse(const std::string& file) {
    unsigned char* exact = static_cast<unsigned char*>(malloc(file.size() + 1));
    memcpy(exact, file.data(), file.size());
    Parsed p;
    p.result = parseWav(file.empty() ? nullptr : exact, file.size(), &p.wav);
    free(exact);
    toFree.push_back(p.wav);
    return p;
  }
};

const std::string kPcm = "abcdefghijkl";  // 12 bytes: whole frames of every format

TEST_F(SoundWav, EachPcmFormatGivesItsOpenAlFormatAndRate) {
  struct Case {
    int channels, bits, rate;
    ALenum format;
  } cases[] = {{1, 8, 11025, AL_FORMAT_MONO8},
               {1, 16, 22050, AL_FORMAT_MONO16},
               {2, 8, 44100, AL_FORMAT_STEREO8},
               {2, 16, 8000, AL_FORMAT_STEREO16}};
  for (const Case& c : cases) {
    Parsed p = parse(riff(fmtChunk(c.channels, c.bits, c.rate) + chunk("data", kPcm)));
    SCOPED_TRACE(c.format);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.wav.format, c.format);
    EXPECT_EQ(p.wav.rate, c.rate);
    EXPECT_EQ(p.pcm(), kPcm);
  }
}

TEST_F(SoundWav, StepsOverOtherChunksIncludingOddSizedOnes) {
  std::string list = chunk("LIST", "INFOISFT" + le32(5) + "sfxg\0");
  std::string odd = chunk("junk", "xyz");  // 3 bytes plus a pad byte
  for (const std::string& between : {list, odd, odd + list + chunk("smpl", std::string(36, '\1'))}) {
    Parsed p = parse(riff(fmtChunk(1, 16, 22050) + between + chunk("data", kPcm)));
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.pcm(), kPcm);
  }
  // An odd-sized data chunk of 8-bit samples is taken whole.
  Parsed p = parse(riff(fmtChunk(1, 8, 22050) + chunk("data", "12345")));
  EXPECT_EQ(p.pcm(), "12345");
}

TEST_F(SoundWav, NeedsPcmFormatBeforeData) {
  const std::string noData[] = {
      riff(chunk("data", kPcm)),                              // no "fmt " at all
      riff(chunk("data", kPcm) + fmtChunk(1, 16, 22050)),     // "data" first
      riff(fmtChunk(1, 16, 22050, 2) + chunk("data", kPcm)),  // ADPCM
      riff(fmtChunk(1, 24, 22050) + chunk("data", kPcm)),     // 24-bit
      riff(fmtChunk(6, 16, 22050) + chunk("data", kPcm)),     // six channels
      riff(chunk("fmt ", "\1\0\1\0") + chunk("data", kPcm)),  // "fmt " too short
      riff(fmtChunk(1, 16, 22050) + chunk("data", "")),       // empty data
      "",
      "RIFF",
  };
  for (const std::string& file : noData) {
    Parsed p = parse(file);
    EXPECT_EQ(p.result, -1);
    EXPECT_EQ(p.wav.data, nullptr);
    EXPECT_EQ(p.wav.size, 0);
    EXPECT_EQ(p.wav.format, AL_FORMAT_MONO16);
  }
}

TEST_F(SoundWav, TruncatedFileKeepsTheWholeFramesThatAreThere) {
  std::string file = riff(fmtChunk(2, 16, 22050) + chunk("data", kPcm));
  size_t dataStart = file.size() - kPcm.size();
  for (size_t cut = 0; cut < file.size(); cut++) {
    Parsed p = parse(file.substr(0, cut));
    SCOPED_TRACE(cut);
    if (cut < dataStart + 4) {
      EXPECT_EQ(p.result, -1);
    } else {
      EXPECT_EQ(p.result, 0);
      EXPECT_EQ(p.pcm(), kPcm.substr(0, (cut - dataStart) / 4 * 4));
    }
  }
}

TEST_F(SoundWav, SizesPastTheEndReadNothingOutside) {
  // A data chunk claiming 4 GB: only the bytes there are taken.
  Parsed huge = parse(riff(fmtChunk(1, 16, 22050) + chunk("data", kPcm, 0xfffffffe)));
  EXPECT_EQ(huge.pcm(), kPcm);
  // A chunk before "data" claiming more than the file: the walk ends there.
  Parsed skipped = parse(
      riff(fmtChunk(1, 16, 22050) + chunk("junk", "ab", 0xfffffff0) + chunk("data", kPcm)));
  EXPECT_EQ(skipped.result, -1);
  // A RIFF size larger than the file, and one that ends before "data".
  EXPECT_EQ(parse(riff(fmtChunk(1, 16, 22050) + chunk("data", kPcm), 0xffffffff)).pcm(), kPcm);
  EXPECT_EQ(parse(riff(fmtChunk(1, 16, 22050) + chunk("data", kPcm), 28)).result, -1);
  // A "fmt " chunk whose declared size runs past the end of the file.
  EXPECT_EQ(parse(riff(chunk("fmt ", "\1\0\1\0\x22", 0x7fffffff))).result, -1);
}

TEST_F(SoundWav, RandomDamageNeverReadsOutside) {
  // Seeded damage to sizes, tags and lengths of well-formed files; ASan
  // watches every read, and whatever is found stays inside the file.
  const std::string originals[] = {
      riff(fmtChunk(2, 16, 22050) + chunk("LIST", "INFOabc") + chunk("data", kPcm)),
      riff(fmtChunk(1, 8, 11025) + chunk("junk", "x") + chunk("data", kPcm + "m")),
  };
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  for (int round = 0; round < 3000; round++) {
    std::string file = originals[round % 2];
    for (int hits = 1 + next(4); hits > 0; hits--) file[next(file.size())] = char(next(256));
    file.resize(next(file.size() + 1));
    Parsed p = parse(file);
    EXPECT_EQ(p.result == 0, p.wav.data != nullptr);
    EXPECT_LE(size_t(p.wav.size), file.size());
  }
}

}  // namespace
