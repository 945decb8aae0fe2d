// The sample bank: opening the audio device, loading "data/sound.txt" and its
// WAV files into 32 buffers, and playing them on 8 voices.
#include "sound/sound_bank.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"
#include "audio/audio_device.h"
#include "sound/sound_capture.h"
#include "sound/wav.h"

SoundBank* g_soundBank = nullptr;
int g_volume = 0;

namespace {

SoundBank* s_activeBank = nullptr;  // the bank that setListenerGain speaks for and whose device is in use

// A sound file may be this large (the manual says so): room for a long ambient loop.
constexpr long MAX_WAV_BYTES = 64L << 20;

bool alOk(const char* label) {
  ALenum error = alGetError();
  if (error == AL_NO_ERROR) return true;
  reportAlError(label, error);
  return false;
}

// Reads a whole file through the archive layer into a malloc'd buffer.
unsigned char* readSampleFile(const char* name, size_t* size) {
  PakFile* file = pak_fopen(name, "rb");
  if (!file) {
    printf("ERROR: No such file %s!\n", name);
    return nullptr;
  }
  long length = -1;
  if (pak_fseek(file, 0, SEEK_END) == 0) length = pak_ftell(file);
  unsigned char* bytes = nullptr;
  if (length > 0 && length <= MAX_WAV_BYTES && pak_fseek(file, 0, SEEK_SET) == 0)
    bytes = static_cast<unsigned char*>(malloc(size_t(length)));
  if (bytes && pak_fread(bytes, 1, size_t(length), file) != size_t(length)) {
    free(bytes);
    bytes = nullptr;
  }
  pak_fclose(file);
  if (!bytes) printf("Cannot read sample %s\n", name);
  *size = bytes ? size_t(length) : 0;
  return bytes;
}

}  // namespace

void reportAlError(const char* label, ALenum error) { printf("%s: %d\n", label, error); }

SoundBank::SoundBank() {
  capture = nullptr;
  const char* capturePath = getenv("BRINDLEMOOR_SOUND_CAPTURE");
  if (capturePath && *capturePath) {
    ALCdevice* loopback = nullptr;
    const ALCint* attributes = nullptr;
    capture = openSoundCapture(capturePath, &loopback, &attributes);
    if (capture) {
      init(loopback, attributes, true);
      return;
    }
  }
  init(openAudioDevice(), nullptr, true);
}

SoundBank::SoundBank(ALCdevice* device, const ALCint* contextAttributes) {
  capture = nullptr;
  init(device, contextAttributes, false);
}

void SoundBank::init(ALCdevice* openedDevice, const ALCint* contextAttributes, bool owns) {
  bufferCount = SOUND_BUFFERS;
  sourceCount = SOUND_SOURCES;
  sampleCount = 0;
  memset(buffers, 0, sizeof buffers);
  memset(sources, 0, sizeof sources);
  for (int& sample : sourceSample) sample = -1;
  device = openedDevice;
  context = nullptr;
  ownsDevice = owns;
  reportedBadSample = false;
  if (s_activeBank == nullptr) s_activeBank = this;

  if (device) context = alcCreateContext(device, contextAttributes);
  if (!context) {
    printf("No audio device: the game runs without sound effects\n");
    release();
    if (s_activeBank == this) setAudioDevice(nullptr);
    return;
  }
  alcMakeContextCurrent(context);
  alGetError();
  alGenBuffers(SOUND_BUFFERS, buffers);
  bool ready = alOk("alGenBuffers :");
  if (ready) {
    alGenSources(SOUND_SOURCES, sources);
    ready = alOk("alGenSources 1 : ");
    if (!ready) alDeleteBuffers(SOUND_BUFFERS, buffers);
  }
  if (!ready) release();
  if (s_activeBank == this) setAudioDevice(device);
}

