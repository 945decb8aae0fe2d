// MIDI file reader: event order, running status, what becomes a record,
// header checks and broken or hostile files.
#include <gtest/gtest.h>

#include "tests/music/midi_bytes.h"

namespace {

// Puts the status in the low byte, the first data byte in bits 8-15 and the second in bits 16-23.
// For example, shortMsg(0x90, 60, 100) is 0x00643C90.
uint32_t shortMsg(int status, int data1, int data2) { return status | data1 << 8 | data2 << 16; }

struct Rec {
  uint32_t delta;
  uint32_t event;
};

// Only the last record carries MIDI_RECORD_CALLBACK, so that flag is ORed into the expected event
// for the final index only. Every record must have streamId 0. The size check is an ASSERT so the
// loop never indexes past `got`.
void expectRecords(const std::vector<MidiStreamRecord>& got, const std::vector<Rec>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    uint32_t flag = i + 1 == want.size() ? MIDI_RECORD_CALLBACK : 0;
    EXPECT_EQ(got[i].deltaTime, want[i].delta) << "record " << i;
    EXPECT_EQ(got[i].streamId, 0u) << "record " << i;
    EXPECT_EQ(got[i].event, want[i].event | flag) << "record " << i;
  }
}

// All seven channel message kinds on channel 3. The program byte 0x85 comes back as 0x05, so the
// data byte's top bit is dropped. One-data-byte messages get 0 in bits 16-23. The division 480
// comes from the header.
TEST(MidiFile, FormatZeroKeepsFileOrderAndEncodesEveryChannelMessage) {
  std::string track = ev(0, {0xC3, 0x85}) + ev(10, {0x93, 60, 100}) + ev(0, {0xB3, 7, 90}) +
                      ev(5, {0xE3, 0x00, 0x40}) + ev(0, {0xD3, 33}) + ev(20, {0x83, 60, 0}) +
                      ev(0, {0xA3, 60, 12}) + endOfTrack();
  uint16_t division = 0;
  bool ok = false;
  auto records = recordsOf(midiHeader(0, 1, 480) + midiChunk(track), &ok, &division);
  EXPECT_TRUE(ok);
  EXPECT_EQ(division, 480);
  expectRecords(records, {{0, shortMsg(0xC3, 0x05, 0)},
                          {10, shortMsg(0x93, 60, 100)},
                          {0, shortMsg(0xB3, 7, 90)},
                          {5, shortMsg(0xE3, 0, 0x40)},
                          {0, shortMsg(0xD3, 33, 0)},
                          {20, shortMsg(0x83, 60, 0)},
                          {0, shortMsg(0xA3, 60, 12)}});
}

// Absolute ticks are: tempo at 0 and 96; melody at 0, 48 and 96; bass at 96. Merged deltas are 0,
// 0, 48, 48, 0, 0. At tick 96 the order is track 0's tempo, then the melody, then the bass. A
// tempo record is MIDI_RECORD_TEMPO ORed with the 24-bit microseconds per quarter.
TEST(MidiFile, FormatOneInterleavesByTickWithLowerTrackFirst) {
  std::string tempo = tempoEvent(0, 500000) + tempoEvent(96, 0x0A1B2C) + endOfTrack();
  std::string melody = ev(0, {0x90, 60, 90}) + ev(48, {0x80, 60, 0}) + ev(48, {0x90, 62, 90}) + endOfTrack();
  std::string bass = ev(96, {0x91, 36, 80}) + endOfTrack();
  auto records = recordsOf(midiHeader(1, 3) + midiChunk(tempo) + midiChunk(melody) + midiChunk(bass));
  expectRecords(records, {{0, MIDI_RECORD_TEMPO | 500000},
                          {0, shortMsg(0x90, 60, 90)},
                          {48, shortMsg(0x80, 60, 0)},
                          {48, MIDI_RECORD_TEMPO | 0x0A1B2C},
                          {0, shortMsg(0x90, 62, 90)},
                          {0, shortMsg(0x91, 36, 80)}});
}

