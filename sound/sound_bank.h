// Sound effects: the OpenAL device, a bank of 32 sample buffers and 8 voices.
// Samples are numbered by their line in "data/sound.txt".
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

constexpr int SOUND_BUFFERS = 32;
constexpr int SOUND_SOURCES = 8;

class SoundBank {
 public:
  int bufferCount;
  int sourceCount;
  ALuint buffers[SOUND_BUFFERS];
  ALuint sources[SOUND_SOURCES];
  int sourceSample[SOUND_SOURCES];
  int sampleCount;

  SoundBank();   // opens the audio device, creates the buffers and voices
  ~SoundBank();  // deletes them, stops the music, closes the device

  void loadSoundBank(const char* listFile);
  void loadSample(const char* wavFile);

  // The voice the sample started on, or -1 when none is free.
  int playSample(int id, bool loop);
  // As playSample, but -1 without starting when sample id already sounds (never for id 0).
  int playSampleUnique(int id, bool loop);
  int findFreeSource(int id);
  void stopSource(int index);
};

// Listener gain = volume * 0.25 (callers pass g_volume * 0.01).
void setListenerGain(float volume);

// The device the sound bank opened, or nullptr when there is none; the music
// plays through a second context of this same device.
ALCdevice* audioDevice();
