// The composed level music: every tune the levels name is there, reads as a
// format 1 file with several instrument tracks, lasts one to three minutes
// and ends with every note released on a bar line, so that it loops cleanly.
#include <gtest/gtest.h>

#include <map>

#include "tests/music/midi_bytes.h"
#include "tests/support/game_runner.h"

namespace {

const char* const TUNES[] = {"hub", "easy", "medium", "hard", "pack1", "pack2", "pack3"};

TEST(TuneFiles, EveryTuneIsALoopableSongOfOneToThreeMinutes) {
  for (const char* name : TUNES) {
    SCOPED_TRACE(name);
    std::string file = readWholeFile(runtimeDir() + "/music/" + name + ".mid");
    ASSERT_GT(file.size(), 14u);
    EXPECT_EQ(file.substr(8, 2), std::string("\0\1", 2));  // format 1
    EXPECT_GE((uint8_t)file[11], 5);                       // a tempo track and instruments
    uint16_t division = 0;
    bool ok = false;
    std::vector<MidiStreamRecord> records = recordsOf(file, &ok, &division);
    ASSERT_TRUE(ok);
    ASSERT_GT(division, 0);

    double seconds = 0;
    uint32_t tempo = 500000;
    uint64_t ticks = 0;
    std::map<int, int> sounding;  // channel << 8 | pitch -> notes held
    std::map<int, bool> programSet;
    for (const MidiStreamRecord& r : records) {
      ticks += r.deltaTime;
      seconds += r.deltaTime * (tempo / 1e6) / division;
      uint32_t kind = r.event & MIDI_RECORD_KIND_MASK, param = r.event & MIDI_RECORD_PARAM_MASK;
      if (kind == MIDI_RECORD_TEMPO) {
        tempo = param;
        continue;
      }
      int status = param & 0xFF, key = (status & 0x0F) << 8 | (param >> 8 & 0x7F);
      bool noteOn = (status & 0xF0) == 0x90 && (param >> 16) > 0;
      if (noteOn) sounding[key]++;
      if ((status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && !noteOn)) sounding[key]--;
      if ((status & 0xF0) == 0xC0) programSet[status & 0x0F] = true;
    }
    EXPECT_GE(seconds, 60);
    EXPECT_LE(seconds, 180);
    EXPECT_GE(programSet.size(), 3u);
    for (const auto& held : sounding) EXPECT_EQ(held.second, 0) << "channel/pitch " << held.first;
    // The last record falls on a bar line, in 3/4 or 4/4.
    EXPECT_TRUE(ticks % (3u * division) == 0 || ticks % (4u * division) == 0) << ticks;
  }
}

}  // namespace
