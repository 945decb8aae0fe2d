// The real MIDI stream service: a song comes out of OpenAL Soft's wave-file
// backend at full volume even with the effects muted, and without an audio
// device the music is off at once and for good.
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "audio/audio_device.h"
#include "music/music.h"
#include "music/music_player.h"
#include "tests/music/midi_bytes.h"

namespace {

ALCdevice* g_testDevice = nullptr;

// Two half-second piano notes at 120 beats per minute.
std::string shortSong() {
  std::string tempo = tempoEvent(0, 500000) + endOfTrack();
  std::string piano = ev(0, {0xC0, 0}) + ev(0, {0x90, 60, 110}) + ev(96, {0x80, 60, 0}) +
                      ev(0, {0x90, 67, 110}) + ev(96, {0x80, 67, 0}) + endOfTrack();
  return midiHeader(1, 2, 96) + midiChunk(tempo) + midiChunk(piano);
}

// The loudest sample of a 16-bit wave file; -1 when it is not one.
int peakOfWaveFile(const std::string& path) {
  std::string wav = readBack(path);
  size_t format = wav.find("fmt "), data = wav.find("data");
  if (format == std::string::npos || data == std::string::npos || format + 24 > wav.size()) return -1;
  if (wav[format + 22] != 16 || wav[format + 23] != 0) return -1;
  int peak = 0;
  for (size_t i = data + 8; i + 1 < wav.size(); i += 2) {
    int sample = (int16_t)((uint8_t)wav[i] | (uint8_t)wav[i + 1] << 8);
    peak = std::max(peak, std::abs(sample));
  }
  return peak;
}

TEST(MusicOutput, SongIsHeardThroughTheEffectsDeviceWithEffectsMuted) {
  const char* waveFile = getenv("MUSIC_TEST_WAVE_FILE");
  ASSERT_NE(waveFile, nullptr);
  remove(waveFile);
  g_testDevice = alcOpenDevice(nullptr);
  ASSERT_NE(g_testDevice, nullptr);
  setAudioDevice(g_testDevice);  // in the sound bank's place
  ALCcontext* effects = alcCreateContext(g_testDevice, nullptr);
  alcMakeContextCurrent(effects);
  alListenerf(AL_GAIN, 0.0f);  // effect volume 0

  std::string path = writeTempFile("song.mid", shortSong());
  playMusic(path.c_str());
  playMusic(path.c_str());  // replaced while its stream's thread runs
  ASSERT_EQ(isMusicPlaying(), 1);
  // The song lasts one second of real time: the output device sets the pace.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (isMusicPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(isMusicPlaying(), 0);
  stopMusic();

  alcMakeContextCurrent(nullptr);
  alcDestroyContext(effects);
  setAudioDevice(nullptr);
  EXPECT_TRUE(alcCloseDevice(g_testDevice));  // the music's context is gone
  EXPECT_GT(peakOfWaveFile(waveFile), 500);   // silence is 0
}

TEST(MusicOutput, WithoutADeviceTheMusicIsOffAndTriedOnlyOnce) {
  std::string path = writeTempFile("song.mid", shortSong());
  testing::internal::CaptureStdout();
  playMusic(path.c_str());
  std::string first = testing::internal::GetCapturedStdout();
  EXPECT_EQ(first, "No audio device: the game plays without music\n");
  EXPECT_NE(g_song, nullptr);
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 100; frame++) {
    if (!isMusicPlaying()) playMusic(nullptr);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(g_midiStream, nullptr);
  stopMusic();
}

}  // namespace
