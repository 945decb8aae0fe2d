// Small building blocks for synthesising the game's sound effects: a mono
// float buffer, tones, noise, envelopes, filters and loudness levelling.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int SFX_RATE = 22050;

struct Sound {
  std::vector<float> samples;
  explicit Sound(double seconds) : samples(size_t(seconds * SFX_RATE), 0.0f) {}
  int frames() const { return int(samples.size()); }
};

// A sine whose pitch glides exponentially from `from` to `to` Hz, starting at
// `start` seconds, rising over `attack` seconds and decaying with time
// constant `decay` (0: held at full level until the end); every part
// fades out over its last few milliseconds.
struct Tone {
  double start = 0, from = 440, to = 440, level = 1, attack = 0.004, decay = 0.1;
  double length = 1e9;                     // seconds after start at which it stops
  double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
  double harmonic2 = 0;                    // level of the octave above, for a rounder tone
  bool release = true;                     // false for a tone that must run seamlessly into a loop
};
void addTone(Sound& sound, const Tone& tone);

// Deterministic white noise through a one-pole low-pass whose cutoff glides
// from `from` to `to` Hz; `highPass` removes the rumble below that cutoff.
struct Noise {
  double start = 0, level = 1, attack = 0.002, decay = 0.1, length = 1e9;
  double from = 4000, to = 4000, highPass = 0;
  uint32_t seed = 1;
};
void addNoise(Sound& sound, const Noise& noise);

// Scales the sound so that its loudest 50 ms have the given RMS level, but
// never lets a peak pass 0.9; a short fade-out ends it without a click.
void levelLoudness(Sound& sound, double rms, bool fadeOut = true);

// The RMS level of the loudest 50 ms window.
double loudestRms(const std::vector<float>& samples);

// Writes a 16-bit mono PCM WAVE file; false when it cannot be written.
bool writeWav(const std::string& path, const Sound& sound);
