// Recipes of the sound effects. Numbers without an event of their own get a
// short silent placeholder so that the numbering stays right.
#include "tools/sfxgen/recipes.h"

#include <cmath>

namespace {

const double LOUD = 0.28;     // common level of the effects
const double AMBIENT = 0.09;  // the looping background sits well below them

void silence(Sound&) {}

// Menu selection moves; a heavy block comes to rest: a soft wooden knock.
void knock(Sound& s) {
  addTone(s, {.from = 330, .to = 210, .decay = 0.025, .harmonic2 = 0.3});
  addNoise(s, {.level = 0.3, .decay = 0.006, .from = 3000, .to = 3000, .seed = 2});
}

// A menu action is confirmed: two rising bell notes.
void confirm(Sound& s) {
  addTone(s, {.from = 659, .to = 659, .level = 0.8, .decay = 0.06, .harmonic2 = 0.25});
  addTone(s, {.start = 0.07, .from = 988, .to = 988, .decay = 0.09, .harmonic2 = 0.2});
}

// A shell cracks: a few dry snaps close together.
void crack(Sound& s) {
  const double at[] = {0.0, 0.035, 0.05, 0.09, 0.14};
  for (int k = 0; k < 5; k++)
    addNoise(s, {.start = at[k],
                 .level = 1.0 - 0.15 * k,
                 .attack = 0.0005,
                 .decay = 0.008,
                 .from = 6000,
                 .to = 3000,
                 .highPass = 900,
                 .seed = uint32_t(40 + k)});
  addTone(s, {.from = 1200, .to = 900, .level = 0.15, .decay = 0.05});
}

// The player pushes something: a short gritty scrape.
void scrape(Sound& s) {
  addNoise(s,
           {.level = 1, .attack = 0.03, .decay = 0.12, .from = 700, .to = 400, .highPass = 120, .seed = 6});
  addTone(s, {.from = 95,
              .to = 80,
              .level = 0.25,
              .attack = 0.03,
              .decay = 0.1,
              .vibratoHz = 31,
              .vibratoDepth = 0.2});
}

// A rock lands: a low thump with a little grit.
void thump(Sound& s) {
  addTone(s, {.from = 110, .to = 45, .decay = 0.07});
  addNoise(s, {.level = 0.6, .decay = 0.03, .from = 1200, .to = 300, .seed = 7});
}

// A footstep: one soft tap, then quiet, so steps repeat at a walking pace.
void footstep(Sound& s) {
  addNoise(s, {.level = 1,
               .attack = 0.003,
               .decay = 0.018,
               .length = 0.08,
               .from = 1500,
               .to = 800,
               .highPass = 150,
               .seed = 8});
  addTone(s, {.from = 160, .to = 120, .level = 0.4, .decay = 0.02, .length = 0.08});
}

// A crystal is hit: a bright two-voice sparkle.
void sparkle(Sound& s) {
  addTone(s, {.from = 1568, .to = 1568, .level = 0.8, .decay = 0.12});
  addTone(s, {.start = 0.04, .from = 2349, .to = 2349, .level = 0.6, .decay = 0.1});
  addTone(s, {.start = 0.08, .from = 3136, .to = 3136, .level = 0.5, .decay = 0.09});
}

// The player dies: three falling notes, the last one wavering away.
void lament(Sound& s) {
  const double notes[] = {392, 311, 262};
  for (int k = 0; k < 3; k++)
    addTone(s, {.start = 0.22 * k,
                .from = notes[k],
                .to = notes[k] * (k == 2 ? 0.85 : 0.98),
                .attack = 0.01,
                .decay = k == 2 ? 0.3 : 0.12,
                .length = k == 2 ? 0.5 : 0.22,
                .vibratoHz = 6,
                .vibratoDepth = k == 2 ? 0.02 : 0,
                .harmonic2 = 0.35});
}

// Soft earth is cleared: a quick brushing swish.
void swish(Sound& s) {
  addNoise(s,
           {.level = 1, .attack = 0.02, .decay = 0.04, .from = 900, .to = 3500, .highPass = 400, .seed = 12});
}

// The player bumps into something: a dull, short bump.
void bump(Sound& s) {
  addTone(s, {.from = 140, .to = 90, .decay = 0.03});
  addNoise(s, {.level = 0.2, .decay = 0.01, .from = 800, .to = 800, .seed = 13});
}

// A bomb or a fragile block is struck: a glassy crash.
void shatter(Sound& s) {
  addNoise(
      s,
      {.level = 0.9, .attack = 0.001, .decay = 0.06, .from = 8000, .to = 5000, .highPass = 2000, .seed = 14});
  const double partials[] = {2637, 3520, 4186, 5274};
  for (int k = 0; k < 4; k++)
    addTone(s, {.start = 0.01 * k,
                .from = partials[k],
                .to = partials[k] * 0.99,
                .level = 0.3,
                .decay = 0.05 + 0.02 * k});
}

// The second intro picture: a soft major chord swelling in and out.
void swell(Sound& s) {
  const double chord[] = {262, 330, 392, 523};
  for (double f : chord) addTone(s, {.from = f, .to = f, .level = 0.5, .attack = 0.35, .decay = 0.35});
}

// The intro starts: a rising arpeggio.
void arpeggio(Sound& s) {
  const double notes[] = {523, 659, 784, 1047};
  for (int k = 0; k < 4; k++)
    addTone(
        s,
        {.start = 0.12 * k, .from = notes[k], .to = notes[k], .level = 0.7, .decay = 0.25, .harmonic2 = 0.2});
}

// A crystal lands: a light clink.
void clink(Sound& s) {
  addTone(s, {.from = 2093, .to = 2093, .decay = 0.035});
  addTone(s, {.from = 3136, .to = 3136, .level = 0.5, .decay = 0.025});
  addTone(s, {.from = 220, .to = 160, .level = 0.3, .decay = 0.02});
}

// A monster is squashed: a wobbling downward squelch.
void squelch(Sound& s) {
  addTone(s, {.from = 520,
              .to = 110,
              .attack = 0.01,
              .decay = 0.1,
              .vibratoHz = 22,
              .vibratoDepth = 0.15,
              .harmonic2 = 0.4});
  addNoise(s, {.level = 0.4, .decay = 0.06, .from = 1500, .to = 400, .seed = 18});
}

// A breakable wall gives way: a crumble of small falling grains.
void crumble(Sound& s) {
  uint32_t state = 19;
  for (int k = 0; k < 14; k++) {
    state = state * 1103515245u + 12345u;
    double at = 0.02 * k + double(state >> 16 & 15) * 0.001;
    addNoise(s, {.start = at,
                 .level = 1.0 - 0.05 * k,
                 .decay = 0.015,
                 .from = 2500,
                 .to = 1500,
                 .highPass = 200,
                 .seed = 190 + uint32_t(k)});
  }
  addTone(s, {.from = 90, .to = 60, .level = 0.4, .decay = 0.08});
}

// Something smashable breaks: a crunchy hit.
void smash(Sound& s) {
  addNoise(
      s, {.level = 1, .attack = 0.001, .decay = 0.05, .from = 4000, .to = 1500, .highPass = 300, .seed = 20});
  addTone(s, {.from = 420, .to = 200, .level = 0.5, .decay = 0.04, .harmonic2 = 0.5});
}

// A bomb explodes (also the start of a level): a deep rolling boom.
void boom(Sound& s) {
  addNoise(s, {.level = 1, .attack = 0.005, .decay = 0.22, .from = 2500, .to = 150, .seed = 22});
  addTone(s, {.from = 70, .to = 40, .level = 0.7, .attack = 0.005, .decay = 0.2});
}

// A spring moves or the level flips: a springy boing.
void boing(Sound& s) {
  addTone(s, {.from = 260,
              .to = 420,
              .attack = 0.005,
              .decay = 0.13,
              .vibratoHz = 14,
              .vibratoDepth = 0.12,
              .harmonic2 = 0.2});
}

// Looping background: a hushed drone with a breath of wind. Every part
// repeats a whole number of times in the 4 s, so the loop has no seam.
void ambience(Sound& s) {
  const double pad[] = {110, 164.75, 220, 329.5};  // multiples of 0.25 Hz
  for (double f : pad)
    addTone(s, {.from = f, .to = f, .level = 0.25, .attack = 0, .decay = 0, .release = false});
  // Wind: loop-filtered noise, run round twice so that its end meets its start.
  uint32_t state = 24;
  std::vector<float> white(s.samples.size());
  for (float& v : white) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    v = float(state) / 2147483648.0f - 1.0f;
  }
  // Two low-pass stages keep it a soft rush rather than a hiss.
  double low = 0, lower = 0, a = 1.0 - std::exp(-6.283185307179586 * 300 / SFX_RATE);
  for (int pass = 0; pass < 2; pass++) {
    for (size_t i = 0; i < white.size(); i++) {
      low += a * (white[i] - low);
      lower += a * (low - lower);
      if (pass == 1) s.samples[i] += float(2.5 * lower);
    }
  }
  // Slow swells, 1 and 3 cycles per loop.
  for (int i = 0; i < s.frames(); i++) {
    double t = double(i) / s.frames();
    s.samples[i] *= float(0.75 + 0.15 * std::sin(6.283185307179586 * t) +
                          0.1 * std::sin(3 * 6.283185307179586 * t));
  }
}

}  // namespace

