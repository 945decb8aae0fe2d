// The WAVE chunk walker: "fmt " gives the format, "data" the PCM bytes,
// every other chunk (LIST, smpl, ...) is stepped over.
#include "sound/wav.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/little_endian.h"

namespace {

struct PcmFormat {
  bool found = false;  // a usable PCM "fmt " chunk has been read
  int frameBytes = 2;
};

// Reads a "fmt " body of `size` bytes. Formats other than PCM leave everything
// as it was; PCM with other than 1 or 2 channels or 8 or 16 bits is refused,
// since OpenAL would play it as noise.
void readFormat(const unsigned char* body, uint64_t size, WavData* wav, PcmFormat* pcm) {
  if (size < 16 || readU16(body) != 1) return;
  int channels = readU16(body + 2);
  int bits = readU16(body + 14);
  if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) {
    printf("WAV with %d channels of %d bits is not supported\n", channels, bits);
    return;
  }
  if (channels == 1)
    wav->format = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  else
    wav->format = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  wav->rate = ALsizei(readU32(body + 4) & 0x7fffffff);
  pcm->found = true;
  pcm->frameBytes = channels * bits / 8;
}

void copyData(const unsigned char* body, uint64_t size, const PcmFormat& pcm, WavData* wav) {
  size -= size % pcm.frameBytes;
  if (size == 0) return;
  wav->data = static_cast<unsigned char*>(malloc(size));
  if (!wav->data) return;
  memcpy(wav->data, body, size);
  wav->size = ALsizei(size);
}

}  // namespace

int parseWav(const unsigned char* bytes, size_t length, WavData* wav) {
  wav->format = AL_FORMAT_MONO16;
  wav->rate = 22050;
  wav->data = nullptr;
  wav->size = 0;
  if (!bytes || length < 12) return -1;

  // The RIFF size counts the "WAVE" tag and the chunks after it.
  uint64_t riffSize = readU32(bytes + 4);
  riffSize += riffSize & 1;
  uint64_t end = riffSize + 8 < length ? riffSize + 8 : length;

  PcmFormat pcm;
  uint64_t pos = 12;
  while (pos + 8 <= end) {
    const unsigned char* tag = bytes + pos;
    uint64_t size = readU32(bytes + pos + 4);
    uint64_t bodyStart = pos + 8;
    uint64_t available = end - bodyStart;
    uint64_t inBody = size < available ? size : available;
    if (memcmp(tag, "fmt ", 4) == 0) {
      readFormat(bytes + bodyStart, inBody, wav, &pcm);
    } else if (memcmp(tag, "data", 4) == 0 && pcm.found && !wav->data) {
      // A truncated file keeps the frames that are there.
      copyData(bytes + bodyStart, inBody, pcm, wav);
    }
    pos = bodyStart + size + (size & 1);
  }
  return wav->data ? 0 : -1;
}

void freeWav(WavData* wav) {
  free(wav->data);
  wav->data = nullptr;
  wav->size = 0;
}
