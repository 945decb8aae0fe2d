// The composer: writes the game's level music as Standard MIDI Files, one tune
// for the hub and one for each level pack's mood. Every tune is generated
// from a few choices (tempo, key, scale, chords, instruments, drum style) and
// a fixed seed, so the build always writes the same files.
//
// Usage: composer OUTPUT_DIR
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/composer/smf_writer.h"

namespace {

constexpr int DIVISION = 480;  // ticks per quarter note
// Melody and rhythm lengths count in eighths: one eighth is 240 ticks, so a 4/4 bar of eight
// eighths is 1920 ticks and a 3/4 bar is 1440.
constexpr int EIGHTH = DIVISION / 2;
// Zero-based channel 9 is the General MIDI percussion channel, where each note number picks a drum
// sound rather than a pitch.
constexpr int DRUM_CHANNEL = 9;

// The drum style also picks the bass pattern in playBass: driving eighths, a syncopated groove, or
// two half notes for the other styles.
enum DrumStyle { DRUMS_NONE, DRUMS_LIGHT, DRUMS_GROOVE, DRUMS_DRIVING };

struct Mood {
  const char* file;
  const char* title;
  int beatsPerMinute;
  int beatsPerBar;  // 3 or 4
  int root;         // the tonic as a MIDI note
  int scale[7];     // semitones above the tonic
  // Each chord is a triad built on that degree, from scale steps chord, chord + 2 and chord + 4.
  int verse[8];     // scale degree of each bar's chord (0 = tonic)
  int bridge[8];
  int lead, pad, bass, arpeggio;  // General MIDI programs, -1 for none
  DrumStyle drums;
  unsigned seed;
};

// One tune a row reads as a table.
// clang-format off
const Mood MOODS[] = {
    {"hub.mid", "Lanterns over Brindlemoor", 92, 4, 60, {0, 2, 4, 5, 7, 9, 11},
     {0, 5, 3, 4, 0, 5, 1, 4}, {3, 4, 2, 5, 3, 4, 0, 4}, 10, 49, 33, 46, DRUMS_LIGHT, 11},
    {"easy.mid", "Meadow Steps", 120, 4, 62, {0, 2, 4, 5, 7, 9, 11},
     {0, 3, 4, 0, 5, 3, 1, 4}, {3, 0, 3, 4, 5, 2, 3, 4}, 73, 24, 32, 25, DRUMS_GROOVE, 23},
    {"medium.mid", "Tilting Stones", 108, 4, 57, {0, 2, 3, 5, 7, 9, 10},
     {0, 3, 0, 6, 0, 3, 5, 4}, {5, 6, 0, 3, 5, 6, 3, 4}, 11, 4, 34, 12, DRUMS_GROOVE, 37},
    {"hard.mid", "Falling Rock Run", 136, 4, 52, {0, 2, 3, 5, 7, 8, 10},
     {0, 5, 2, 6, 0, 5, 3, 4}, {5, 3, 0, 6, 5, 3, 6, 4}, 81, 48, 38, 30, DRUMS_DRIVING, 41},
    {"pack1.mid", "Moss and Crystal", 100, 4, 55, {0, 2, 3, 5, 7, 9, 10},
     {0, 6, 5, 6, 0, 6, 3, 4}, {3, 3, 0, 0, 5, 6, 3, 4}, 12, 45, 32, 46, DRUMS_LIGHT, 53},
    {"pack2.mid", "Clockwork Waltz", 138, 3, 58, {0, 2, 3, 5, 7, 8, 11},
     {0, 3, 4, 0, 5, 3, 1, 4}, {5, 1, 4, 0, 3, 5, 1, 4}, 68, 48, 42, 46, DRUMS_LIGHT, 67},
    {"pack3.mid", "Sunken Lights", 104, 4, 53, {0, 2, 4, 6, 7, 9, 11},
     {0, 1, 0, 1, 5, 4, 1, 4}, {3, 4, 5, 0, 3, 4, 1, 4}, 75, 89, 35, 8, DRUMS_LIGHT, 71},
};
// clang-format on

// A tiny deterministic generator, so tunes never depend on the C library's rand().
class Dice {
 public:
  // The multiply and add spread neighbouring small seeds apart before roll() applies its xorshift
  // steps.
  explicit Dice(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
  // Returns 0 to n - 1 by taking the xorshifted state modulo n, so n must be at least 1. Every
  // roll advances the one shared state, so adding or reordering a roll changes every later choice
  // of the tune.
  int roll(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (int)(state_ % (unsigned)n);
  }

 private:
  unsigned state_;
};

// Channels of the instrument tracks.
enum Part { LEAD, PAD, BASS, ARPEGGIO, PART_COUNT };

// Builds one mood's six tracks and writes them. write() must run once before seconds(), which
// reads the end tick that write() sets and is 0 before it. mood_ is a reference, so the Mood must
// outlive the Tune.
class Tune {
 public:
  Tune(const Mood& mood) : mood_(mood), dice_(mood.seed), tracks_(PART_COUNT + 2) {}
  bool write(const std::string& path);
  // Ticks become quarter notes, then seconds: the hub's 56 bars of 4/4 are 107520 ticks, or 224
  // quarters, which at 92 beats a minute is about 146 s.
  double seconds() const { return (double)endTick_ / DIVISION * 60.0 / mood_.beatsPerMinute; }

