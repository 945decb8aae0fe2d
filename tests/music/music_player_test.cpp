// The music player against the stand-in stream service: pieces, the finished
// flag, restarting, replacing and stopping songs.
#include <gtest/gtest.h>

#include "music/music.h"
#include "music/music_player.h"
#include "tests/music/midi_bytes.h"
#include "tests/music/midi_stream_standin.h"

namespace {

// A one-track song of `notes` note-ons, one tick apart; `firstNote` tells songs apart.
std::string songFile(int notes, int firstNote = 0) {
  std::string track;
  for (int i = 0; i < notes; i++) {
    int status = 0x90 | (i / 128 % 16);
    track += ev(i == 0 ? 0 : 1, {status, (firstNote + i) % 128, 1 + i % 100});
  }
  return midiHeader(0, 1) + midiChunk(track + endOfTrack());
}

uint32_t firstEventOf(const std::string& file) { return recordsOf(file).front().event; }

class MusicPlayer : public ::testing::Test {
 protected:
  void SetUp() override { standInReset(); }
  void TearDown() override { stopMusic(); }
};

// The stream's report queues the next piece on the stream it came from:
// the callback never looks at the player's global stream.
TEST_F(MusicPlayer, TheNextPieceGoesToTheStreamThatReported) {
  playMusic(writeTempFile("report.mid", songFile(5000)).c_str());
  MidiStream* open = g_midiStream;
  g_midiStream = nullptr;
  standInAdvance(2999);
  g_midiStream = open;
  EXPECT_EQ(standInLog().piecesQueued, std::vector<int>({3000, 2000}));
}

TEST_F(MusicPlayer, LongSongIsQueuedInPiecesAndLoopsFromTheStart) {
  std::string file = songFile(5000);
  std::string path = writeTempFile("long.mid", file);
  playMusic(path.c_str());
  EXPECT_EQ(standInLog().piecesQueued, std::vector<int>({3000}));
  EXPECT_EQ(isMusicPlaying(), 1);

  // Record i is due at tick i.
  standInAdvance(2998);
  EXPECT_EQ(standInLog().piecesQueued, std::vector<int>({3000}));
  standInAdvance(1);  // the last record of the first piece: the callback queues the rest
  EXPECT_EQ(standInLog().piecesQueued, std::vector<int>({3000, 2000}));
  EXPECT_EQ(isMusicPlaying(), 1);

  standInAdvance(1999);
  EXPECT_EQ(isMusicPlaying(), 1);
  standInAdvance(1);
  EXPECT_EQ(isMusicPlaying(), 0);
  StandInLog log = standInLog();
  ASSERT_EQ(log.played.size(), 5000u);
  std::vector<MidiStreamRecord> records = recordsOf(file);
  for (size_t i = 0; i < records.size(); i++) ASSERT_EQ(log.played[i], records[i].event) << i;

  playMusic(nullptr);  // what the level tick does once the song has ended
  EXPECT_EQ(isMusicPlaying(), 1);
  standInAdvance(1);
  log = standInLog();
  EXPECT_EQ(log.opens, 2);
  EXPECT_EQ(log.closes, 1);
  EXPECT_EQ(log.piecesQueued, std::vector<int>({3000, 2000, 3000}));
  ASSERT_EQ(log.played.size(), 5002u);
  EXPECT_EQ(log.played[5000], records[0].event);
  EXPECT_EQ(log.played[5001], records[1].event);
}

TEST_F(MusicPlayer, NewFileReplacesThePlayingSong) {
  std::string first = songFile(10, 20), second = songFile(10, 70);
  std::string firstPath = writeTempFile("a.mid", first), secondPath = writeTempFile("b.mid", second);
  playMusic(firstPath.c_str());
  standInAdvance(3);
  playMusic(secondPath.c_str());
  standInAdvance(1);
  StandInLog log = standInLog();
  EXPECT_EQ(log.opens, 2);
  EXPECT_EQ(log.closes, 1);
  ASSERT_EQ(log.played.size(), 6u);  // ticks 0-3 of the first song, 0-1 of the second
  EXPECT_EQ(log.played[4], firstEventOf(second));

  // A file that cannot be loaded still frees the old song: nothing is left to play.
  playMusic((secondPath + ".missing").c_str());
  EXPECT_EQ(g_song, nullptr);
  EXPECT_EQ(isMusicPlaying(), 0);
  playMusic(nullptr);
  EXPECT_EQ(standInLog().opens, 2);
  EXPECT_EQ(standInLog().closes, 2);
}

TEST_F(MusicPlayer, SongWithoutRecordsKeepsPlayingAndIsNeverRestarted) {
  std::string path = writeTempFile("meta.mid",
                                   midiHeader(1, 1) + midiChunk(ev(0, {0xFF, 0x01, 1, 'x'}) + endOfTrack()));
  playMusic(path.c_str());
  standInAdvance(100000);
  EXPECT_EQ(isMusicPlaying(), 1);
  EXPECT_TRUE(standInLog().piecesQueued.empty());
  EXPECT_EQ(standInLog().opens, 1);
}

TEST_F(MusicPlayer, NothingHappensWithoutASong) {
  stopMusic();
  playMusic(nullptr);
  EXPECT_EQ(isMusicPlaying(), 0);
  EXPECT_EQ(standInLog().opens, 0);
  EXPECT_EQ(standInLog().closes, 0);
}

TEST_F(MusicPlayer, StreamThatCannotOpenPlaysNothingUntilItCan) {
  std::string path = writeTempFile("song.mid", songFile(4));
  standInFailOpen(true);
  playMusic(path.c_str());
  EXPECT_NE(g_song, nullptr);
  EXPECT_EQ(isMusicPlaying(), 0);
  standInFailOpen(false);
  playMusic(nullptr);
  EXPECT_EQ(isMusicPlaying(), 1);
  standInAdvance(10);
  EXPECT_EQ(isMusicPlaying(), 0);
  EXPECT_EQ(standInLog().played.size(), 4u);
}

TEST_F(MusicPlayer, StopMusicClosesTheStreamAndFreesTheSong) {
  std::string path = writeTempFile("song.mid", songFile(4000));
  playMusic(path.c_str());
  standInAdvance(3500);
  stopMusic();
  EXPECT_EQ(g_song, nullptr);
  EXPECT_EQ(g_midiStream, nullptr);
  EXPECT_EQ(isMusicPlaying(), 0);
  EXPECT_EQ(standInLog().closes, 1);
}

}  // namespace
