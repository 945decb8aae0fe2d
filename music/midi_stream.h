// The MIDI stream service: plays the 12-byte records of a song at the song's
// time division and tempo, one queued piece at a time, on a thread of its
// own, and reports from that thread when a piece is done and when the record
// carrying MIDI_RECORD_CALLBACK has played.
#pragma once
#include <cstdint>

#include "music/midi_file.h"

struct MidiStream;

// One piece of records handed to the stream. The caller owns the records and
// leaves them alone until the stream reports the piece done (or is stopped).
struct MidiStreamPiece {
  const MidiStreamRecord* records;
  int bytes;    // bytes of records in the piece
  void* owner;  // the caller's, handed back untouched with the piece
};

enum MidiStreamMessage {
  MIDI_STREAM_PIECE_DONE,       // every record of the piece has played
  MIDI_STREAM_CALLBACK_PLAYED,  // the record with MIDI_RECORD_CALLBACK has been heard
};

// Runs on the stream's own thread; it may queue the next piece.
typedef void (*MidiStreamCallback)(MidiStream* stream, MidiStreamMessage message, MidiStreamPiece* piece);

// A new idle stream, or null when there is nothing to play on. A stream that
// could not be opened once is not tried again at full cost.
MidiStream* openMidiStream(MidiStreamCallback callback);
// Ticks per quarter note (or the SMPTE form) of the records to come.
void setMidiStreamDivision(MidiStream* stream, uint16_t division);
// Queues one piece; false when a piece is still queued, this one is empty or
// the stream is stopping.
bool queueMidiStreamPiece(MidiStream* stream, MidiStreamPiece* piece);
// Playback begins (or goes on) from the queued piece.
void startMidiStream(MidiStream* stream);
// Silences the stream and drops the queued piece; once it returns no callback
// runs any more and the piece's records are the caller's again.
void stopMidiStream(MidiStream* stream);
// Stops if needed and frees the stream.
void closeMidiStream(MidiStream* stream);