 private:
  const Mood& mood_;
  Dice dice_;
  std::vector<SmfTrack> tracks_;  // 0 tempo, 1..4 the parts, 5 drums
  uint32_t endTick_ = 0;

  int barTicks() const { return mood_.beatsPerBar * DIVISION; }
  // The MIDI note of scale step `step` (0 = tonic, 7 = the octave above).
  int pitch(int step) const {
    // This is floor division, so negative steps land in the octave below: step -1 gives octave -1
    // and scale index 6, and step -14 gives octave -2 and index 0, two octaves under the tonic.
    int octave = step >= 0 ? step / 7 : (step - 6) / 7;
    return mood_.root + 12 * octave + mood_.scale[step - 7 * octave];
  }
  // Adds -4 to +4 to a velocity; SmfTrack::note clamps the result to 1..127.
  int human(int velocity) { return velocity + dice_.roll(9) - 4; }

  void setUp();
  std::vector<int> rhythm(bool phraseEnd);
  std::vector<std::pair<int, int>> melody(const int* chords);
  void playMelody(uint32_t start, const std::vector<std::pair<int, int>>& notes);
  void playPad(uint32_t bar, int chord);
  void playBass(uint32_t bar, int chord);
  void playArpeggio(uint32_t bar, int chord);
  void playDrums(uint32_t bar, bool sectionStart, bool fill);
  void section(uint32_t* bar, const int* chords, const std::vector<std::pair<int, int>>& tune, int layers);
};

void Tune::setUp() {
  SmfTrack& conductor = tracks_[0];
  conductor.meta(0, 0x03, mood_.title);
  // The time signature payload holds the numerator, the denominator as a power of two (2 =
  // quarter), 24 MIDI clocks per click and 8 thirty-seconds per quarter.
  conductor.meta(0, 0x58, std::string{(char)mood_.beatsPerBar, 2, 24, 8});
  conductor.tempo(0, mood_.beatsPerMinute);
  // These tables are indexed by Part, and each part plays on the channel equal to its Part value.
  const int programs[PART_COUNT] = {mood_.lead, mood_.pad, mood_.bass, mood_.arpeggio};
  const int volumes[PART_COUNT] = {100, 70, 96, 72};
  const int pans[PART_COUNT] = {64, 44, 64, 88};
  const char* names[PART_COUNT] = {"Lead", "Chords", "Bass", "Arpeggio"};
  for (int part = 0; part < PART_COUNT; part++) {
    SmfTrack& t = tracks_[1 + part];
    t.meta(0, 0x03, names[part]);
    // A part without a program keeps its named track but gets no program change or controllers.
    if (programs[part] < 0) continue;
    t.program(0, part, programs[part]);
    // Controllers 7, 10 and 91 are volume, pan and reverb depth.
    t.controller(0, part, 7, volumes[part]);
    t.controller(0, part, 10, pans[part]);
    t.controller(0, part, 91, 48);
  }
  tracks_[5].meta(0, 0x03, "Drums");
  tracks_[5].controller(0, DRUM_CHANNEL, 7, 90);
}

// Eighth-note lengths of one bar of melody.
std::vector<int> Tune::rhythm(bool phraseEnd) {
  // Every pattern fills exactly one bar: the FOUR patterns sum to 8 eighths and the THREE patterns
  // to 6.
  static const std::vector<std::vector<int>> FOUR = {{2, 2, 2, 2},       {3, 1, 2, 2}, {1, 1, 2, 2, 2},
                                                     {2, 1, 1, 4},       {4, 2, 2},    {2, 2, 4},
                                                     {1, 1, 1, 1, 2, 2}, {3, 3, 2}};
  static const std::vector<std::vector<int>> THREE = {
      {2, 2, 2}, {3, 1, 2}, {4, 2}, {2, 1, 1, 2}, {1, 1, 2, 2}};
  // A phrase ends on a short note followed by a long held one: 2 + 6 eighths in 4/4, or 2 + 4 in
  // 3/4.
  if (phraseEnd) return mood_.beatsPerBar == 4 ? std::vector<int>{2, 6} : std::vector<int>{2, 4};
  const auto& choices = mood_.beatsPerBar == 4 ? FOUR : THREE;
  return choices[dice_.roll((int)choices.size())];
}

// Eight bars of melody over `chords`: (scale step, eighths) pairs, step -100
// for a rest. Each four-bar phrase climbs to a high point and falls back;
// strong beats take chord tones, the notes between walk the scale.
std::vector<std::pair<int, int>> Tune::melody(const int* chords) {
  // The target scale step for each bar, where 7 is the tonic an octave up; the two phrases peak at
  // bars 2 and 5.
  static const int CONTOUR[8] = {8, 10, 13, 10, 11, 14, 12, 8};
  // Two rhythms are chosen once per melody, so the bars share a rhythmic motif.
  std::vector<int> motifs[2] = {rhythm(false), rhythm(false)};
  std::vector<std::pair<int, int>> notes;
  // The melody starts on step 7 or 9, which is the tonic or the third above it.
  int step = 7 + 2 * dice_.roll(2);
  for (int bar = 0; bar < 8; bar++) {
    bool phraseEnd = bar % 4 == 3;
    // Bars run motif 0, motif 1, motif 0, phrase end, and then the same again.
    std::vector<int> lengths = phraseEnd ? rhythm(true) : motifs[bar % 4 == 2 ? 0 : bar % 2];
    int chord = chords[bar];
    int target = CONTOUR[bar] + dice_.roll(3) - 1;
    int position = 0;
    for (size_t i = 0; i < lengths.size(); i++) {
      int direction = target > step ? 1 : target < step ? -1 : (dice_.roll(2) ? 1 : -1);
      // A note is strong when it starts on eighth 0 or 4 of a 4/4 bar (0 or 3 in 3/4), and the
      // bar's last note is always strong.
      bool strong = position % mood_.beatsPerBar == 0 || i + 1 == lengths.size();
      if (strong) {
        // The chord tone nearest a point a little ahead in the line's direction.
        int aim = step + 2 * direction, best = step, bestScore = 1000;
        for (int candidate = 5; candidate <= 16; candidate++) {
          // Keeps chord tones only: the distance from the chord root, taken modulo 7, must be 0, 2
          // or 4, and the + 70 keeps that distance positive. For chord 4 this leaves steps 6, 8,
          // 11, 13 and 15.
          if ((candidate - chord + 70) % 7 % 2 != 0 || (candidate - chord + 70) % 7 > 4) continue;
          // The lowest score wins. A score is twice the distance from aim, plus 3 for repeating
          // the current step, plus 0 to 2 at random to break ties.
          int score = 2 * std::abs(candidate - aim) + (candidate == step ? 3 : 0) + dice_.roll(3);
          if (score < bestScore) {
            best = candidate;
            bestScore = score;
          }
        }
        step = best;
      } else {
        if (dice_.roll(4) == 0) direction = -direction;
        step += direction * (dice_.roll(6) == 0 ? 2 : 1);
        // Weak notes stay inside the same 5..16 range that the strong notes are chosen from.
        step = std::max(5, std::min(16, step));
      }
      // A rest can replace only a weak note that is not the bar's first, one time in ten. The step
      // still moves, so the line resumes where it would have been.
      bool rest = !strong && i > 0 && dice_.roll(10) == 0;
      notes.push_back({rest ? -100 : step, lengths[i]});
      position += lengths[i];
    }
  }
  return notes;
}

void Tune::playMelody(uint32_t start, const std::vector<std::pair<int, int>>& notes) {
  uint32_t tick = start;
  for (const auto& n : notes) {
    uint32_t length = n.second * EIGHTH;
    if (n.first != -100) {
      bool onBeat = (tick - start) % DIVISION == 0;
      // Each note sounds 30 ticks (an eighth / 8) short of its length to leave a gap. Notes that
      // start on a quarter beat get the louder velocity.
      tracks_[1 + LEAD].note(tick, length - EIGHTH / 8, LEAD, pitch(n.first), human(onBeat ? 96 : 82));
    }
    // Rests still advance time.
    tick += length;
  }
}

void Tune::playPad(uint32_t bar, int chord) {
  if (mood_.pad < 0) return;
  uint32_t tick = bar * barTicks();
  // Close triads kept in one register so the chords move smoothly.
  for (int tone = 0; tone <= 4; tone += 2) {
    // Each triad tone is folded by octaves into the range root - 3 to root + 9; for the hub (root
    // 60), chord 4 gives 67, 59 and 62.
    int step = chord + tone;
    while (pitch(step) > mood_.root + 9) step -= 7;
    while (pitch(step) < mood_.root - 3) step += 7;
    tracks_[1 + PAD].note(tick, barTicks() - 10, PAD, pitch(step), human(64));
  }
}

void Tune::playBass(uint32_t bar, int chord) {
  uint32_t tick = bar * barTicks();
  // Both notes sit two octaves down: chord - 14 is the chord root and chord - 10 is its fifth, for
  // example 36 and 43 for the hub's tonic.
  int rootNote = pitch(chord - 14), fifth = pitch(chord - 10);
  // In 3/4 the bass plays root, fifth, fifth, a quarter each, whatever the drum style.
  if (mood_.beatsPerBar == 3) {
    tracks_[1 + BASS].note(tick, DIVISION - 20, BASS, rootNote, human(100));
    tracks_[1 + BASS].note(tick + DIVISION, DIVISION - 20, BASS, fifth, human(80));
    tracks_[1 + BASS].note(tick + 2 * DIVISION, DIVISION - 20, BASS, fifth, human(80));
    return;
  }
  if (mood_.drums == DRUMS_DRIVING) {
    // Eight eighths of the root, with the fifth on the seventh and softer offbeats.
    for (int i = 0; i < 8; i++)
      tracks_[1 + BASS].note(tick + i * EIGHTH, EIGHTH - 20, BASS, i == 6 ? fifth : rootNote,
                             human(i % 2 ? 84 : 100));
  } else if (mood_.drums == DRUMS_GROOVE) {
    // Eighth positions of the groove bass. The first note lasts a quarter and the note at eighth 4
    // is the fifth.
    const int offsets[] = {0, 3, 4, 6};
    for (int i = 0; i < 4; i++)
      tracks_[1 + BASS].note(tick + offsets[i] * EIGHTH, EIGHTH * (i == 0 ? 2 : 1) - 20, BASS,
                             i == 2 ? fifth : rootNote, human(i == 0 ? 100 : 86));
  } else {
    // All other styles play the root for two beats, then the fifth for two.
    tracks_[1 + BASS].note(tick, 2 * DIVISION - 20, BASS, rootNote, human(96));
    tracks_[1 + BASS].note(tick + 2 * DIVISION, 2 * DIVISION - 20, BASS, fifth, human(84));
  }
}

void Tune::playArpeggio(uint32_t bar, int chord) {
  if (mood_.arpeggio < 0) return;
  uint32_t tick = bar * barTicks();
  // Root, third, fifth, octave and back down; a 3/4 bar uses only the first six entries.
  const int order[] = {0, 2, 4, 7, 4, 2, 0, 2};
  int notes = mood_.beatsPerBar * 2;
  for (int i = 0; i < notes; i++)
    tracks_[1 + ARPEGGIO].note(tick + i * EIGHTH, EIGHTH - 10, ARPEGGIO, pitch(chord + order[i % 8]),
                               human(i % 2 ? 52 : 62));
}

void Tune::playDrums(uint32_t bar, bool sectionStart, bool fill) {
  if (mood_.drums == DRUMS_NONE) return;
  SmfTrack& d = tracks_[5];
  uint32_t tick = bar * barTicks();
  int beats = mood_.beatsPerBar;
  // General MIDI note 49, a crash cymbal, marks the first bar of a section.
  if (sectionStart) d.note(tick, EIGHTH, DRUM_CHANNEL, 49, human(96));
  for (int beat = 0; beat < beats; beat++) {
    uint32_t at = tick + beat * DIVISION;
    // A fill replaces the bar's last beat with four sixteenths on descending toms.
    if (fill && beat == beats - 1) {
      const int toms[] = {50, 48, 47, 45};
      for (int i = 0; i < 4; i++) d.note(at + i * EIGHTH / 2, EIGHTH / 2, DRUM_CHANNEL, toms[i], human(90));
      continue;
    }
    // Backbeats are beats 2 and 4, and only in 4/4.
    bool backbeat = beats == 4 && beat % 2 == 1;
    switch (mood_.drums) {
      case DRUMS_LIGHT:
        if (beat == 0) d.note(at, EIGHTH, DRUM_CHANNEL, 36, human(84));
        // In 3/4, beats 2 and 3 take the side stick (37); note 70 is a maraca on every eighth.
        if (backbeat || (beats == 3 && beat > 0)) d.note(at, EIGHTH, DRUM_CHANNEL, 37, human(70));
        d.note(at, EIGHTH, DRUM_CHANNEL, 70, human(56));
        d.note(at + EIGHTH, EIGHTH, DRUM_CHANNEL, 70, human(44));
        break;
      case DRUMS_GROOVE:
        if (beat % 2 == 0) d.note(at, EIGHTH, DRUM_CHANNEL, 36, human(96));
        // An extra, softer kick lands an eighth before beat 3.
        if (beat == 2) d.note(at - EIGHTH, EIGHTH, DRUM_CHANNEL, 36, human(74));
        if (backbeat) d.note(at, EIGHTH, DRUM_CHANNEL, 38, human(92));
        d.note(at, EIGHTH, DRUM_CHANNEL, 42, human(70));
        d.note(at + EIGHTH, EIGHTH, DRUM_CHANNEL, 42, human(54));
        break;
      // Only DRUMS_DRIVING reaches here, since DRUMS_NONE returned above. It plays a kick on every
      // beat, snare on backbeats, sixteenth hi-hats and an open hi-hat on the bar's last eighth.
      default:
        d.note(at, EIGHTH, DRUM_CHANNEL, 36, human(104));
        if (backbeat) d.note(at, EIGHTH, DRUM_CHANNEL, 38, human(104));
        for (int i = 0; i < 4; i++)
          d.note(at + i * EIGHTH / 2, EIGHTH / 2, DRUM_CHANNEL, 42, human(i % 2 ? 52 : 72));
        if (beat == beats - 1) d.note(at + EIGHTH, EIGHTH, DRUM_CHANNEL, 46, human(70));
        break;
    }
  }
}

// Eight bars. Layers: 0 chords and bass, 1 adds the lead and drums, 2 the arpeggio too.
void Tune::section(uint32_t* bar, const int* chords, const std::vector<std::pair<int, int>>& tune,
                   int layers) {
  // The melody is placed once for all eight bars, starting at the section's first bar, before the
  // loop moves *bar on.
  if (layers >= 1) playMelody(*bar * barTicks(), tune);
  // *bar ends 8 bars later, so the next section starts where this one stopped.
  for (int i = 0; i < 8; i++, (*bar)++) {
    playPad(*bar, chords[i]);
    playBass(*bar, chords[i]);
    if (layers >= 2) playArpeggio(*bar, chords[i]);
    // The crash falls on the first bar and the fill on the last.
    if (layers >= 1) playDrums(*bar, i == 0, i == 7);
  }
}

bool Tune::write(const std::string& path) {
  // setUp must come first. Then both melodies are drawn from the dice in a fixed order, and the
  // one verse melody is reused, so every verse with a lead sounds the same.
  setUp();
  std::vector<std::pair<int, int>> verse = melody(mood_.verse), bridge = melody(mood_.bridge);
  uint32_t bar = 0;
  section(&bar, mood_.verse, verse, 0);  // the opening: chords and bass alone
  section(&bar, mood_.verse, verse, 1);
  section(&bar, mood_.verse, verse, 2);
  section(&bar, mood_.bridge, bridge, 1);
  section(&bar, mood_.verse, verse, 2);
  section(&bar, mood_.bridge, bridge, 2);
  section(&bar, mood_.verse, verse, 1);
  // The last chord is the dominant, so the loop falls back onto the opening tonic.
  endTick_ = bar * barTicks();
  return writeSmf(path, DIVISION, tracks_, endTick_);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    printf("usage: composer OUTPUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  // The result is ignored: an existing folder is fine, and any other failure shows up when write()
  // cannot open the file.
  mkdir(dir.c_str(), 0755);
  for (const Mood& mood : MOODS) {
    Tune tune(mood);
    std::string path = dir + "/" + mood.file;
    if (!tune.write(path)) {
      printf("I cannot write %s\n", path.c_str());
      return 1;
    }
    // Every tune is 56 bars, so its length depends only on tempo and metre; the 3/4 waltz at 138
    // beats a minute comes to about 73 s.
    if (tune.seconds() < 60 || tune.seconds() > 180) {
      printf("%s lasts %.0f s, outside one to three minutes\n", mood.file, tune.seconds());
      return 1;
    }
  }
  return 0;
}
