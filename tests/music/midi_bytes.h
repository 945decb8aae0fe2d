// Builds Standard MIDI File bytes for the music tests, byte by byte, so that
// a test can write exactly the (possibly broken) file it needs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "music/midi_file.h"

inline std::string bigEndian(uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; i--) out += (char)((value >> (8 * i)) & 0xFF);
  return out;
}

inline std::string varLen(uint32_t value) {
  std::string out(1, (char)(value & 0x7F));
  while (value >>= 7) out.insert(out.begin(), (char)(0x80 | (value & 0x7F)));
  return out;
}

inline std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += (char)b;
  return out;
}

inline std::string midiHeader(int format, int tracks, int division = 96, int headerLength = 6) {
  return "MThd" + bigEndian(headerLength, 4) + bigEndian(format, 2) + bigEndian(tracks, 2) +
         bigEndian(division, 2);
}

inline std::string midiChunk(const std::string& body, const std::string& id = "MTrk") {
  return id + bigEndian((uint32_t)body.size(), 4) + body;
}

// Track event helpers: a delta time followed by the event's bytes.
inline std::string ev(uint32_t delta, std::initializer_list<int> list) { return varLen(delta) + bytes(list); }
inline std::string tempoEvent(uint32_t delta, uint32_t microsPerQuarter) {
  return varLen(delta) + bytes({0xFF, 0x51, 3}) + bigEndian(microsPerQuarter, 3);
}
inline std::string endOfTrack(uint32_t delta = 0) { return ev(delta, {0xFF, 0x2F, 0}); }

// Parses `file` from memory; *ok tells whether a list came back.
std::vector<MidiStreamRecord> recordsOf(const std::string& file, bool* ok = nullptr,
                                        uint16_t* division = nullptr);
// The whole contents of a file, "" when it cannot be read.
std::string readBack(const std::string& path);
// Writes `contents` to a fresh file in a private folder and returns its path.
std::string writeTempFile(const std::string& name, const std::string& contents);
