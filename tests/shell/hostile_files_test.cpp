// Files placed to mislead the game, through the real binary: links planted
// in its folder where it writes, FIFOs and devices named as data, and a
// damaged archive. The game never writes through a link, never waits on a
// FIFO or reads a device without end, and says what it could not use.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/game_runner.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const char* const PLANTED[] = {"stdout.txt", "stderr.txt", "game.cfg.tmp", "data/levels_easy.txt.tmp"};
const char* const UNTOUCHED = "a file outside the game's folder\n";

// Links at the places the game writes (or once wrote its temporary files),
// each to a file of its own outside the game's folder.
TEST(HostileFiles, LinksInTheGamesFolderAreNeverWrittenThrough) {
  std::string outside = makeTempDir("outside");
  for (int i = 0; i < 4; i++) writeWholeFile(outside + "/victim" + std::to_string(i), UNTOUCHED);
  GameSetup setup;
  setup.beforeStart = [outside] {
    for (int i = 0; i < 4; i++) symlink((outside + "/victim" + std::to_string(i)).c_str(), PLANTED[i]);
  };
  // The first easy level, past its hint page, solved; on to the next; F10.
  std::string script =
      "at 400 tap return\nat 800 tap return\nat 1200 tap return\nat 1600 tap return\n"
      "at 2000 press lctrl\nat 2020 tap n\nat 2100 release lctrl\nat 2600 tap return\nat 3000 tap f10\n";
  GameRun run = runGame(script, setup);
  EXPECT_EQ(run.exitCode, 0);
  for (int i = 0; i < 4; i++)
    EXPECT_EQ(readWholeFile(outside + "/victim" + std::to_string(i)), UNTOUCHED) << PLANTED[i];
  EXPECT_NE(run.file("data/levels_easy.txt").substr(0, 2), "0 ") << "the solved level is marked";
  EXPECT_FALSE(run.file("game.cfg").empty());
  // The log stayed on the terminal, which says why.
  EXPECT_TRUE(contains(run.terminalText, "Initializing SDL.\n")) << run.terminalText;
  EXPECT_TRUE(contains(run.terminalText, "stdout.txt is no plain file; the messages stay here\n"));
}

// A room with the start and no crystals, whose tune is a FIFO.
std::string pipedTuneLevel() {
  std::string level = "PIPED TUNE\n++++++++++++++++++++\n+S                 +\n";
  for (int row = 2; row < 14; row++) level += "+                  +\n";
  return level + "++++++++++++++++++++\nMUSIC pipe.mid\nCRYSTALS 0\n";
}

const char* const MUSIC_ON =
    "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 1\nVOLUME 0\n";

// A FIFO or a device where the game reads data: refused at once, the game plays on.
TEST(HostileFiles, FifosAndDevicesAreNotWaitedForOrReadWithoutEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> files;
    std::string script;
    std::string said;  // a line the game writes in stdout.txt
  };
  const Case cases[] = {
      {"a tune",
       {"--level", "tune.dat"},
       {{"tune.dat", pipedTuneLevel()}, {"game.cfg", MUSIC_ON}},
       "at 1000 quit\n",
       ""},
      {"a level of a list",
       {},
       {{"data/levels_easy.txt", "0 pipe.dat 0\n0 /dev/zero 0\nEND\n"}},
       "at 400 tap return\nat 800 tap return\nat 1200 quit\n",
       ""},
      {"the editor's level", {"--edit", "pipe.dat"}, {}, "at 400 quit\n", ""},
      {"the editor's level, a device", {"--edit", "/dev/zero"}, {}, "at 400 quit\n", ""},
      {"the editor's level, a gigabyte",
       {"--edit", "huge.dat"},
       {{"huge.dat", ""}},
       "at 400 quit\n",
       "huge.dat is too large to be a level file\n"},
  };
  for (const Case& c : cases) {
    GameSetup setup;
    setup.args = c.args;
    setup.files = c.files;
    setup.beforeStart = [] {
      mkfifo("pipe.dat", 0644);
      mkfifo("pipe.mid", 0644);
      // A gigabyte of zeros with no line end, taking no room on the disk.
      if (access("huge.dat", F_OK) == 0 && truncate("huge.dat", 1L << 30) != 0) perror("huge.dat");
    };
    setup.timeLimitSeconds = 60;
    GameRun run = runGame(c.script, setup);
    EXPECT_EQ(run.exitCode, 0) << c.what;
    EXPECT_TRUE(contains(run.stdoutText, "Quiting....\n")) << c.what;
    EXPECT_TRUE(contains(run.stdoutText, c.said)) << c.what;
  }
}

TEST(HostileFiles, ADamagedArchiveIsSaidOnTheTerminal) {
  GameSetup setup;
  setup.files = {{"game.dat", "not an archive at all"}};
  GameRun run = runGame("at 300 quit\n", setup);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(contains(run.terminalText,
                       "brindlemoor: game.dat is damaged or cannot be read; the game goes on without it\n"))
      << run.terminalText;
}

}  // namespace
