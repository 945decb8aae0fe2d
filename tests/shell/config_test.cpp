// "game.cfg": read with fscanf's matching rules, written back complete.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/game_runner.h"

namespace {

const char* const QUIT_AT_ONCE = "at 40 quit\n";

struct ConfigCase {
  const char* name;
  const char* fileText;  // nullptr = no game.cfg at all
  const char* writtenBack;
};

const ConfigCase CONFIG_CASES[] = {
    {"missing file", nullptr,
     "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 0\nVOLUME 0\n"},
    {"only the volume line", "VOLUME 50\n",
     "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 0\nVOLUME 50\n"},
    // The shared letters of PLAY_DEMO and PLAYER are consumed: every later line fails.
    {"missing PLAY_DEMO line", "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAYER 1\nMUSIC 1\nVOLUME 30\n",
     "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 0\nVOLUME 0\n"},
    // Lines in another order leave every later setting at its initial value.
    {"out of order", "MUSIC 1\nVOLUME 70\nFULLSCREEN 0\nPLAYER 1\n",
     "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 1\nVOLUME 70\n"},
    {"values out of range kept",
     "FULLSCREEN 0\r\nCOLOR_DEPTH 32\r\nSHOW_FPS 0\r\nPLAY_DEMO 0\r\nPLAYER 7\r\nMUSIC 0\r\nVOLUME 150\r\n",
     "FULLSCREEN 0\nCOLOR_DEPTH 32\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 7\nMUSIC 0\nVOLUME 150\n"},
};

TEST(Config, ReadWithScanfRulesAndWrittenBackComplete) {
  for (const ConfigCase& c : CONFIG_CASES) {
    SCOPED_TRACE(c.name);
    GameSetup setup;
    if (c.fileText) setup.files.push_back({"game.cfg", c.fileText});
    GameRun run = runGame(QUIT_AT_ONCE, setup);
    EXPECT_EQ(run.file("game.cfg"), c.writtenBack);
    EXPECT_EQ(run.stdoutText.find("I cannont read game.cfg\n") != std::string::npos, c.fileText == nullptr);
    EXPECT_FALSE(run.exists("game.cfg.tmp"));
  }
}

TEST(Config, ColourDepthAskedOfTheVideoMode) {
  GameSetup setup;
  setup.files.push_back({"game.cfg", "FULLSCREEN 0\nCOLOR_DEPTH 32\n"});
  GameRun run = runGame(QUIT_AT_ONCE, setup);
  EXPECT_NE(run.stdoutText.find("Set 800x600 at 32 bits-per-pixel mode\n"), std::string::npos);
}

// A depth no video mode has would stop the game at start-up: 16 is used and written back.
TEST(Config, ImpossibleColourDepthFallsBackTo16) {
  GameSetup setup;
  setup.files.push_back({"game.cfg", "FULLSCREEN 0\nCOLOR_DEPTH 2147483647\n"});
  GameRun run = runGame(QUIT_AT_ONCE, setup);
  EXPECT_NE(run.stdoutText.find("game.cfg: COLOR_DEPTH 2147483647 is no colour depth; 16 is used\n"),
            std::string::npos);
  EXPECT_NE(run.stdoutText.find("Set 800x600 at 16 bits-per-pixel mode\n"), std::string::npos);
  EXPECT_NE(run.file("game.cfg").find("COLOR_DEPTH 16\n"), std::string::npos);
}

TEST(Config, UnwritableSettingsFileReportedAndShutdownGoesOn) {
  GameSetup setup;
  // A folder where the settings file goes: the new file cannot be renamed over it.
  setup.files.push_back({"game.cfg/kept.txt", "the player's own file\n"});
  GameRun run = runGame(QUIT_AT_ONCE, setup);
  EXPECT_NE(run.stdoutText.find("I cannont read game.cfg for writing\n"), std::string::npos);
  EXPECT_NE(run.stdoutText.find("Quiting....\n"), std::string::npos);
  EXPECT_EQ(run.file("game.cfg/kept.txt"), "the player's own file\n");  // what stood there survives
  EXPECT_EQ(system(("test -z \"$(ls '" + run.dir + "' | grep game.cfg.)\"").c_str()), 0)
      << "a temporary file is left";
}

}  // namespace
