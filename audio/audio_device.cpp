// The shared audio device: which device is in use and who else plays on it.
#include "audio/audio_device.h"

namespace {

ALCdevice* s_device = nullptr;
void (*s_stopUser)() = nullptr;

}  // namespace

// "DirectSound3D" names the Windows back end; elsewhere the default device serves.
ALCdevice* openAudioDevice() {
  ALCdevice* device = alcOpenDevice("DirectSound3D");
  if (!device) device = alcOpenDevice(nullptr);
  return device;
}

ALCdevice* audioDevice() { return s_device; }

void setAudioDevice(ALCdevice* device) { s_device = device; }

void setAudioDeviceUser(void (*stop)()) { s_stopUser = stop; }

void stopAudioDeviceUsers() {
  if (s_stopUser) s_stopUser();
}
