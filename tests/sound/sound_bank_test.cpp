// The sample bank on OpenAL Soft's loopback device: audio is rendered on
// demand, so the tests decide when time passes and hear what plays.
#include "sound/sound_bank.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/audio_device.h"
#include "tests/sound/wav_builder.h"
#include "tests/support/game_runner.h"

namespace {

// The device frequency and render's frame counts share this rate.
constexpr int RATE = 22050;

// Each test gets a new loopback device and bank, and nothing plays until render is called.
// TearDown deletes the bank before it closes the device.
class SoundBankTest : public ::testing::Test {
 protected:
  ALCdevice* device = nullptr;
  SoundBank* bank = nullptr;

  void SetUp() override {
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    ASSERT_NE(device, nullptr);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 RATE,
                                 0};
    bank = new SoundBank(device, attributes);
    ASSERT_NE(bank->context, nullptr);
  }
  void TearDown() override {
    delete bank;
    if (device) alcCloseDevice(device);
  }

  // Each call fills the bank's next slot, so the order of the calls sets the sample numbers.
  void load(const std::string& wav) {
    bank->loadSampleBytes(reinterpret_cast<const unsigned char*>(wav.data()), wav.size(), "test");
  }
  // Fills slots up to `count` with tones of the given length.
  void loadTones(int count, int ms) {
    while (bank->sampleCount < count) load(toneWav(ms));
  }
  // Renders `ms` of audio and returns its peak.
  float render(int ms) {
    // For 20 ms this gives 441 frames, which is 882 floats because the output is stereo.
    int frames = RATE * ms / 1000;
    std::vector<float> out(size_t(frames) * 2);
    alcRenderSamplesSOFT(device, out.data(), frames);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
  }
};

// No 1000 ms tone ends without a render, so voices 0 to 7 stay busy and a ninth play in the same
// frame gets -1.
TEST_F(SoundBankTest, NinthSampleInOneFrameFindsNoVoice) {
  loadTones(9, 1000);
  for (int id = 0; id < 8; id++) EXPECT_EQ(bank->playSample(id, false), id);
  EXPECT_EQ(bank->playSample(8, false), -1);
  EXPECT_GT(render(20), 0.0f);
}

TEST_F(SoundBankTest, UniqueSampleStartsOnceWhileItSounds) {
  loadTones(14, 200);
  std::vector<int> startFrames;
  // Fifteen frames of 20 ms each cover 300 ms. The 200 ms tone is heard through ten frames, so it
  // can start again only from frame 10.
  for (int frame = 0; frame < 15; frame++) {
    if (bank->playSampleUnique(13, false) >= 0) startFrames.push_back(frame);
    render(20);
  }
  // Started at once, and again only after its 200 ms have been heard.
  ASSERT_EQ(startFrames.size(), 2u);
  EXPECT_EQ(startFrames[0], 0);
  EXPECT_GE(startFrames[1], 10);
  // Sample 0 is never held back as already sounding (13 still holds voice 0).
  EXPECT_EQ(bank->playSampleUnique(0, false), 1);
  EXPECT_EQ(bank->playSampleUnique(0, false), 2);
  // playSample piles the same sample up on further voices.
  EXPECT_EQ(bank->playSample(13, false), 3);
}

// Voices 0 to 4 are taken first. After 100 ms, the 40 ms tones on voices 1 and 3 have ended. So
// the next plays reuse 1, then 3, and then take 5, the next unused voice.
TEST_F(SoundBankTest, FinishedVoicesAreReusedLowestFirst) {
  load(toneWav(1000));  // sample 0: long
  load(toneWav(40));    // sample 1: short
  EXPECT_EQ(bank->playSample(0, false), 0);
  EXPECT_EQ(bank->playSample(1, false), 1);
  EXPECT_EQ(bank->playSample(0, false), 2);
  EXPECT_EQ(bank->playSample(1, false), 3);
  EXPECT_EQ(bank->playSample(0, false), 4);
  render(100);
  EXPECT_EQ(bank->playSample(0, false), 1);
  EXPECT_EQ(bank->playSample(0, false), 3);
  EXPECT_EQ(bank->playSample(0, false), 5);
}

