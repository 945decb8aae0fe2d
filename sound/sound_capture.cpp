// The loopback recorder behind BRINDLEMOOR_SOUND_CAPTURE.
#define AL_ALEXT_PROTOTYPES
#include "sound/sound_capture.h"

#include <AL/alext.h>

#include <cstdint>
#include <cstdio>

#include "archive/little_endian.h"
#include "platform/script.h"

// State of one recording: the output file, the loopback device it renders from, the platform clock
// when it opened, and the frames appended so far, which set both the next render and the header's
// sizes.
struct SoundCapture {
  FILE* file;
  ALCdevice* device;
  Uint32 startTicks;
  uint32_t framesWritten;
};

namespace {

// Context attributes for the loopback device: 16-bit stereo at CAPTURE_RATE, ending in 0; they
// match the format writeHeader declares and the frame size catchUpCapture writes.
const ALCint CAPTURE_ATTRIBUTES[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,
                                     CAPTURE_RATE,
                                     0};
constexpr int CHANNELS = 2;
constexpr int HEADER_BYTES = 44;

// The 44-byte header of a 16-bit stereo PCM file holding `frames` frames.
bool writeHeader(FILE* file, uint32_t frames) {
  unsigned char h[HEADER_BYTES] = {'R',      'I', 'F', 'F', 0,   0,   0,   0, 'W', 'A', 'V',
                                   'E',      'f', 'm', 't', ' ', 16,  0,   0, 0,   1,   0,
                                   CHANNELS, 0,   0,   0,   0,   0,   0,   0, 0,   0,   CHANNELS * 2,
                                   0,        16,  0,   'd', 'a', 't', 'a', 0, 0,   0,   0};
  // Each frame takes CHANNELS*2 bytes; 1000 frames give dataBytes 4000 and a RIFF size of 4036 at
  // offset 4.
  uint32_t dataBytes = frames * CHANNELS * 2;
  writeU32(h + 4, 36 + dataBytes);
  writeU32(h + 24, CAPTURE_RATE);
  writeU32(h + 28, CAPTURE_RATE * CHANNELS * 2);
  writeU32(h + 40, dataBytes);
  // Seeking back to the end afterwards lets later frames keep appending after the data.
  return fseek(file, 0, SEEK_SET) == 0 && fwrite(h, 1, HEADER_BYTES, file) == HEADER_BYTES &&
         fseek(file, 0, SEEK_END) == 0;
}

}  // namespace

SoundCapture* openSoundCapture(const char* path, ALCdevice** device, const ALCint** attributes) {
  *device = nullptr;
  *attributes = nullptr;
  FILE* file = fopen(path, "wb");
  ALCdevice* loopback = file ? alcLoopbackOpenDeviceSOFT(nullptr) : nullptr;
  if (!loopback) {
    printf("Cannot record the sound into %s\n", path);
    if (file) fclose(file);
    return nullptr;
  }
  // A header claiming no frames reserves the first 44 bytes; closeSoundCapture rewrites it with
  // the real count.
  writeHeader(file, 0);
  *device = loopback;
  *attributes = CAPTURE_ATTRIBUTES;
  return new SoundCapture{file, loopback, platformTicks(), 0};
}

void catchUpCapture(SoundCapture* capture) {
  // Frames owed since opening; the 64-bit product keeps milliseconds times 22050 from overflowing,
  // so 2000 ms gives 44100 frames.
  uint64_t due = uint64_t(platformTicks() - capture->startTicks) * CAPTURE_RATE / 1000;
  int16_t block[1024 * CHANNELS];
  // Renders in blocks of at most 1024 frames so the stack buffer holds each one; when nothing is
  // due, nothing is written.
  while (capture->framesWritten < due) {
    uint64_t frames = due - capture->framesWritten;
    if (frames > 1024) frames = 1024;
    alcRenderSamplesSOFT(capture->device, block, ALCsizei(frames));
    fwrite(block, sizeof(int16_t) * CHANNELS, size_t(frames), capture->file);
    capture->framesWritten += uint32_t(frames);
  }
}

void closeSoundCapture(SoundCapture* capture) {
  // Renders the remaining audio first, so the header counts every frame.
  catchUpCapture(capture);
  bool written = writeHeader(capture->file, capture->framesWritten);
  if (fclose(capture->file) != 0 || !written) printf("Cannot finish the sound recording\n");
  delete capture;
}