// 64,100 reuses status 0x92. After the text event, 60,0 still reuses it. The lone byte 6 reuses
// 0xC2.
TEST(MidiFile, RunningStatusAndVelocityZeroNoteOnsAreKept) {
  // The running status survives a meta event; a note-on with velocity 0 stays a note-on.
  std::string track = ev(0, {0x92, 60, 100}) + ev(4, {64, 100}) + ev(0, {0xFF, 0x01, 2, 'h', 'i'}) +
                      ev(4, {60, 0}) + ev(4, {0xC2, 5}) + ev(1, {6}) + endOfTrack();
  auto records = recordsOf(midiHeader(0, 1) + midiChunk(track));
  expectRecords(records, {{0, shortMsg(0x92, 60, 100)},
                          {4, shortMsg(0x92, 64, 100)},
                          {4, shortMsg(0x92, 60, 0)},
                          {4, shortMsg(0xC2, 5, 0)},
                          {1, shortMsg(0xC2, 6, 0)}});
}

// The note-on is at tick 10 and the note-off at tick 80. The six events between them give no
// records, including the tempo whose length is 2, so the note-off's delta is 80 - 10 = 70. The
// note-on after end of track is never read.
TEST(MidiFile, MetaAndSystemEventsGiveNoRecordsButCountInTheDeltas) {
  std::string track = ev(10, {0x90, 60, 100}) + ev(10, {0xFF, 0x01, 3, 'a', 'b', 'c'}) +
                      ev(10, {0xFF, 0x58, 4, 4, 2, 24, 8}) + ev(10, {0xFF, 0x59, 2, 0, 0}) +
                      ev(10, {0xF0, 3, 0x7E, 0x7F, 0xF7}) + ev(10, {0xF7, 1, 0x01}) +
                      ev(10, {0xFF, 0x51, 2, 0x07, 0xA1}) +  // a tempo too short to use
                      ev(10, {0x80, 60, 0}) + endOfTrack(10) + ev(10, {0x90, 1, 1});
  auto records = recordsOf(midiHeader(0, 1) + midiChunk(track));
  expectRecords(records, {{10, shortMsg(0x90, 60, 100)}, {70, shortMsg(0x80, 60, 0)}});
}

// The stray data byte is dropped but its delta of 5 still counts, so the note-on arrives at 5 + 5
// = 10.
TEST(MidiFile, DataBytesBeforeAnyStatusAreDropped) {
  std::string track = ev(5, {0x40}) + ev(5, {0x90, 60, 1}) + endOfTrack();
  expectRecords(recordsOf(midiHeader(0, 1) + midiChunk(track)), {{10, shortMsg(0x90, 60, 1)}});
}

// Every case must give no records and set ok to false. A header length of 7 is refused even though
// the extra byte is present. The short header stops 2 bytes before the 14-byte header's end.
TEST(MidiFile, RejectsBadHeaders) {
  std::string track = midiChunk(ev(0, {0x90, 60, 1}));
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"header length 7", midiHeader(0, 1, 96, 7) + std::string(1, '\0') + track},
      {"format 2", midiHeader(2, 1) + track},
      {"wrong magic", "MThx" + midiHeader(0, 1).substr(4) + track},
      {"short header", midiHeader(0, 1).substr(0, 12)},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    bool ok = true;
    EXPECT_TRUE(recordsOf(c.file, &ok).empty()) << c.what;
    EXPECT_FALSE(ok) << c.what;
  }
}

// The second chunk is called JUNK yet is read as a track: its note arrives at tick 3, after the
// tempo at 0.
TEST(MidiFile, ChunkIdIsNotExamined) {
  std::string file = midiHeader(1, 2) + midiChunk(tempoEvent(0, 400000)) +
                     midiChunk(ev(3, {0x90, 60, 1}), "JUNK");
  expectRecords(recordsOf(file), {{0, MIDI_RECORD_TEMPO | 400000}, {3, shortMsg(0x90, 60, 1)}});
}

// A file with only meta events still returns a list (ok is true), just with no records.
TEST(MidiFile, MetaOnlyFileGivesAListButNoRecords) {
  std::string track = ev(0, {0xFF, 0x03, 4, 'S', 'o', 'n', 'g'}) + ev(96, {0xFF, 0x58, 4, 4, 2, 24, 8}) +
                      endOfTrack();
  bool ok = false;
  EXPECT_TRUE(recordsOf(midiHeader(1, 1) + midiChunk(track), &ok).empty());
  EXPECT_TRUE(ok);
}

// A lone record is also the last one, so it carries the callback flag.
TEST(MidiFile, SingleRecordCarriesTheCallbackFlag) {
  expectRecords(recordsOf(midiHeader(0, 1) + midiChunk(ev(7, {0x99, 36, 127}))),
                {{7, shortMsg(0x99, 36, 127)}});
}