TEST_F(SoundBankTest, LoopingSampleSoundsUntilStopped) {
  load(toneWav(50));
  int voice = bank->playSample(0, true);
  ASSERT_EQ(voice, 0);
  // A 50 ms sample that still sounds after 500 ms is looping.
  EXPECT_GT(render(500), 0.01f);
  EXPECT_GT(render(20), 0.01f);
  // Out-of-range indexes such as -1 and SOUND_SOURCES are ignored, and the loop keeps sounding.
  bank->stopSource(-1);  // the stored index of an ambient sample that found no voice
  bank->stopSource(SOUND_SOURCES);
  EXPECT_GT(render(20), 0.01f);
  bank->stopSource(voice);
  // One 20 ms render lets the stop take effect before silence is required. After that, voice 0 is
  // free again.
  render(20);
  EXPECT_EQ(render(20), 0.0f);
  EXPECT_EQ(bank->playSample(0, false), 0);
}

TEST_F(SoundBankTest, VolumeSetsTheListenerGain) {
  load(toneWav(1000));
  int volume = 40;
  // A volume of 40 is expected to leave the listener gain at 0.1, not at 0.4.
  setListenerGain(volume * 0.01f);
  ALfloat gain = 0;
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_NEAR(gain, 0.1f, 1e-6);

  bank->playSample(0, false);
  float atForty = render(100);
  setListenerGain(1.0f);
  float atFull = render(100);
  setListenerGain(0.0f);
  render(20);  // the mixer eases the gain change over a few ms
  EXPECT_EQ(render(100), 0.0f);
  EXPECT_GT(atForty, 0.01f);
  // The heard peaks are expected to scale as 1.0 / 0.4 = 2.5, within 0.2.
  EXPECT_NEAR(atFull / atForty, 2.5f, 0.2f);
}

