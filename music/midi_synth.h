// The General MIDI synthesizer behind the MIDI stream: FluidSynth with the
// TimGM6mb soundfont, loaded once and kept for the rest of the run.
#pragma once
#include <cstdint>

// Loads the synthesizer at this sample rate the first time; false when there
// is no soundfont or FluidSynth fails (and every later call then fails at once).
bool openMidiSynth(int sampleRate);
// Plays a channel message in the record form: status | data1 << 8 | data2 << 16.
void sendMidiMessage(uint32_t message);
// Renders interleaved 16-bit stereo frames.
void renderMidiSynth(int16_t* frames, int count);
// Silences every voice and sets every channel back to its defaults.
void resetMidiSynth();
