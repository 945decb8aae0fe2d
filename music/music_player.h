// The music player: a loaded song, queued to the MIDI stream in pieces of at
// most MIDI_CHUNK_BYTES, the next piece queued from the stream's callback.
// The public face of the music is music/music.h; this header is for the
// player's own code and its tests.
#pragma once
#include <atomic>
#include <cstdint>

#include "music/midi_file.h"
#include "music/midi_stream.h"

constexpr int MIDI_CHUNK_BYTES = 36000;  // 3000 records

struct MidiSong {
  int ready = 0;                // 1 once the record buffer exists
  std::atomic<int> playing{0};  // cleared by the stream thread after the last record
  MidiStreamPiece header = {};  // the one piece through which every part is queued
  MidiStreamRecord* events = nullptr;
  uint16_t timeDivision = 0;
  int size = 0;      // bytes of records in events
  int position = 0;  // bytes of events already queued
};

extern MidiSong* g_song;                     // the song playMusic loaded, owned here
extern std::atomic<MidiSong*> g_streamSong;  // the song the open stream plays
extern MidiStream* g_midiStream;             // the open stream, or null

MidiSong* loadSong(const char* path);
void freeSong(MidiSong* song);
void startSong(MidiSong* song);
void stopStream();
// Queues the song's next piece on the stream.
void feedNextChunk(MidiSong* song, MidiStream* stream);
void midiStreamCallback(MidiStream* stream, MidiStreamMessage message, MidiStreamPiece* piece);
