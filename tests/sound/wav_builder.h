// Builds small RIFF WAVE files in memory for the sound tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

inline std::string le32(uint32_t v) {
  return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
inline std::string le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// One chunk; the body is padded to even length. `declared` overrides the size field.
inline std::string chunk(const std::string& tag, const std::string& body, int64_t declared = -1) {
  std::string out = tag + le32(uint32_t(declared < 0 ? body.size() : uint64_t(declared))) + body;
  if (body.size() % 2) out += '\0';
  return out;
}

inline std::string fmtChunk(int channels, int bits, int rate, int formatTag = 1) {
  int frame = channels * bits / 8;
  return chunk("fmt ", le16(uint16_t(formatTag)) + le16(uint16_t(channels)) + le32(uint32_t(rate)) +
                           le32(uint32_t(rate * frame)) + le16(uint16_t(frame)) + le16(uint16_t(bits)));
}

// The RIFF header around `chunks`; the RIFF size is right unless given.
inline std::string riff(const std::string& chunks, int64_t riffSize = -1) {
  return "RIFF" + le32(uint32_t(riffSize < 0 ? chunks.size() + 4 : uint64_t(riffSize))) + "WAVE" + chunks;
}

// A mono 16-bit square wave of `ms` milliseconds at 22050 Hz and the given peak.
inline std::string toneWav(int ms, int peak = 12000, int rate = 22050) {
  std::string pcm;
  int frames = rate * ms / 1000;
  for (int i = 0; i < frames; i++) pcm += le16(uint16_t(int16_t((i / 25) % 2 ? peak : -peak)));
  return riff(fmtChunk(1, 16, rate) + chunk("data", pcm));
}
