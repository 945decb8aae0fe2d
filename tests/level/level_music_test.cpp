// The level's music: started by the MUSIC line, kept going by the tick, and
// stopped with the level, only while music is on. The music player is
// replaced here by a stand-in that counts its calls.
#include <string>

#include "level/level.h"
#include "music/music.h"
#include "platform/input.h"
#include "tests/level/level_fixture.h"

namespace {
int s_starts = 0;
int s_restarts = 0;
int s_stops = 0;
int s_playing = 0;
std::string s_file;
}  // namespace

void playMusic(const char* file) {
  if (file) {
    s_starts++;
    s_file = file;
  } else {
    s_restarts++;
  }
  s_playing = 1;
}
void stopMusic() {
  s_stops++;
  s_playing = 0;
}
int isMusicPlaying() { return s_playing; }

class LevelMusicTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    s_starts = s_restarts = s_stops = s_playing = 0;
    s_file.clear();
  }
};

TEST_F(LevelMusicTest, SongStartsLoopsAndStopsWithTheLevel) {
  ASSERT_EQ(0, load(levelText("Tune", {}, "MUSIC bog.mid\nCRYSTALS 0\n")));
  g_musicOn = 1;  // switched on after loading: nothing started yet
  EXPECT_EQ(0, s_starts);
  freshLevel();  // stops the (silent) song of the level it drops
  s_stops = 0;
  ASSERT_EQ(0, load(levelText("Tune", {}, "MUSIC bog.mid\nCRYSTALS 0\n")));
  EXPECT_EQ(1, s_starts);
  EXPECT_EQ("bog.mid", s_file);
  g_ticks = 1000;
  g_currentLevel->tick();
  EXPECT_EQ(0, s_restarts);
  s_playing = 0;  // the song has ended
  g_ticks = 1020;
  g_currentLevel->tick();
  EXPECT_EQ(1, s_restarts);
  g_currentLevel->destroy();
  EXPECT_EQ(1, s_stops);
}

TEST_F(LevelMusicTest, NothingPlaysWithMusicOff) {
  g_musicOn = 0;
  ASSERT_EQ(0, load(levelText("Tune", {}, "MUSIC bog.mid\nBACKGROUNDMUSIC 4\nCRYSTALS 0\n")));
  g_ticks = 1000;
  g_currentLevel->tick();
  g_ticks = 1100;
  g_currentLevel->tick();
  g_currentLevel->destroy();
  EXPECT_EQ(0, s_starts);
  EXPECT_EQ(0, s_restarts);
  EXPECT_EQ(0, s_stops);
}

TEST_F(LevelMusicTest, LevelWithoutMusicLeavesTheSongAlone) {
  g_musicOn = 1;
  ASSERT_EQ(0, load(levelText("Quiet", {}, "CRYSTALS 0\n")));
  g_ticks = 1000;
  g_currentLevel->tick();
  g_currentLevel->destroy();
  EXPECT_EQ(0, s_restarts);
  EXPECT_EQ(0, s_stops);
}
