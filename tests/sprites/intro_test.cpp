// The intro on the virtual clock with scripted keys, the generated art and a
// sample bank on OpenAL Soft's loopback device (nothing is heard; the voices
// show which samples started). The intro plays once a run, so each test
// needs a process of its own, as ctest runs them.
#include "sprites/intro.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <unistd.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/script.h"
#include "platform/video.h"
#include "sound/sound_bank.h"
#include "sprites/cells.h"
#include "tests/sound/wav_builder.h"
#include "tests/sprites/art_fixture.h"
#include "tests/support/game_runner.h"

class IntroTest : public ArtFixture {
 protected:
  ALCdevice* device = nullptr;

  void SetUp() override {
    ArtFixture::SetUp();
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    ASSERT_NE(nullptr, device);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 22050,
                                 0};
    g_soundBank = new SoundBank(device, attributes);
    std::string tone = toneWav(50);
    while (g_soundBank->sampleCount <= SAMPLE_ARPEGGIO)
      g_soundBank->loadSampleBytes(reinterpret_cast<const unsigned char*>(tone.data()), tone.size(), "tone");
    std::string pack = std::string(BRINDLEMOOR_BINARY_DIR) + "/pack";
    ASSERT_EQ(0, chdir(pack.c_str()));
    testing::internal::CaptureStdout();
    loadCells("data/cells.txt");
    loadFonts();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(0, chdir(m_dir.c_str()));
  }
  void TearDown() override {
    freeFonts();
    delete g_soundBank;
    g_soundBank = nullptr;
    if (device) alcCloseDevice(device);
    ArtFixture::TearDown();
  }
  // Runs the intro under a script; returns the game time it took.
  int playScripted(const std::string& script) {
    EXPECT_TRUE(writeTextFile("script.txt", script.c_str()));
    char arg0[] = "brindlemoor", arg1[] = "--script", arg2[] = "script.txt";
    char* argv[] = {arg0, arg1, arg2};
    EXPECT_TRUE(parseCommandLine(3, argv));
    tickClock();
    int start = g_ticks;
    EXPECT_TRUE(startIntro());
    // The frames as the main loop runs them.
    while (introPlaying()) {
      clearScreen();
      bool ended = drawIntroFrame();
      tickClock();
      flipScreen();
      pumpEvents();
      if (ended || introSkipKeyHeld()) stopIntro();
    }
    return g_ticks - start;
  }
  static int logoAlpha() { return g_bitmaps[g_cells[205].sheet].surface->format->alpha; }
  // Pixels of a screenshot that are not black, in a rectangle.
  static int litPixels(const char* file, int x0, int y0, int x1, int y1) {
    SDL_Surface* shot = SDL_LoadBMP(file);
    if (!shot) return -1;
    SDL_Surface* rgb = SDL_ConvertSurface(shot, g_screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(shot);
    SDL_Surface* saved = g_screen;
    g_screen = rgb;
    int lit = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) lit += !(screenPixel(x, y) == BLACK);
    g_screen = saved;
    SDL_FreeSurface(rgb);
    return lit;
  }
};

TEST_F(IntroTest, PlaysLogoThenPictureWithItsSamplesAndEndsAfterTenSeconds) {
  int took = playScripted(
      "at 1000 screenshot early.bmp\n"
      "at 3000 screenshot logo.bmp\n"
      "at 7000 screenshot picture.bmp\n"
      "at 20000 quit\n");
  EXPECT_GT(took, 10000);
  EXPECT_LT(took, 10100);
  EXPECT_EQ(SAMPLE_ARPEGGIO, g_soundBank->sourceSample[0]);
  EXPECT_EQ(SAMPLE_SWELL, g_soundBank->sourceSample[1]);
  EXPECT_LE(logoAlpha(), 2);  // faded out; the last frame before 4400 ms sets it
  EXPECT_GT(litPixels("logo.bmp", 255, 230, 545, 330), 2000);   // the logo
  EXPECT_GT(litPixels("logo.bmp", 330, 350, 458, 382), 200);    // "PRESENTS"
  EXPECT_EQ(0, litPixels("early.bmp", 330, 350, 458, 382));     // not yet at 1 s
  EXPECT_GT(litPixels("picture.bmp", 0, 0, 800, 600), 400000);  // the full-screen picture
}

TEST_F(IntroTest, SpaceEndsItAtOnceKeepingTheLogoAlpha) {
  int took = playScripted("at 3000 tap space\nat 20000 quit\n");
  EXPECT_GE(took, 2960);  // within a frame of the tap
  EXPECT_LE(took, 3040);
  EXPECT_EQ(SAMPLE_ARPEGGIO, g_soundBank->sourceSample[0]);
  EXPECT_NE(SAMPLE_SWELL, g_soundBank->sourceSample[1]);
  EXPECT_NEAR((4400 - 3000) / 10, logoAlpha(), 5);
}
