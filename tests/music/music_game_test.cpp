// The game with OpenAL Soft writing its output into a wave file: a level with
// a MUSIC line is heard with music on, even at effect volume 0, and is silent
// with music off.
#include <gtest/gtest.h>

#include "tests/music/midi_bytes.h"
#include "tests/support/game_runner.h"

namespace {

std::string configWithMusic(int musicOn) {
  return "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC " + std::to_string(musicOn) +
         "\nVOLUME 0\n";
}

std::string levelWithMusic() {
  std::string level = "Tune test\n####################\n";
  for (int row = 1; row < 14; row++) level += row == 7 ? "#S                 #\n" : "#                  #\n";
  return level + "####################\nMUSIC music/hub.mid\nCRYSTALS 0\n";
}

// The loudest 16-bit sample of what the game played, -1 when no wave file was written.
int peakOfRun(int musicOn) {
  std::string dir = makeTempDir("music-game");
  std::string wave = dir + "/out.wav";
  writeWholeFile(dir + "/alsoft.conf",
                 "[general]\nsample-type = int16\ndither = false\n[wave]\nfile = " + wave + "\n");
  GameSetup setup;
  setup.files = {{"game.cfg", configWithMusic(musicOn)}, {"tune.dat", levelWithMusic()}};
  setup.args = {"--level", "tune.dat"};
  setup.env = {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + dir + "/alsoft.conf"};
  // Frames run as fast as they can; enough of them give the real-time
  // output a good share of a second.
  GameRun run = runGame("frame 20\nat 20000 quit\n", setup);
  EXPECT_EQ(run.exitCode, 0) << run.stdoutText;
  std::string data = readWholeFile(wave);
  size_t format = data.find("fmt "), samples = data.find("data");
  if (format == std::string::npos || samples == std::string::npos || data[format + 22] != 16) return -1;
  int peak = 0;
  for (size_t i = samples + 8; i + 1 < data.size(); i += 2)
    peak = std::max(peak, std::abs((int)(int16_t)((uint8_t)data[i] | (uint8_t)data[i + 1] << 8)));
  return peak;
}

TEST(MusicInGame, LevelMusicIsHeardAtEffectVolumeZeroAndNotWithMusicOff) {
  EXPECT_GT(peakOfRun(1), 500);
  EXPECT_EQ(peakOfRun(0), 0);
}

}  // namespace