const Recipe RECIPES[] = {
    {"knock.wav", "soft wooden knock (menu move, heavy block lands)", knock, 0.15, LOUD, false},
    {"confirm.wav", "two rising bell notes (menu action)", confirm, 0.3, LOUD, false},
    {"spare2.wav", "silent placeholder", silence, 0.05, 0, false},
    {"spare3.wav", "silent placeholder", silence, 0.05, 0, false},
    {"crack.wav", "dry snaps (a shell cracks)", crack, 0.25, LOUD, false},
    {"spare5.wav", "silent placeholder", silence, 0.05, 0, false},
    {"scrape.wav", "gritty scrape (push)", scrape, 0.3, LOUD, false},
    {"thump.wav", "low thump (a rock lands)", thump, 0.3, LOUD, false},
    {"step.wav", "soft tap then a pause (footstep)", footstep, 0.2, LOUD * 0.7, false},
    {"sparkle.wav", "bright sparkle (a crystal is hit, volume step)", sparkle, 0.45, LOUD, false},
    {"lament.wav", "three falling notes (the player dies)", lament, 1.0, LOUD, false},
    {"spare11.wav", "silent placeholder", silence, 0.05, 0, false},
    {"swish.wav", "brushing swish (soft earth cleared)", swish, 0.2, LOUD, false},
    {"bump.wav", "dull bump (walking into something)", bump, 0.15, LOUD * 0.8, false},
    {"shatter.wav", "glassy crash (bomb or fragile block struck)", shatter, 0.35, LOUD, false},
    {"swell.wav", "soft chord swelling (second intro picture)", swell, 1.2, LOUD, false},
    {"arpeggio.wav", "rising arpeggio (intro starts)", arpeggio, 1.0, LOUD, false},
    {"clink.wav", "light clink (a crystal lands)", clink, 0.15, LOUD, false},
    {"squelch.wav", "wobbling squelch (a monster is squashed)", squelch, 0.35, LOUD, false},
    {"crumble.wav", "crumbling grains (breakable wall)", crumble, 0.4, LOUD, false},
    {"smash.wav", "crunchy hit (smashable object)", smash, 0.25, LOUD, false},
    {"spare21.wav", "silent placeholder", silence, 0.05, 0, false},
    {"boom.wav", "deep rolling boom (explosion, level start)", boom, 0.8, LOUD, false},
    {"boing.wav", "springy boing (spring, flip switch)", boing, 0.35, LOUD, false},
    {"ambience.wav", "4 s hushed drone with wind (looping background)", ambience, 4.0, AMBIENT, true},
};
const int RECIPE_COUNT = int(sizeof RECIPES / sizeof RECIPES[0]);
