// Every writer of a file the player keeps (settings, level list, saved game,
// and the safe-write helper itself with a large file) is killed with SIGKILL
// at many moments while a child process writes the file over and over. After
// each kill the file must be one of the two complete versions, and a
// temporary file left behind must never be read as the file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

#include "archive/pak.h"
#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "shell/config.h"
#include "shell/game_state.h"
#include "sound/sound_bank.h"
#include "tests/level/level_fixture.h"
#include "tests/support/game_runner.h"

namespace {

constexpr int KILLS_PER_WRITER = 40;
constexpr int LIST_LEVELS = MAX_LEVELS;
constexpr size_t LARGE_FILE_BYTES = 4u << 20;

typedef void (*VersionWriter)(const std::string& path, int version);

struct KillCase {
  const char* what;
  VersionWriter write;
  long longestDelayUs;  // kills land between 0 and this long after the child starts writing
};

void writeSettings(const std::string&, int version) {
  g_fullscreen = version;
  g_volume = version ? 80 : 20;
  writeConfig();  // "game.cfg" in the working folder
}

void writeLevelList(const std::string& path, int version) {
  snprintf(g_levelListPath, sizeof g_levelListPath, "%s", path.c_str());
  g_levelCount = LIST_LEVELS;
  for (int i = 0; i < LIST_LEVELS; i++) {
    LevelListEntry& e = g_levelList[i];
    snprintf(e.file, sizeof e.file, "data/level/pack/a_rather_long_level_file_name_%03d.dat", i);
    snprintf(e.name, sizeof e.name, "LEVEL %d\n", i);
    e.solved = (i + version) % 2;
  }
  saveLevelList();
}

void writeSavedGame(const std::string& path, int version) {
  g_crystals = version ? 12 : 3;
  g_currentLevel->save(path.c_str());
}

bool writeLargeContent(FILE* file, const void* version) {
  std::string block(1 << 16, *static_cast<const int*>(version) ? 'b' : 'a');
  for (size_t written = 0; written < LARGE_FILE_BYTES; written += block.size()) {
    if (fwrite(block.data(), 1, block.size(), file) != block.size()) return false;
  }
  return true;
}

void writeLargeFile(const std::string& path, int version) {
  writeFileSafely(path.c_str(), writeLargeContent, &version, "ERROR: cannot write the large file\n");
}

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

const KillCase KILL_CASES[] = {
    {"settings", writeSettings, 3000},
    {"level_list", writeLevelList, 5000},
    {"saved_game", writeSavedGame, 5000},
    {"large_file", writeLargeFile, 100000},
};

struct Random {
  uint32_t state;
  long below(long n) { return long((state = state * 1664525u + 1013904223u) >> 8) % n; }
};

// Forks a child that writes the versions in turn until it is killed, lets it
// run for delayUs, and kills it.
void killWhileWriting(const KillCase& c, const std::string& path, long delayUs) {
  int ready[2];
  ASSERT_EQ(0, pipe(ready));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    for (int version = 1;; version ^= 1) c.write(path, version);
  }
  close(ready[1]);
  char byte;
  ASSERT_EQ(1, read(ready[0], &byte, 1));
  close(ready[0]);
  timespec delay = {delayUs / 1000000, (delayUs % 1000000) * 1000};
  nanosleep(&delay, nullptr);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
}

class WriterKill : public LevelTest, public ::testing::WithParamInterface<KillCase> {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    ASSERT_EQ(0,
              load(levelText("KILLED WHILE SAVING", {"+++++", "+S*m+", "+0 1+", "+++++"}, "CRYSTALS 2\n")));
    char here[4096];
    ASSERT_NE(nullptr, getcwd(here, sizeof here));
    previous = here;
    ASSERT_EQ(0, chdir(dir.c_str()));
  }
  void TearDown() override {
    EXPECT_EQ(0, chdir(previous.c_str()));
    LevelTest::TearDown();
  }
  std::string previous;
};

TEST_P(WriterKill, FileIsAlwaysOneCompleteVersion) {
  const KillCase& c = GetParam();
  const std::string path = c.write == writeSettings ? dir + "/" + CONFIG_FILE : dir + "/kept.file";
  std::string versions[2];
  for (int version : {1, 0}) {
    c.write(path, version);
    versions[version] = readWholeFile(path);
    ASSERT_FALSE(versions[version].empty());
  }
  ASSERT_NE(versions[0], versions[1]);

  Random random{uint32_t(strlen(c.what)) * 7919u};
  int leftOverTemporaries = 0;
  for (int k = 0; k < KILLS_PER_WRITER; k++) {
    killWhileWriting(c, path, random.below(c.longestDelayUs));
    std::string now = readWholeFile(path);
    ASSERT_TRUE(now == versions[0] || now == versions[1])
        << "kill " << k << " left " << now.size() << " bytes, not a complete version";
    leftOverTemporaries = temporaryFilesBeside(path);
  }
  // A temporary file left by a kill is never read, nor in the way of the next write.
  writeWholeFile(path + ".tmp-debris", "debris of a killed writer\n");
  c.write(path, 0);
  EXPECT_EQ(versions[0], readWholeFile(path));
  RecordProperty("kills_during_a_write", leftOverTemporaries);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterKill, ::testing::ValuesIn(KILL_CASES),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.what; });

// What a kill can leave behind is never taken for the file itself: the game
// reads the settings and the level list from the real files only.
TEST(WriterKillDebris, ReadersIgnoreALeftOverTemporaryFile) {
  GameSetup setup;
  setup.files = {
      {"game.cfg", "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 0\nVOLUME 33\n"},
      {"game.cfg.tmp-k1lled",
       "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 0\nVOL"},
      {"data/save.dat.tmp-k1lled", "HALF A SAVE\n+++"}};
  GameRun run = runGame("at 100 press lctrl\nat 120 tap l\nat 140 release lctrl\nat 200 quit\n", setup);
  EXPECT_EQ(0, run.exitCode);
  EXPECT_NE(std::string::npos, run.file("game.cfg").find("VOLUME 33\n"));
  EXPECT_EQ(std::string::npos, run.stdoutText.find("HALF A SAVE"));
}

}  // namespace
