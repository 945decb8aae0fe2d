// The generated sound effects: a complete, ordered list, deterministic files,
// audible effects at one loudness, silent placeholders and a seamless loop.
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "sound/sound_bank.h"
#include "sound/wav.h"
#include "tests/support/game_runner.h"

namespace {

// These are the sample numbers that must be audible, distinct, short and equally loud. The
// placeholders must be silent, and the ambient sample is the loop.
const int EFFECTS[] = {SAMPLE_KNOCK,   SAMPLE_CONFIRM, SAMPLE_CRACK,    SAMPLE_SCRAPE, SAMPLE_THUMP,
                       SAMPLE_STEP,    SAMPLE_SPARKLE, SAMPLE_LAMENT,   SAMPLE_SWISH,  SAMPLE_BUMP,
                       SAMPLE_SHATTER, SAMPLE_SWELL,   SAMPLE_ARPEGGIO, SAMPLE_CLINK,  SAMPLE_SQUELCH,
                       SAMPLE_CRUMBLE, SAMPLE_SMASH,   SAMPLE_BOOM,     SAMPLE_BOING};
const int PLACEHOLDERS[] = {SAMPLE_SPARE2, SAMPLE_SPARE3, SAMPLE_SPARE5, SAMPLE_SPARE11, SAMPLE_SPARE21};
const int AMBIENT = SAMPLE_AMBIENCE;

// The generator gets a fresh temporary folder, quoted for the shell, as its only argument. The
// folder is returned even when the generator fails, and the EXPECT records that failure.
std::string generate() {
  std::string dir = makeTempDir("sfxgen");
  std::string command = std::string(SFXGEN_PATH) + " '" + dir + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return dir;
}

// file keeps the raw bytes, so that effects and runs can be compared byte for byte. samples holds
// values scaled to the range -1 to 1.
struct Effect {
  std::string file;
  std::vector<float> samples;
  int rate = 0;
  float peak = 0;
  double loudestRms = 0;  // of the loudest 50 ms
  double seconds() const { return double(samples.size()) / rate; }
};

// Decodes 16-bit mono data and then makes one pass. A running sum of squares covers the last rate
// / 20 samples, which is 50 ms, or 1102 samples at 22050 Hz. The largest sum and the largest
// absolute sample become loudestRms and peak.
Effect readEffect(const std::string& dir, const std::string& name) {
  Effect effect;
  effect.file = readWholeFile(dir + "/" + name);
  WavData wav;
  EXPECT_EQ(parseWav(reinterpret_cast<const unsigned char*>(effect.file.data()), effect.file.size(), &wav), 0)
      << name;
  EXPECT_EQ(wav.format, AL_FORMAT_MONO16) << name;
  effect.rate = wav.rate;
  // The bound i + 1 < size drops an odd trailing byte.
  for (ALsizei i = 0; i + 1 < wav.size; i += 2)
    effect.samples.push_back(int16_t(wav.data[i] | wav.data[i + 1] << 8) / 32768.0f);
  freeWav(&wav);
  size_t window = size_t(effect.rate / 20);
  double sum = 0, best = 0;
  for (size_t i = 0; i < effect.samples.size(); i++) {
    sum += effect.samples[i] * effect.samples[i];
    // Removing the sample that leaves the window keeps sum over the most recent window of samples
    // only.
    if (i >= window) sum -= effect.samples[i - window] * effect.samples[i - window];
    best = std::max(best, sum);
    effect.peak = std::max(effect.peak, std::fabs(effect.samples[i]));
  }
  // An effect shorter than the window is averaged over its own length.
  effect.loudestRms = std::sqrt(best / double(std::min(window, effect.samples.size())));
  return effect;
}

// The generator runs once for the whole suite. dir and names are static, so every test reads the
// same output.
class GeneratedSounds : public ::testing::Test {
 protected:
  static std::string dir;
  static std::map<int, std::string> names;  // sample number -> path in the list
  static void SetUpTestSuite() {
    dir = generate();
    std::istringstream list(readWholeFile(dir + "/data/sound.txt"));
    std::string line;
    // The first line of the list must be "SAMPLES n".
    std::getline(list, line);
    int count = 0;
    ASSERT_EQ(sscanf(line.c_str(), "SAMPLES %d", &count), 1);
    // Each entry needs a number, a name and a third value. The numbers must run 0, 1, 2 in order,
    // and each line must stay under 80 characters.
    for (int k = 0; k < count && std::getline(list, line); k++) {
      int number = -1, extra = -1;
      char name[80] = "";
      ASSERT_EQ(sscanf(line.c_str(), "%d %79s %d", &number, name, &extra), 3) << line;
      ASSERT_EQ(number, k);
      ASSERT_LT(line.size(), 80u);
      names[k] = name;
    }
    // This catches a list that ends before the count it declares.
    ASSERT_EQ(int(names.size()), count);
  }
  // at() throws for a number that the list does not name.
  Effect effect(int number) { return readEffect(dir, names.at(number)); }
};
std::string GeneratedSounds::dir;
std::map<int, std::string> GeneratedSounds::names;

TEST_F(GeneratedSounds, EveryEffectIsAudibleShortAndEquallyLoud) {
  int underHalfSecond = 0;
  for (int number : EFFECTS) {
    SCOPED_TRACE(number);
    Effect e = effect(number);
    EXPECT_TRUE(e.rate == 22050 || e.rate == 44100);
    EXPECT_LE(e.seconds(), 1.25);
    EXPECT_LE(e.peak, 0.91f);
    // Within about 3 dB of one another (footsteps and bumps a little softer).
    EXPECT_GT(e.loudestRms, 0.18);
    EXPECT_LT(e.loudestRms, 0.32);
    EXPECT_LT(std::fabs(e.samples.back()), 0.01f);  // ends without a click
    if (e.seconds() <= 0.5) underHalfSecond++;
  }
  // At least 14 of the 19 effects last half a second or less.
  EXPECT_GE(underHalfSecond, 14);
}

TEST_F(GeneratedSounds, EffectsDifferAndPlaceholdersAreSilent) {
  std::vector<std::string> files;
  for (int number : EFFECTS) files.push_back(effect(number).file);
  std::sort(files.begin(), files.end());
  // After sorting, unique removes nothing, so no two effects have identical files.
  EXPECT_EQ(std::unique(files.begin(), files.end()), files.end());
  for (int number : PLACEHOLDERS) {
    Effect e = effect(number);
    // A peak of exactly zero means every sample is zero.
    EXPECT_EQ(e.peak, 0.0f) << number;
    EXPECT_LE(e.seconds(), 0.1) << number;
  }
}

TEST_F(GeneratedSounds, AmbientLoopHasNoSeam) {
  Effect e = effect(AMBIENT);
  EXPECT_GE(e.seconds(), 2.0);
  EXPECT_GT(e.loudestRms, 0.02);
  EXPECT_LT(e.loudestRms, 0.15);  // below the effects
  float largestStep = 0;
  for (size_t i = 1; i < e.samples.size(); i++)
    largestStep = std::max(largestStep, std::fabs(e.samples[i] - e.samples[i - 1]));
  // Wrapping from the last sample to the first may jump no more than the largest step inside the
  // loop.
  EXPECT_LE(std::fabs(e.samples.front() - e.samples.back()), largestStep);
}

TEST_F(GeneratedSounds, OutputIsTheSameOnEveryRun) {
  std::string again = generate();
  // A second generation into a new folder must match the first byte for byte.
  EXPECT_EQ(readWholeFile(again + "/data/sound.txt"), readWholeFile(dir + "/data/sound.txt"));
  for (const auto& entry : names)
    EXPECT_EQ(readWholeFile(again + "/" + entry.second), readWholeFile(dir + "/" + entry.second))
        << entry.second;
}

TEST_F(GeneratedSounds, BankLoadsTheListAndPlaysTheLoop) {
  // A loopback device mixes only when alcRenderSamplesSOFT is called. The zero-terminated
  // attributes ask for stereo float output at 22050 Hz.
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  ASSERT_NE(device, nullptr);
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               22050,
                               0};
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The list is opened by the relative path "data/sound.txt", so the test enters the generated
  // folder and returns to the old one afterwards.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  {
    // The bank lives in an inner block, so it is destroyed before the device is closed.
    SoundBank bank(device, attributes);
    testing::internal::CaptureStdout();
    bank.loadSoundBank("data/sound.txt");
    // Loading prints nothing when no sample fails.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(bank.sampleCount, int(names.size()));
    setListenerGain(1.0f);
    ASSERT_EQ(bank.playSample(AMBIENT, true), 0);
    std::vector<float> out(2 * 22050 * 5);
    alcRenderSamplesSOFT(device, out.data(), 22050 * 5);  // past the end of one 4 s loop
    float lastSecondPeak = 0;
    // The last second is the final 2 × 22050 floats, since the output is stereo. Sound there means
    // the loop started over.
    for (size_t i = out.size() - 2 * 22050; i < out.size(); i++)
      lastSecondPeak = std::max(lastSecondPeak, std::fabs(out[i]));
    EXPECT_GT(lastSecondPeak, 0.01f);
  }
  alcCloseDevice(device);
  ASSERT_EQ(chdir(here), 0);
}

}  // namespace
