// A small Standard MIDI File writer for the composer: tracks of timed events,
// written as a format 1 file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SmfEvent {
  uint32_t tick;
  int order;  // at equal ticks lower orders go first (note-offs before note-ons)
  std::string bytes;
};

class SmfTrack {
 public:
  void meta(uint32_t tick, int type, const std::string& payload);
  void tempo(uint32_t tick, int beatsPerMinute);
  void program(uint32_t tick, int channel, int program);
  void controller(uint32_t tick, int channel, int number, int value);
  void note(uint32_t tick, uint32_t length, int channel, int pitch, int velocity);
  // The chunk bytes, with the end of the track at `endTick`.
  std::string chunk(uint32_t endTick) const;

 private:
  std::vector<SmfEvent> events_;
};

// Writes a format 1 file; false when it cannot be written.
bool writeSmf(const std::string& path, int division, const std::vector<SmfTrack>& tracks, uint32_t endTick);