TEST_F(SoundBankTest, EmptyAndOutOfRangeSamplesStaySilent) {
  // A failed load still takes a slot and is counted, so a later sample keeps its number.
  load("not a wav");  // slot 0 is used up but empty
  load(toneWav(200));
  EXPECT_EQ(bank->sampleCount, 2);
  // Playing an empty slot, or a slot never loaded, gets a voice but renders silence.
  EXPECT_GE(bank->playSample(0, false), 0);
  EXPECT_EQ(render(50), 0.0f);
  EXPECT_GE(bank->playSample(20, false), 0);  // a slot never loaded
  EXPECT_EQ(render(50), 0.0f);

  testing::internal::CaptureStdout();
  // A hundred out-of-range calls must print exactly one line, not one line each.
  for (int frame = 0; frame < 50; frame++) {
    EXPECT_EQ(bank->playSample(SOUND_BUFFERS, false), -1);
    EXPECT_EQ(bank->playSampleUnique(-1, false), -1);
  }
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(SoundBankTest, BankIsTheAudioDevice) { EXPECT_EQ(audioDevice(), device); }

// Each test gets its own temporary folder. bufferValue reads an OpenAL property of a slot's
// buffer.
class SoundList : public SoundBankTest {
 protected:
  std::string dir = makeTempDir("sound_list");
  std::string write(const std::string& name, const std::string& contents) {
    writeWholeFile(dir + "/" + name, contents);
    return dir + "/" + name;
  }
  ALint bufferValue(int sample, ALenum what) {
    ALint value = 0;
    alGetBufferi(bank->buffers[sample], what, &value);
    return value;
  }
};

// The numbers 5, 3 and 4 in the list are ignored, and the lines fill slots 0, 1 and 2 in order.
// The missing file leaves slot 2 with size 0.
TEST_F(SoundList, LinesBecomeSamplesInOrderWhateverTheirNumbers) {
  std::string pcm(400, '\x80');
  std::string stereo8 = write("a.wav", riff(fmtChunk(2, 8, 11025) + chunk("data", pcm)));
  std::string mono16 = write("b.wav", toneWav(10, 100, 44100));
  std::string list = write(
      "sound.txt", "SAMPLES 3\n5 " + stereo8 + " 0\n3 " + mono16 + " 1\n4 " + dir + "/missing.wav 0\n");
  bank->loadSoundBank(list.c_str());
  EXPECT_EQ(bank->sampleCount, 3);
  EXPECT_EQ(bufferValue(0, AL_CHANNELS), 2);
  EXPECT_EQ(bufferValue(0, AL_BITS), 8);
  EXPECT_EQ(bufferValue(0, AL_FREQUENCY), 11025);
  EXPECT_EQ(bufferValue(0, AL_SIZE), 400);
  EXPECT_EQ(bufferValue(1, AL_CHANNELS), 1);
  EXPECT_EQ(bufferValue(1, AL_FREQUENCY), 44100);
  EXPECT_EQ(bufferValue(2, AL_SIZE), 0);
}

// Only SOUND_BUFFERS of the 40 lines load, and the refusal prints one line.
TEST_F(SoundList, MoreThan32LinesAreRefusedWithOneMessage) {
  std::string wav = write("t.wav", toneWav(10));
  std::string text = "SAMPLES 40\n";
  for (int k = 0; k < 40; k++) text += std::to_string(k) + " " + wav + " 0\n";
  std::string list = write("sound.txt", text);
  testing::internal::CaptureStdout();
  bank->loadSoundBank(list.c_str());
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(bank->sampleCount, SOUND_BUFFERS);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // 22050 × 10 / 1000 truncates 220.5 to 220 frames of 2 bytes each, so the last slot holds 440
  // bytes.
  EXPECT_EQ(bufferValue(SOUND_BUFFERS - 1, AL_SIZE), 2 * (RATE * 10 / 1000));
}

// Sound files up to 64 MB (a long ambient loop) load; a larger one is left out with a message.
// The files are sparse: their sizes cost no disk.
TEST_F(SoundList, FilesUpTo64MegabytesLoad) {
  // The limit is 67108864 bytes. The header declares a data chunk of limit - 44 bytes and a RIFF
  // size of limit - 8. Each truncate then extends a file to its full size without writing data.
  const long limit = 64L << 20;
  std::string header = riff(fmtChunk(1, 16, 22050) + chunk("data", "", limit - 44), limit - 8);
  std::string atLimit = write("long.wav", header);
  ASSERT_EQ(0, truncate(atLimit.c_str(), limit));
  std::string overLimit = write("over.wav", header);
  ASSERT_EQ(0, truncate(overLimit.c_str(), limit + 2));
  std::string list = write("sound.txt", "SAMPLES 2\n1 " + atLimit + " 1\n2 " + overLimit + " 0\n");
  testing::internal::CaptureStdout();
  bank->loadSoundBank(list.c_str());
  std::string said = testing::internal::GetCapturedStdout();
  // The file at the limit loads whole. The file 2 bytes over it stays empty and prints a message.
  EXPECT_EQ(bufferValue(0, AL_SIZE), limit - 44);
  EXPECT_EQ(bufferValue(1, AL_SIZE), 0);
  EXPECT_NE(said.find("Cannot read sample " + overLimit), std::string::npos) << said;
}

// A list that cannot be opened loads no slot.
TEST_F(SoundList, MissingListLeavesTheBankEmpty) {
  bank->loadSoundBank((dir + "/none.txt").c_str());
  EXPECT_EQ(bank->sampleCount, 0);
}

TEST(SoundNoDevice, WithoutDeviceEveryOperationIsANoOp) {
  testing::internal::CaptureStdout();
  // With no device, loads still count slots, plays return -1, and stops and gain changes do
  // nothing. A hundred frames of these calls print one line in all.
  SoundBank bank(nullptr, nullptr);
  std::string wav = toneWav(10);
  bank.loadSampleBytes(reinterpret_cast<const unsigned char*>(wav.data()), wav.size(), "t");
  bank.loadSample("no/such/file.wav");
  for (int frame = 0; frame < 100; frame++) {
    EXPECT_EQ(bank.playSample(1, false), -1);
    EXPECT_EQ(bank.playSampleUnique(8, false), -1);
    bank.stopSource(0);
    setListenerGain(0.5f);
  }
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(bank.sampleCount, 2);  // slots are still counted so numbers stay right
  EXPECT_EQ(audioDevice(), nullptr);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
