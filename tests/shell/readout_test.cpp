// The frame-rate and volume read-outs at (5, 5), checked in screenshots
// taken through the script against the same text drawn here with the
// game's own font.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/font.h"
#include "platform/video.h"
#include "tests/support/game_runner.h"

namespace {

// A level whose top rows are empty, so nothing but the read-out is drawn there.
std::string openLevel() {
  std::string text = "Open\n";
  for (int row = 0; row < 13; row++) text += std::string(20, ' ') + "\n";
  text += "S 0             0  \n";
  text += "++++++++++++++++++++\n";
  return text + "CRYSTALS 2\n";
}

GameRun runInOpenLevel(const std::string& config, const std::string& script) {
  GameSetup setup;
  setup.allLoose = true;  // the fonts lie loose for the comparison below
  setup.files = {{"open.dat", openLevel()}, {"game.cfg", config}};
  setup.args = {"--level", "open.dat"};
  return runGame(script, setup);
}

class Readout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    g_screen = SDL_SetVideoMode(800, 600, 16, 0);
    ASSERT_NE(g_screen, nullptr);
  }
  void TearDown() override {
    freeFonts();
    SDL_Quit();
    g_screen = nullptr;
  }

  // True when the screenshot's top-left corner equals `text` drawn at (5, 5)
  // on black (an empty text: nothing drawn).
  bool cornerShows(const GameRun& run, const std::string& shot, const std::string& text) {
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(run.dir.c_str()) != 0) return false;
    loadFonts();
    bool ok = chdir(here) == 0;
    SDL_FillRect(g_screen, nullptr, 0);
    if (!text.empty()) drawText(5, 5, "%s", text.c_str());
    SDL_Surface* loaded = SDL_LoadBMP((run.dir + "/" + shot).c_str());
    if (!loaded) return false;
    SDL_Surface* picture = SDL_ConvertSurface(loaded, g_screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(loaded);
    const int width = 320, height = 40;
    int differing = 0;
    SDL_LockSurface(picture);
    SDL_LockSurface(g_screen);
    for (int y = 0; y < height; y++) {
      const Uint16* a = reinterpret_cast<Uint16*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
      const Uint16* b = reinterpret_cast<Uint16*>(static_cast<Uint8*>(g_screen->pixels) +
                                                  y * g_screen->pitch);
      for (int x = 0; x < width; x++) differing += a[x] != b[x];
    }
    SDL_UnlockSurface(g_screen);
    SDL_UnlockSurface(picture);
    SDL_FreeSurface(picture);
    return ok && differing == 0;
  }
};

TEST_F(Readout, VolumeShownUntil400MsAfterTheLastChange) {
  GameRun run = runInOpenLevel("VOLUME 7\n",
                               "at 100 press kp_plus\nat 140 release kp_plus\n"
                               "at 400 screenshot shown.bmp\nat 1000 screenshot gone.bmp\n");
  EXPECT_TRUE(cornerShows(run, "shown.bmp", "VOLUME: 9"));
  EXPECT_TRUE(cornerShows(run, "gone.bmp", ""));
}

TEST_F(Readout, FrameRateHidesTheVolume) {
  // 20 ms passes on the virtual clock make exactly 50 frames a second.
  GameRun run = runInOpenLevel(
      "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 1\n",
      "at 1000 press kp_plus\nat 1040 release kp_plus\nat 1100 screenshot fps.bmp\n");
  EXPECT_TRUE(cornerShows(run, "fps.bmp", "FPS: 50"));
}

}  // namespace
