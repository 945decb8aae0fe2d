// Placeholder until the sound bank arrives: silence.
#include "sound/sound_bank.h"

// The counts start at zero and the arrays are value-initialised, so the bank holds no buffers or
// sources.
SoundBank::SoundBank() : bufferCount(0), sourceCount(0), buffers(), sources(), sourceSample(), sampleCount(0) {}
SoundBank::~SoundBank() {}
void SoundBank::loadSoundBank(const char*) {}
void SoundBank::loadSample(const char*) {}
int SoundBank::playSample(int, bool) { return -1; }
int SoundBank::playSampleUnique(int, bool) { return -1; }
int SoundBank::findFreeSource(int) { return -1; }
void SoundBank::stopSource(int) {}
void setListenerGain(float) {}
// No audio device is opened here, so this always reports null.
ALCdevice* audioDevice() { return nullptr; }
