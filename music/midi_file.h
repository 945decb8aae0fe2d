// Standard MIDI File reader: reads a format 0 or 1 file, splits its tracks
// into events, merges them by time and turns the result into the buffer of
// 12-byte records that the MIDI stream plays.
#pragma once
#include <cstdint>
#include <cstdio>

// One raw track chunk.
struct MidiTrackData {
  uint8_t* data;
  int length;
};

// A whole file read into memory.
struct MidiFileData {
  uint16_t division;  // ticks per quarter note, or the SMPTE form, as read
  int trackCount;
  MidiTrackData* tracks;
};

// One parsed event; a track is a singly linked list of these.
struct MidiEventNode {
  uint32_t time;    // absolute ticks from the start of its track
  uint8_t status;   // 0x80-0xEF channel message, 0xFF meta, 0xF0-0xFE system
  uint8_t data1;    // first data byte, or the meta type
  uint8_t data2;    // second data byte
  uint32_t length;  // bytes in data
  uint8_t* data;    // payload of a meta or system event, or null
  MidiEventNode* next;
};

// One record of the stream buffer: 12 bytes, in the byte order of the machine
// (little-endian on every platform the game builds for).
struct MidiStreamRecord {
  uint32_t deltaTime;  // ticks since the previous record
  uint32_t streamId;   // always 0
  uint32_t event;      // kind in the high byte, parameters in the low three
};
static_assert(sizeof(MidiStreamRecord) == 12, "stream records are 12 bytes");

constexpr uint32_t MIDI_RECORD_SHORT = 0x00000000;     // channel message
constexpr uint32_t MIDI_RECORD_TEMPO = 0x01000000;     // microseconds per quarter note
constexpr uint32_t MIDI_RECORD_CALLBACK = 0x40000000;  // report when this record has played
constexpr uint32_t MIDI_RECORD_KIND_MASK = 0x3F000000;
constexpr uint32_t MIDI_RECORD_PARAM_MASK = 0x00FFFFFF;

bool readMidiFile(MidiFileData* file, FILE* in);
void freeMidiFile(MidiFileData* file);
// Reads the variable-length number at *position, advancing it. Returns false
// (and leaves *value unusable) when the number runs past the end of the track.
bool readVarLen(const MidiTrackData* track, int* position, uint32_t* value);
MidiEventNode* newMidiEvent(uint32_t time, uint8_t status, uint8_t data1, uint8_t data2);
MidiEventNode* parseTrack(const MidiTrackData* track);
MidiEventNode* mergeTracks(const MidiFileData* file);
void freeEventList(MidiEventNode* list);

// The merged event list of a loose file, or null; stores the time division
// through divisionOut when that is not null.
MidiEventNode* loadMidiEvents(const char* path, uint16_t* divisionOut);
// Same, from an open stream (the caller closes it).
MidiEventNode* readMidiEvents(FILE* in, uint16_t* divisionOut);

// Allocates the record buffer for the list (room for one record per node);
// *sizeOut gets the bytes of records in it. Null when it cannot be allocated.
MidiStreamRecord* buildStreamBuffer(const MidiEventNode* list, int* sizeOut);
