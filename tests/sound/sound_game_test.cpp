// The effects in the running game: the intro's samples and a level's sounds
// recorded in step with the virtual clock, the looping ambience, silence at
// volume 0, a game without any audio device, and a run recorded by OpenAL's
// own file-writing back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sound/wav.h"
#include "tests/support/game_runner.h"

namespace {

const char* const CAPTURE_ENV = "BRINDLEMOOR_SOUND_CAPTURE=capture.wav";
const int SILENT = 4;  // OpenAL's dither leaves a least significant bit or so

std::string config(int volume, int intro = 1, int music = 0) {
  return "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO " + std::to_string(intro) +
         "\nPLAYER 0\nMUSIC " + std::to_string(music) + "\nVOLUME " + std::to_string(volume) + "\n";
}

// A level: the top rows as given, the rest empty, then the keyword lines.
std::string levelFile(const std::vector<std::string>& rows, const std::string& keywords) {
  std::string text = "Sound test\n";
  for (size_t row = 0; row < 15; row++) {
    std::string line = row < rows.size() ? rows[row] : "";
    line.resize(20, ' ');
    text += line + "\n";
  }
  return text + keywords + "CRYSTALS 0\n";
}

// A recording as 16-bit stereo frames, read back through the game's own parser.
struct Recording {
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right
  double seconds() const { return rate ? double(samples.size()) / 2 / rate : 0; }
  // The largest magnitude between two times in seconds.
  int peak(double from, double to) const {
    size_t a = std::min(samples.size(), size_t(from * rate) * 2);
    size_t b = std::min(samples.size(), size_t(to * rate) * 2);
    int best = 0;
    for (size_t i = a; i < b; i++) best = std::max(best, std::abs(int(samples[i])));
    return best;
  }
};

Recording readRecording(const std::string& bytes) {
  Recording r;
  WavData wav;
  if (parseWav(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &wav) != 0) return r;
  EXPECT_EQ(wav.format, AL_FORMAT_STEREO16);
  r.rate = wav.rate;
  for (ALsizei i = 0; i + 1 < wav.size; i += 2)
    r.samples.push_back(int16_t(wav.data[i] | wav.data[i + 1] << 8));
  freeWav(&wav);
  return r;
}

// A silent hub level behind the main menu, so that only the intro is heard.
std::string quietHub() {
  std::string text = "Hub\n";
  for (int row = 0; row < 15; row++) text += std::string(20, ' ') + "\n";
  return text + "DEMO\nSTARTSOUND 0\nCRYSTALS 0\n";
}

GameRun runIntro(int volume, const std::string& script, std::vector<std::string> env = {CAPTURE_ENV}) {
  GameSetup setup;
  setup.allLoose = true;
  setup.files = {{"game.cfg", config(volume)}, {"data/level/main.dat", quietHub()}};
  setup.env = env;
  return runGame(script, setup);
}

TEST(SoundInGame, IntroSamplesAreHeardWhenTheyPlay) {
  GameRun run = runIntro(100, "at 12000 quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.stdoutText;
  Recording r = readRecording(run.file("capture.wav"));
  EXPECT_NEAR(r.seconds(), 12.0, 0.1);
  // The start sample (1 s) at once, quiet until the picture's chord at 5 s.
  EXPECT_GT(r.peak(0.0, 0.5), 1000);
  EXPECT_LE(r.peak(1.5, 4.9), SILENT);
  EXPECT_GT(r.peak(5.0, 5.8), 1000);
  EXPECT_LE(r.peak(7.0, 12.0), SILENT);
}

TEST(SoundInGame, SkippedIntroNeverPlaysItsSecondSample) {
  GameRun run = runIntro(100, "at 1000 tap escape\nat 8000 quit\n");
  ASSERT_EQ(run.exitCode, 0);
  Recording r = readRecording(run.file("capture.wav"));
  EXPECT_GT(r.peak(0.0, 0.5), 1000);
  EXPECT_LE(r.peak(1.5, 8.0), SILENT);
}

TEST(SoundInGame, VolumeZeroIsSilent) {
  GameRun run = runIntro(0, "at 7000 quit\n");
  ASSERT_EQ(run.exitCode, 0);
  Recording r = readRecording(run.file("capture.wav"));
  EXPECT_NEAR(r.seconds(), 7.0, 0.1);
  EXPECT_LE(r.peak(0.0, 7.0), SILENT);
}

GameRun runLevel(const std::string& level, const std::string& configText, const std::string& script) {
  GameSetup setup;
  setup.files = {{"game.cfg", configText}, {"test.dat", level}};
  setup.args = {"--level", "test.dat"};
  setup.env = {CAPTURE_ENV};
  return runGame(script, setup);
}

TEST(SoundInGame, LevelStartPushAndCrystalsAreHeardWhenTheyHappen) {
  // The player pushes a crystal onto its twin: both vanish and the level is solved.
  std::string level = levelFile({"S0 0", "++++"}, "");
  std::string script = "at 1500 press right\nat 1540 release right\nat 5000 quit\n";
  Recording r = readRecording(runLevel(level, config(100, 0), script).file("capture.wav"));
  EXPECT_GT(r.peak(0.0, 0.4), 1000);     // the level's start sound
  EXPECT_LE(r.peak(1.0, 1.45), SILENT);  // nothing happens until the push
  EXPECT_GT(r.peak(1.5, 1.8), 1000);     // push and footsteps
  EXPECT_GT(r.peak(1.9, 2.3), 1000);     // the crystals
  EXPECT_LE(r.peak(3.0, 5.0), SILENT);

  Recording muted = readRecording(runLevel(level, config(0, 0), script).file("capture.wav"));
  EXPECT_NEAR(muted.seconds(), 5.0, 0.1);
  EXPECT_LE(muted.peak(0.0, 5.0), SILENT);
}

TEST(SoundInGame, AmbientSampleLoopsWhileMusicIsOn) {
  // A lone crystal keeps the level unsolved; no start sound.
  std::string level = levelFile(
      {"S", "+", "", "", "", "", "", "", "", "", "", "", "", "", "                   9"},
      "BACKGROUNDMUSIC 24\nSTARTSOUND 0\n");
  Recording on = readRecording(runLevel(level, config(100, 0, 1), "at 9000 quit\n").file("capture.wav"));
  for (double t = 0.2; t < 8.5; t += 0.5) EXPECT_GT(on.peak(t, t + 0.5), 100) << t;
  Recording off = readRecording(runLevel(level, config(100, 0, 0), "at 9000 quit\n").file("capture.wav"));
  EXPECT_LE(off.peak(0.0, 9.0), SILENT);
}

TEST(SoundInGame, GameWithoutAudioDeviceRunsAndQuits) {
  GameRun run = runIntro(100, "at 12000 quit\n", {"ALSOFT_DRIVERS=none"});
  EXPECT_EQ(run.exitCode, 0);
  std::string notice = "No audio device";
  size_t first = run.stdoutText.find(notice);
  EXPECT_NE(first, std::string::npos) << run.stdoutText;
  EXPECT_EQ(run.stdoutText.find(notice, first + 1), std::string::npos);
  EXPECT_NE(run.file("game.cfg").find("VOLUME 100"), std::string::npos);
}

TEST(SoundInGame, FileWritingBackEndRecordsARun) {
  GameSetup setup;
  setup.files = {{"game.cfg", config(100)}, {"alsoft.conf", "[wave]\nfile = wave-out.wav\n"}};
  setup.env = {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=alsoft.conf"};
  GameRun run = runGame("at 12000 quit\n", setup);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.stdoutText.find("No audio device"), std::string::npos);
  // The back end writes in real time, so only the file itself can be checked.
  std::string bytes = run.file("wave-out.wav");
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
}

}  // namespace
