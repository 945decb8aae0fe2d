// Sound effects: the OpenAL device, a bank of 32 sample buffers and 8 voices.
// Samples are numbered by their line in "data/sound.txt".
#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <cstddef>

#include "sound/sample_ids.h"

struct SoundCapture;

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

  // The bank's own device and context; both null when no device could be
  // opened, and then every operation does nothing (the game runs silently).
  ALCdevice* device;
  ALCcontext* context;
  bool ownsDevice;
  bool reportedBadSample;  // a sample number outside 0..31 has been reported once
  SoundCapture* capture;   // recording to a file instead of playing (sound/sound_capture.h)

  SoundBank();  // opens the audio device (or the capture), creates the buffers and voices
  // Builds the bank on a device opened by the caller (for instance a loopback
  // device), creating its context with these attributes; the caller closes it.
  SoundBank(ALCdevice* device, const ALCint* contextAttributes);
  ~SoundBank();  // deletes them, stops the music, closes the device

  void loadSoundBank(const char* listFile);
  void loadSample(const char* wavFile);
  // Fills the next slot from WAV bytes in memory; `name` is for messages.
  void loadSampleBytes(const unsigned char* bytes, size_t size, const char* name);

  // The voice the sample started on, or -1 when none is free.
  int playSample(int id, bool loop);
  // As playSample, but -1 without starting when sample id already sounds (never for id 0).
  int playSampleUnique(int id, bool loop);
  int findFreeSource(int id);
  void stopSource(int index);

  // Makes the bank's context current; false when the bank has no device.
  bool select();

 private:
  void init(ALCdevice* device, const ALCint* contextAttributes, bool owns);
  void release();
  int startSample(int source, int id, bool loop);
  bool validSample(int id);
};

// The game's sound effects: play a sample once, not looping, on g_soundBank.
// Without a bank (no audio device, unit tests) they do nothing.
void playCue(int sample);
// As playCue, unless the sample still sounds from an earlier cue.
void playCueUnique(int sample);

// Listener gain = volume * 0.25 (callers pass g_volume * 0.01).
void setListenerGain(float volume);

extern SoundBank* g_soundBank;  // the game's sample bank, null without one

constexpr int MAX_VOLUME = 100;  // g_volume runs from 0 to this
// The VOLUME setting of game.cfg: the effect volume, 0..MAX_VOLUME.
extern int g_volume;
// Sets the listener gain from g_volume.
void applyEffectVolume();
// Changes g_volume by delta, kept within 0..MAX_VOLUME, and applies it.
void changeEffectVolume(int delta);

// Prints "label: code" for an OpenAL error.
void reportAlError(const char* label, ALenum error);
