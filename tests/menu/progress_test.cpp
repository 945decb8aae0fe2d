// A level started with --level whose file cannot be read, through the real
// game: said on the terminal, and the game does not start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/game_runner.h"

namespace {

// --level with a file the game cannot read: said on the terminal, and the game does not start.
TEST(Progress, ALevelFileThatCannotBeReadStopsTheStart) {
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {{"nosuch.dat", "No such file or directory"},
                        {"/dev/zero", "not a regular file"},
                        {"pipe.dat", "not a regular file"},
                        {"data", "Is a directory"}};
  for (const Case& c : cases) {
    GameSetup setup;
    setup.args = {"--level", c.path};
    setup.beforeStart = [] { mkfifo("pipe.dat", 0644); };
    setup.timeLimitSeconds = 60;
    GameRun run = runGame("at 2000 quit\n", setup);
    EXPECT_EQ(run.exitCode, 1) << c.path;
    EXPECT_NE(run.terminalText.find("brindlemoor: I cannot read the level file " + std::string(c.path) +
                                    ": " + c.reason + "\n"),
              std::string::npos)
        << c.path << ": " << run.terminalText;
    EXPECT_EQ(run.stdoutText.find("VIDEO_DRIVER"), std::string::npos) << c.path << ": no window opens";
  }
}

}  // namespace
