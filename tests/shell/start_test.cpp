// Starting the game as a player does: without a display, from another
// folder, and with the settings a new player gets.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/game_runner.h"

namespace {

// Runs a shell command; returns its exit status (-1 when it did not exit normally).
int shellStatus(const std::string& command) {
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private runtime folder without a player's settings or logs.
std::string freshRuntimeCopy(const std::string& dir) {
  linkRuntime(dir);
  return dir;
}

const char* const HEADLESS = "SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=none";

TEST(Start, WithoutADisplayRefusesAndWritesNothing) {
  std::string game = freshRuntimeCopy(makeTempDir("nodisplay"));
  int status = shellStatus("cd '" + game + "' && env -u DISPLAY -u SDL_VIDEODRIVER " + HEADLESS +
                           " ./brindlemoor > out.log 2> err.log");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(readWholeFile(game + "/err.log"), "no display: set DISPLAY or SDL_VIDEODRIVER\n");
  EXPECT_EQ(readWholeFile(game + "/out.log"), "");
  for (const char* written : {"stdout.txt", "stderr.txt", "game.cfg"})
    EXPECT_FALSE(std::ifstream(game + "/" + written).good()) << written;
}

TEST(Start, FromAnotherFolderRunsInTheProgramsFolder) {
  std::string base = makeTempDir("elsewhere");
  std::string game = freshRuntimeCopy(base + "/game");
  shellStatus("mkdir -p '" + base + "/here'");
  writeWholeFile(base + "/script.txt", "at 300 state menu.state\nat 400 quit\n");
  int status = shellStatus("cd '" + base + "/here' && SDL_VIDEODRIVER=dummy " + std::string(HEADLESS) +
                           " ../game/brindlemoor --script ../script.txt > out.log");
  EXPECT_EQ(status, 0);
  char* resolved = realpath(game.c_str(), nullptr);  // the program's folder as the system names it
  ASSERT_TRUE(resolved);
  const std::string notice = "No game data here: running in " + std::string(resolved) + "\n";
  free(resolved);
  EXPECT_EQ(readWholeFile(base + "/here/out.log"), notice);
  // Its data found (the main menu over the hub), its files written beside it and not here.
  EXPECT_NE(readWholeFile(game + "/menu.state").find("\nMENU 1\n"), std::string::npos);
  EXPECT_NE(readWholeFile(game + "/stdout.txt").find("Quiting....\n"), std::string::npos);
  EXPECT_FALSE(readWholeFile(game + "/game.cfg").empty());
  EXPECT_EQ(shellStatus("test -z \"$(ls '" + base + "/here' | grep -v '^out.log$')\""), 0);
}

TEST(Start, DefaultSettingsPlacedOnlyWhenNoneExist) {
  const std::string defaults = readWholeFile(sourceDir() + "/data/game.cfg");
  EXPECT_EQ(defaults,
            "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 1\nPLAYER 0\nMUSIC 1\nVOLUME 80\n");
  std::string dir = makeTempDir("defaults");
  std::string place = "cmake -DSOURCE='" + sourceDir() + "/data/game.cfg' -DTARGET='" + dir +
                      "/game.cfg' -P '" + sourceDir() + "/tools/setup/copy_if_absent.cmake'";
  ASSERT_EQ(shellStatus(place), 0);
  EXPECT_EQ(readWholeFile(dir + "/game.cfg"), defaults);
  const std::string players =
      "FULLSCREEN 1\nCOLOR_DEPTH 32\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 1\nMUSIC 0\nVOLUME 5\n";
  writeWholeFile(dir + "/game.cfg", players);
  ASSERT_EQ(shellStatus(place), 0);
  EXPECT_EQ(readWholeFile(dir + "/game.cfg"), players);
}

}  // namespace
