// Tones, noise, levelling and the WAVE writer used by the effect recipes.
#include "tools/sfxgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "archive/little_endian.h"

namespace {

const double TWO_PI = 6.283185307179586;
const double RELEASE = 0.008;  // every part fades out over its last 8 ms, so nothing clicks

// The level is a linear rise over attack, times a linear fall over the last RELEASE seconds, times
// exp(-t/decay); at t = 0.002 with attack 0.004 the rise is 0.5.
double envelope(double t, double total, double attack, double decay, bool release = true) {
  double rise = attack > 0 && t < attack ? t / attack : 1.0;
  double fall = release && total - t < RELEASE ? (total - t) / RELEASE : 1.0;
  return decay > 0 ? rise * fall * std::exp(-t / decay) : rise * fall;
}

// The start frame and the number of frames a part covers inside the sound.
void span(const Sound& sound, double start, double length, int* first, int* count) {
  *first = std::min(int(start * SFX_RATE), sound.frames());
  // Clamping both ends to the sound keeps a part from running past the buffer; start 0.1 s in a
  // 0.15 s sound gives first 2205 and count 1102.
  double end = std::min(double(sound.frames()), (start + length) * SFX_RATE);
  *count = std::max(0, int(end) - *first);
}

// xorshift32: the same noise on every run and every machine.
float nextNoise(uint32_t* state) {
  *state ^= *state << 13;
  *state ^= *state >> 17;
  *state ^= *state << 5;
  // Maps the state onto -1 up to just below 1: 0 gives -1, 2^31 gives 0.
  return float(*state) / 2147483648.0f - 1.0f;
}

// The one-pole smoothing factor for a cutoff; 300 Hz gives about 0.082 at 22050 Hz.
double onePoleCoefficient(double cutoff) { return 1.0 - std::exp(-TWO_PI * cutoff / SFX_RATE); }

}  // namespace

void addTone(Sound& sound, const Tone& tone) {
  int first, count;
  span(sound, tone.start, tone.length, &first, &count);
  // total is the clipped length, so the glide and the release end where the part is actually cut
  // off.
  double phase = 0, total = double(count) / SFX_RATE;
  for (int i = 0; i < count; i++) {
    double t = double(i) / SFX_RATE;
    // The glide is exponential: 330 to 210 Hz is about 263 Hz halfway.
    double pitch = tone.from * std::pow(tone.to / tone.from, total > 0 ? t / total : 0);
    pitch *= 1.0 + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoHz * t);
    // Summing the phase sample by sample keeps the wave continuous while the pitch changes.
    phase += TWO_PI * pitch / SFX_RATE;
    double wave = std::sin(phase) + tone.harmonic2 * std::sin(2 * phase);
    sound.samples[first + i] += float(tone.level * envelope(t, total, tone.attack, tone.decay, tone.release) *
                                      wave);
  }
}

void addNoise(Sound& sound, const Noise& noise) {
  int first, count;
  span(sound, noise.start, noise.length, &first, &count);
  // The +1 keeps seed 0 from starting xorshift at 0, where it would stay.
  uint32_t state = noise.seed * 2654435761u + 1;
  double low = 0, rumble = 0, total = double(count) / SFX_RATE;
  double highCoefficient = onePoleCoefficient(noise.highPass);
  for (int i = 0; i < count; i++) {
    double t = double(i) / SFX_RATE;
    double cutoff = noise.from * std::pow(noise.to / noise.from, total > 0 ? t / total : 0);
    low += onePoleCoefficient(cutoff) * (nextNoise(&state) - low);
    // rumble follows the low-passed noise below highPass; subtracting it leaves only what lies
    // above.
    rumble += highCoefficient * (low - rumble);
    double value = noise.highPass > 0 ? low - rumble : low;
    sound.samples[first + i] += float(noise.level * envelope(t, total, noise.attack, noise.decay) * value);
  }
}

double loudestRms(const std::vector<float>& samples) {
  const size_t window = SFX_RATE / 20;
  double sum = 0, best = 0;
  for (size_t i = 0; i < samples.size(); i++) {
    sum += double(samples[i]) * samples[i];
    // A running sum of squares over the last 1102 samples; rounding can leave it slightly
    // negative, hence the max below.
    if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
    best = std::max(best, sum);
  }
  // A sound shorter than the window is averaged over its own length.
  size_t n = std::min(window, samples.size());
  return n ? std::sqrt(std::max(best, 0.0) / double(n)) : 0;
}

void levelLoudness(Sound& sound, double rms, bool fadeOut) {
  double current = loudestRms(sound.samples);
  if (current <= 0) return;
  double peak = 0;
  for (float v : sound.samples) peak = std::max(peak, double(std::fabs(v)));
  // The smaller gain wins: current 0.1, target 0.28 and peak 0.5 give min(2.8, 1.8) = 1.8.
  double gain = std::min(rms / current, 0.9 / peak);
  for (float& v : sound.samples) v = float(v * gain);
  if (!fadeOut) return;
  // A 110-frame ramp, about 5 ms, that brings the last sample to zero.
  int fade = std::min(sound.frames(), SFX_RATE / 200);
  for (int i = 0; i < fade; i++) sound.samples[sound.frames() - 1 - i] *= float(i) / fade;
}

bool writeWav(const std::string& path, const Sound& sound) {
  std::string bytes;
  auto put32 = [&bytes](uint32_t v) {
    uint8_t b[4];
    writeU32(b, v);
    bytes.append(reinterpret_cast<const char*>(b), sizeof b);
  };
  auto put16 = [&bytes](uint16_t v) {
    uint8_t b[2];
    writeU16(b, v);
    bytes.append(reinterpret_cast<const char*>(b), sizeof b);
  };
  uint32_t dataBytes = uint32_t(sound.frames()) * 2;
  bytes += "RIFF";
  // The RIFF size counts "WAVE", the 24-byte fmt chunk and the 8-byte data header, hence 36.
  put32(36 + dataBytes);
  bytes += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(SFX_RATE);
  put32(SFX_RATE * 2);
  put16(2);
  put16(16);
  bytes += "data";
  put32(dataBytes);
  for (float v : sound.samples) {
    // Clamping first keeps overloud samples from wrapping; -1 maps to -32767.
    long pcm = std::lround(std::max(-1.0f, std::min(1.0f, v)) * 32767.0);
    put16(uint16_t(int16_t(pcm)));
  }
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return fclose(file) == 0 && written;
}