// Frees the voices and buffers (voices first: OpenAL keeps a buffer that a
// source still holds), then the context and, when it is ours, the device.
void SoundBank::release() {
  if (capture) {
    closeSoundCapture(capture);  // renders what is due while the device still plays
    capture = nullptr;
  }
  if (context && select()) {
    if (sources[0]) {
      alSourceStopv(SOUND_SOURCES, sources);
      alDeleteSources(SOUND_SOURCES, sources);
      alDeleteBuffers(SOUND_BUFFERS, buffers);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  context = nullptr;
  memset(buffers, 0, sizeof buffers);
  memset(sources, 0, sizeof sources);
  if (device && ownsDevice) alcCloseDevice(device);
  device = nullptr;
}

SoundBank::~SoundBank() {
  stopAudioDeviceUsers();  // the music shares the device, so it stops before the device closes
  release();
  if (s_activeBank != this) return;
  s_activeBank = nullptr;
  setAudioDevice(nullptr);
}

bool SoundBank::select() {
  if (!context) return false;
  if (capture) catchUpCapture(capture);
  // The music may have made its own context of the device current.
  if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  return true;
}

void SoundBank::loadSoundBank(const char* listFile) {
  PakFile* file = pak_fopen(listFile, "r");
  if (!file) {
    printf("ERROR: No such file %s!\n", listFile);
    return;
  }
  char line[80];
  int count = 0;
  if (pak_fgets(line, sizeof line, file)) sscanf(line, "SAMPLES %d", &count);
  int room = SOUND_BUFFERS - sampleCount;
  if (count > room) {
    printf("%s lists %d samples; the bank holds %d, the rest are ignored\n", listFile, count, SOUND_BUFFERS);
    count = room;
  }
  for (int k = 0; k < count && pak_fgets(line, sizeof line, file); k++) {
    int number = 0, extra = 0;
    char name[80];
    if (sscanf(line, "%d %79s %d", &number, name, &extra) < 2) {
      // The slot is used up all the same, so that later samples keep their numbers.
      printf("Cannot read sample line %d of %s\n", k + 2, listFile);
      sampleCount++;
      continue;
    }
    loadSample(name);
  }
  pak_fclose(file);
}

void SoundBank::loadSample(const char* wavFile) {
  if (sampleCount >= SOUND_BUFFERS) {
    printf("No free sample slot for %s\n", wavFile);
    return;
  }
  if (!context) {
    sampleCount++;
    return;
  }
  size_t size = 0;
  unsigned char* bytes = readSampleFile(wavFile, &size);
  loadSampleBytes(bytes, size, wavFile);
  free(bytes);
}

void SoundBank::loadSampleBytes(const unsigned char* bytes, size_t size, const char* name) {
  if (sampleCount >= SOUND_BUFFERS) {
    printf("No free sample slot for %s\n", name);
    return;
  }
  // A sample that fails still uses up its slot, so later samples keep their numbers.
  int slot = sampleCount++;
  if (!select() || !bytes) return;
  WavData wav;
  if (parseWav(bytes, size, &wav) != 0) printf("%s holds no PCM sound\n", name);
  alOk("nemohu nahrat test.wav");
  if (wav.data) {
    alBufferData(buffers[slot], wav.format, wav.data, wav.size, wav.rate);
    alOk("alBufferData buffer 0 : ");
  }
  freeWav(&wav);
  alOk("alutUnloadWAV : ");
}

bool SoundBank::validSample(int id) {
  if (id >= 0 && id < SOUND_BUFFERS) return true;
  if (!reportedBadSample) printf("Sample %d does not exist (0..%d): not played\n", id, SOUND_BUFFERS - 1);
  reportedBadSample = true;
  return false;
}

int SoundBank::findFreeSource(int id) {
  if (!select()) return -1;
  ALint states[SOUND_SOURCES];
  for (int i = 0; i < SOUND_SOURCES; i++) alGetSourcei(sources[i], AL_SOURCE_STATE, &states[i]);
  if (id != 0) {
    for (int i = 0; i < SOUND_SOURCES; i++)
      if (states[i] == AL_PLAYING && sourceSample[i] == id) return -1;
  }
  for (int i = 0; i < SOUND_SOURCES; i++)
    if (states[i] != AL_PLAYING) return i;
  return -1;
}

int SoundBank::startSample(int source, int id, bool loop) {
  if (source < 0) return -1;
  ALuint voice = sources[source];
  alSourcei(voice, AL_BUFFER, ALint(buffers[id]));
  sourceSample[source] = id;
  alOk("alSourcei AL_BUFFER 0 : ");
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice, AL_GAIN, 1.0f);
  alSourcePlay(voice);
  return source;
}

int SoundBank::playSample(int id, bool loop) {
  if (!context || !validSample(id)) return -1;
  return startSample(findFreeSource(-1), id, loop);
}

int SoundBank::playSampleUnique(int id, bool loop) {
  if (!context || !validSample(id)) return -1;
  return startSample(findFreeSource(id), id, loop);
}

void SoundBank::stopSource(int index) {
  if (index < 0 || index >= SOUND_SOURCES || !select()) return;
  alSourceStop(sources[index]);
}

void playCue(int sample) {
  if (g_soundBank) g_soundBank->playSample(sample, false);
}

void playCueUnique(int sample) {
  if (g_soundBank) g_soundBank->playSampleUnique(sample, false);
}

void setListenerGain(float volume) {
  if (!s_activeBank || !s_activeBank->select()) return;
  if (volume < 0) volume = 0;  // OpenAL refuses a negative gain
  alListenerf(AL_GAIN, volume * 0.25f);
}

void applyEffectVolume() { setListenerGain(g_volume * 0.01f); }

void changeEffectVolume(int delta) {
  g_volume += delta;
  if (g_volume > MAX_VOLUME) g_volume = MAX_VOLUME;
  if (g_volume < 0) g_volume = 0;
  applyEffectVolume();
}
