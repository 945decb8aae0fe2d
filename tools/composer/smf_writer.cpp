// Standard MIDI File writer (see smf_writer.h).
#include "tools/composer/smf_writer.h"

#include <algorithm>
#include <cstdio>

namespace {

// Writes the most significant byte first, so bigEndian(480, 2) is 0x01 0xE0.
std::string bigEndian(uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; i--) out += (char)((value >> (8 * i)) & 0xFF);
  return out;
}

// MIDI variable length stores 7 bits per byte, most significant group first, with the high bit set
// on every byte but the last; 480 becomes 0x83 0x60.
std::string varLen(uint32_t value) {
  std::string out(1, (char)(value & 0x7F));
  while (value >>= 7) out.insert(out.begin(), (char)(0x80 | (value & 0x7F)));
  return out;
}

std::string bytes3(int a, int b, int c) { return std::string{(char)a, (char)b, (char)c}; }

}  // namespace

void SmfTrack::meta(uint32_t tick, int type, const std::string& payload) {
  // Order 0 puts meta events ahead of channel events at the same tick.
  events_.push_back({tick, 0, std::string{(char)0xFF, (char)type} + varLen(payload.size()) + payload});
}

void SmfTrack::tempo(uint32_t tick, int beatsPerMinute) {
  // Tempo is microseconds per quarter note in three bytes, so 92 beats a minute gives 652173.
  meta(tick, 0x51, bigEndian(60000000 / beatsPerMinute, 3));
}

void SmfTrack::program(uint32_t tick, int channel, int program) {
  events_.push_back({tick, 1, std::string{(char)(0xC0 | channel), (char)program}});
}

void SmfTrack::controller(uint32_t tick, int channel, int number, int value) {
  events_.push_back({tick, 1, bytes3(0xB0 | channel, number, value)});
}

void SmfTrack::note(uint32_t tick, uint32_t length, int channel, int pitch, int velocity) {
  pitch = std::min(127, std::max(0, pitch));
  // Velocity is kept at 1 or more because a note-on with velocity 0 counts as a note-off.
  velocity = std::min(127, std::max(1, velocity));
  events_.push_back({tick, 3, bytes3(0x90 | channel, pitch, velocity)});
  // The note-off (order 2) sorts before a note-on (order 3) at the same tick, so a repeated pitch
  // is released before it is struck again.
  events_.push_back({tick + length, 2, bytes3(0x80 | channel, pitch, 0)});
}

std::string SmfTrack::chunk(uint32_t endTick) const {
  std::vector<SmfEvent> sorted = events_;
  // A stable sort on a copy, so events with equal tick and order keep the order they were added
  // in.
  std::stable_sort(sorted.begin(), sorted.end(), [](const SmfEvent& a, const SmfEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::string body;
  uint32_t now = 0;
  for (const SmfEvent& e : sorted) {
    // Events past endTick are pulled back to it, so no delta goes negative.
    uint32_t tick = std::min(e.tick, endTick);
    body += varLen(tick - now) + e.bytes;
    now = tick;
  }
  body += varLen(endTick - now) + std::string{(char)0xFF, 0x2F, 0};
  return "MTrk" + bigEndian(body.size(), 4) + body;
}

bool writeSmf(const std::string& path, int division, const std::vector<SmfTrack>& tracks, uint32_t endTick) {
  std::string file = "MThd" + bigEndian(6, 4) + bigEndian(1, 2) + bigEndian(tracks.size(), 2) +
                     bigEndian(division, 2);
  // All tracks share one end tick, and the whole file is built in memory before a single write.
  for (const SmfTrack& t : tracks) file += t.chunk(endTick);
  FILE* out = fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = fwrite(file.data(), 1, file.size(), out) == file.size();
  return fclose(out) == 0 && ok;
}