// Whole events stand at ticks 1, 2, 3 and 9 in tracks 1 to 4, so the merged deltas are 1, 1, 1 and
// 6.
TEST(MidiFile, EventCutByTheEndOfItsTrackEndsTheTrackOnly) {
  // Track 1 ends inside a note, inside a sysex length and inside a delta; the
  // bytes after each chunk belong to the next chunk and are never read as part of it.
  std::string cutNote = ev(1, {0x90, 60, 100}) + ev(1, {0x90, 61});
  std::string cutSysex = ev(2, {0x91, 62, 100}) + ev(1, {0xF0, 0x7F});
  std::string cutDelta = ev(3, {0x92, 63, 100}) + bytes({0x81});
  std::string file = midiHeader(1, 4) + midiChunk(cutNote) + midiChunk(cutSysex) + midiChunk(cutDelta) +
                     midiChunk(ev(9, {0x93, 64, 100}));
  expectRecords(recordsOf(file), {{1, shortMsg(0x90, 60, 100)},
                                  {1, shortMsg(0x91, 62, 100)},
                                  {1, shortMsg(0x92, 63, 100)},
                                  {6, shortMsg(0x93, 64, 100)}});
}

// The header is 14 bytes, the chunk header 8, and each event 4 (one delta byte plus three). A
// prefix of 26 bytes or more therefore holds one whole event, and 30 or more holds two. The loop
// starts at 14 so the header is always complete.
TEST(MidiFile, FileShorterThanItsChunksKeepsWhatCouldBeRead) {
  std::string track = ev(0, {0x90, 60, 100}) + ev(10, {0x80, 60, 0}) + endOfTrack();
  std::string file = midiHeader(1, 3) + midiChunk(track);
  // Every prefix parses; the events that are whole are kept.
  for (size_t cut = 14; cut <= file.size(); cut++) {
    auto records = recordsOf(file.substr(0, cut));
    size_t whole = cut >= 14 + 8 + 8 ? 2 : cut >= 14 + 8 + 4 ? 1 : 0;
    EXPECT_EQ(records.size(), whole) << "cut at " << cut;
  }
  // A chunk that claims 4 GB is read as the bytes the file holds.
  std::string huge = midiHeader(0, 1) + "MTrk" + bigEndian(0xFFFFFFFF, 4) + ev(0, {0x90, 60, 100});
  // A length of 0xFFFFFFFF stops at the end of the file, and the one whole note is still kept.
  EXPECT_EQ(recordsOf(huge).size(), 1u);
}

// In the first track, the text event claims 0x0FFFFFFF bytes but only 2 follow. The second track's
// 64 bytes of 0xFF never end a variable-length number. In the third track, deltas of 2^30 put the
// notes at ticks 2^30, 2^31 and 3·2^30. Only the note at 2^30 is below the merge limit, so the
// last record has delta 0x40000000.
TEST(MidiFile, HostileLengthsAndTimesNeverReachPastTheTrack) {
  std::string longPayload = ev(0, {0x90, 60, 100}) + varLen(0) + bytes({0xFF, 0x01}) + varLen(0x0FFFFFFF) +
                            "ab";
  std::string endlessVarLen = ev(0, {0x91, 60, 100}) + std::string(64, (char)0xFF);
  std::string farFuture = ev(0, {0x92, 60, 100}) + varLen(0x40000000) + bytes({0x92, 61, 1}) +
                          varLen(0x40000000) + bytes({0x92, 62, 1}) + varLen(0x40000000) +
                          bytes({0x92, 63, 1});
  auto records = recordsOf(midiHeader(1, 3) + midiChunk(longPayload) + midiChunk(endlessVarLen) +
                           midiChunk(farFuture));
  // Events from tick 2^31 - 1 on are never merged.
  expectRecords(records, {{0, shortMsg(0x90, 60, 100)},
                          {0, shortMsg(0x91, 60, 100)},
                          {0, shortMsg(0x92, 60, 100)},
                          {0x40000000, shortMsg(0x92, 61, 1)}});
}

// loadMidiEvents reads from a path and returns the header's division of 192. A path that does not
// exist gives null.
TEST(MidiFile, LoadsFromDiskAndMissingFileGivesNothing) {
  std::string path = writeTempFile("song.mid", midiHeader(0, 1, 192) + midiChunk(ev(0, {0x90, 60, 1})));
  uint16_t division = 0;
  MidiEventNode* list = loadMidiEvents(path.c_str(), &division);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(division, 192);
  freeEventList(list);
  EXPECT_EQ(loadMidiEvents((path + ".missing").c_str(), &division), nullptr);
}

}  // namespace
