// Recording the effects in step with the game clock. When the environment
// names a file in BRINDLEMOOR_SOUND_CAPTURE, the sound bank plays into an
// OpenAL loopback device instead of the sound card; before every sound
// operation, and once at the end, the audio is rendered up to the platform
// clock and appended to that file as 16-bit stereo WAVE. Scripted runs on
// the virtual clock therefore record exactly what a player would hear.
#pragma once
#include <AL/alc.h>

struct SoundCapture;

constexpr int CAPTURE_RATE = 22050;

// Opens the loopback device and the file; null (with a message) on failure.
// *attributes are the context attributes the device needs.
SoundCapture* openSoundCapture(const char* path, ALCdevice** device, const ALCint** attributes);
// Renders and writes the audio due up to the platform clock.
void catchUpCapture(SoundCapture* capture);
// Renders what is still due, completes the file's header and frees the capture.
void closeSoundCapture(SoundCapture* capture);
