// Reading RIFF WAVE files held in memory: the PCM bytes and their OpenAL format.
#pragma once
#include <AL/al.h>
#include <cstddef>

struct WavData {
  ALenum format;        // AL_FORMAT_MONO8, MONO16, STEREO8 or STEREO16
  unsigned char* data;  // a malloc'd copy of the PCM bytes, or nullptr
  ALsizei size;         // bytes in data
  ALsizei rate;         // samples per second
};

// Walks the chunks of a WAVE file of `length` bytes. The first "data" chunk
// that follows a PCM "fmt " chunk is copied, cut to whole frames and to the
// bytes really there. Defaults: 16-bit mono at 22050 Hz, no data.
// Returns 0 when PCM data was found, -1 otherwise; never reads past `length`.
int parseWav(const unsigned char* bytes, size_t length, WavData* wav);

// Frees the PCM copy made by parseWav.
void freeWav(WavData* wav);
