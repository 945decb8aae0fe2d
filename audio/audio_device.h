// The game's one audio device, shared by the sound effects and the music.
// The sound bank opens it (or is handed one) and names it here; the music
// plays through a second context of the same device and leaves here how it
// is stopped, so that it falls silent before the device closes. Neither of
// the two knows the other.
#pragma once
#include <AL/alc.h>

// Opens the system's audio device; null when there is none.
ALCdevice* openAudioDevice();

// The device in use, or null when there is none (no sound bank, no device).
ALCdevice* audioDevice();
void setAudioDevice(ALCdevice* device);

// The other user of the device (the music) names the function that stops it.
void setAudioDeviceUser(void (*stop)());
// Stops the other user; called before a device is closed.
void stopAudioDeviceUsers();
