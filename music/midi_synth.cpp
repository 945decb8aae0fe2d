// FluidSynth behind the MIDI stream (see midi_synth.h).
#include "music/midi_synth.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Runs one FluidSynth synthesizer for the MIDI stream, built on the first openMidiSynth call and
// kept in g_engine until the program ends. sendMidiMessage turns a packed channel message into the
// matching FluidSynth call, renderMidiSynth draws interleaved stereo samples from it, and
// resetMidiSynth silences it. The stream calls these only after openMidiSynth has succeeded.
const char* const SOUNDFONT_PATH = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double SYNTH_GAIN = 0.7;  // the loudest tune peaks near -2 dB

// Owns the loaded synthesizer; freed when the program ends.
struct SynthEngine {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  // Set before the first attempt, so a failed load is never retried; later calls just report
  // whether synth exists.
  bool tried = false;

  ~SynthEngine() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

SynthEngine g_engine;

bool createSynth(int sampleRate) {
  if (access(SOUNDFONT_PATH, R_OK) != 0) {
    printf("No soundfont %s: the game plays without music\n", SOUNDFONT_PATH);
    return false;
  }
  // FluidSynth's own chatter would flood standard error; its errors still show.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  g_engine.settings = new_fluid_settings();
  if (!g_engine.settings) return false;
  fluid_settings_setnum(g_engine.settings, "synth.sample-rate", sampleRate);
  fluid_settings_setnum(g_engine.settings, "synth.gain", SYNTH_GAIN);
  g_engine.synth = new_fluid_synth(g_engine.settings);
  if (!g_engine.synth) return false;
  // On failure the synth is deleted and nulled so openMidiSynth returns false; settings stay
  // allocated and the destructor frees them.
  if (fluid_synth_sfload(g_engine.synth, SOUNDFONT_PATH, 1) == FLUID_FAILED) {
    printf("I cannot load the soundfont %s: the game plays without music\n", SOUNDFONT_PATH);
    delete_fluid_synth(g_engine.synth);
    g_engine.synth = nullptr;
    return false;
  }
  return true;
}

}  // namespace

bool openMidiSynth(int sampleRate) {
  if (!g_engine.tried) {
    g_engine.tried = true;
    createSynth(sampleRate);
  }
  return g_engine.synth != nullptr;
}

void sendMidiMessage(uint32_t message) {
  fluid_synth_t* synth = g_engine.synth;
  // Example: 0x00403C90 gives status 0x90, data1 0x3C, data2 0x40, a note-on on channel 0 for key
  // 60 at velocity 64.
  int status = message & 0xFF, data1 = (message >> 8) & 0x7F, data2 = (message >> 16) & 0x7F;
  int channel = status & 0x0F;
  switch (status >> 4) {
    case 0x8: fluid_synth_noteoff(synth, channel, data1); break;
    case 0x9: fluid_synth_noteon(synth, channel, data1, data2); break;  // velocity 0 releases
    case 0xA: fluid_synth_key_pressure(synth, channel, data1, data2); break;
    case 0xB: fluid_synth_cc(synth, channel, data1, data2); break;
    case 0xC: fluid_synth_program_change(synth, channel, data1); break;
    case 0xD: fluid_synth_channel_pressure(synth, channel, data1); break;
    // Joins the two 7-bit bytes into a 14-bit value, low bits first: data1 0, data2 0x40 gives
    // 8192, the centre.
    case 0xE: fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7); break;
    default: break;
  }
}

void renderMidiSynth(int16_t* frames, int count) {
  // Left samples go at offset 0 and right at offset 1, both with stride 2, in the one buffer, so
  // it must hold 2 * count values.
  fluid_synth_write_s16(g_engine.synth, count, frames, 0, 2, frames, 1, 2);
}

void resetMidiSynth() { fluid_synth_system_reset(g_engine.synth); }
