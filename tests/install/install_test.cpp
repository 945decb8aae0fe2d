// "cmake --install" into a temporary prefix, then the game played through
// the installed launcher: the player's own folder, the default settings,
// progress and the player's own lines kept across upgrades that add and
// rename levels, the folder's lock, links and odd surroundings, and the
// desktop files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "level/level_list.h"
#include "tests/support/game_runner.h"

namespace {

const char* const DEFAULT_SETTINGS =
    "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 1\nPLAYER 0\nMUSIC 1\nVOLUME 80\n";
const char* const PLAYERS_SETTINGS =
    "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 1\nMUSIC 0\nVOLUME 30\n";
const char* const HEADLESS = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=none";
const char* const EASY_LIST = "data/levels_easy.txt";

int shellStatus(const std::string& command) {
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = makeTempDir("install");
    prefix_ = base_ + "/prefix";
    ASSERT_EQ(install(), 0);
  }

  int install() {
    return shellStatus("cmake --install '" + std::string(BRINDLEMOOR_BINARY_DIR) + "' --prefix '" + prefix_ +
                       "' > '" + base_ + "/install.log'");
  }

  // Runs the installed launcher with a script, headless; returns its exit
  // status. `env` goes after the usual environment (and so wins over it);
  // without `xdg` no XDG_DATA_HOME is set. What the launcher says on its
  // standard error is kept in said().
  int launch(const std::string& script, const std::string& env = "", bool xdg = true) {
    writeWholeFile(base_ + "/script.txt", script);
    std::string usual = (xdg ? "XDG_DATA_HOME='" + base_ + "/xdg' " : std::string("-u XDG_DATA_HOME ")) +
                        HEADLESS;
    return shellStatus("cd '" + base_ + "' && env " + usual + " " + env + " '" + prefix_ +
                       "/bin/brindlemoor' --script '" + base_ + "/script.txt' 2> '" + base_ + "/said.txt'");
  }
  std::string said() const { return readWholeFile(base_ + "/said.txt"); }

  std::string installed(const std::string& path) const { return readWholeFile(prefix_ + "/" + path); }
  std::string players(const std::string& path) const { return readWholeFile(playerDir() + "/" + path); }
  std::string playerDir() const { return base_ + "/xdg/brindlemoor"; }

  std::string base_;
  std::string prefix_;
};

// The line of a level list that names the level, "" when none does.
std::string listLine(const std::string& list, const std::string& level) {
  size_t at = list.find(" " + level + " ");
  if (at == std::string::npos) return "";
  size_t start = list.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  return list.substr(start, list.find('\n', at) - start);
}

// From the main menu into the easy pack's level selection.
std::string toLevelSelection() { return "at 400 tap return\nat 800 tap return\n"; }

// Plays the easy pack's first level with its shipped solution (made for a
// start with --level, so its times are moved to after the menus) and
// confirms the end-of-level menu.
std::string solveFirstLevel() {
  const int levelStartsAt = 1200;  // the level selection's Enter; the solution closes the hint page
  std::string s = toLevelSelection() + "at " + std::to_string(levelStartsAt) + " tap return\n";
  std::istringstream solution(readWholeFile(sourceDir() + "/data/solutions/easy/first_steps.txt"));
  std::string line;
  int last = 0;
  while (std::getline(solution, line)) {
    std::istringstream words(line);
    std::string at, command;
    int t;
    if (!(words >> at >> t) || at != "at") continue;
    std::getline(words, command);
    last = levelStartsAt + t;
    s += "at " + std::to_string(last) + command + "\n";
  }
  s += "at " + std::to_string(last + 3000) + " state solved.state\n";
  s += "at " + std::to_string(last + 3400) + " tap return\n";  // the end-of-level menu: on to the next level
  s += "at " + std::to_string(last + 4000) + " quit\n";
  return s;
}

TEST_F(Installed, LauncherKeepsProgressAcrossAnUpgradeThatAddsALevel) {
  // The first start: a new player's folder with the default settings.
  ASSERT_EQ(launch("at 40 quit\n"), 0);
  EXPECT_EQ(players("game.cfg"), DEFAULT_SETTINGS);
  EXPECT_EQ(players(EASY_LIST), installed("share/brindlemoor/data/levels_easy.txt"));
  EXPECT_FALSE(players("game.dat").empty());

  // The player's own settings are never replaced; the first level is solved.
  writeWholeFile(playerDir() + "/game.cfg", PLAYERS_SETTINGS);
  ASSERT_EQ(launch(solveFirstLevel()), 0);
  EXPECT_NE(players("solved.state").find("\nMENU 8\n"), std::string::npos) << players("stdout.txt");
  std::string mark = listLine(players(EASY_LIST), "data/level/easy/first_steps.dat");
  ASSERT_NE(mark.substr(0, 2), "0 ") << players(EASY_LIST);

  // An upgrade whose easy pack has one more level.
  ASSERT_EQ(install(), 0);
  std::string upgraded = installed("share/brindlemoor/data/levels_easy.txt");
  // The new level: the medium pack's first, named by its list.
  std::string medium = installed("share/brindlemoor/data/levels_medium.txt");
  size_t nameAt = medium.find("data/level/");
  std::string added = medium.substr(nameAt, medium.find(' ', nameAt) - nameAt);
  int levelsAfter = 1;
  for (size_t at = 0; (at = upgraded.find("data/level/", at)) != std::string::npos; at++) levelsAfter++;
  upgraded.insert(upgraded.rfind("END\n"), "0 " + added + " 0\n");
  writeWholeFile(prefix_ + "/share/brindlemoor/data/levels_easy.txt", upgraded);
  ASSERT_EQ(launch(toLevelSelection() + "at 1200 state selection.state\nat 1300 quit\n"), 0);
  std::string list = players(EASY_LIST);
  EXPECT_EQ(listLine(list, "data/level/easy/first_steps.dat"), mark);
  EXPECT_EQ(listLine(list, added), "0 " + added + " 0");
  EXPECT_NE(players("selection.state").find("\nMENU 15\n"), std::string::npos);
  EXPECT_NE(players("stdout.txt").find("Loaded " + std::to_string(levelsAfter) + " levels\n"),
            std::string::npos);
  EXPECT_EQ(players("game.cfg"), PLAYERS_SETTINGS);
}

TEST_F(Installed, DesktopFilesAreValidAndNameTheLauncher) {
  const std::string desktop = prefix_ + "/share/applications/brindlemoor.desktop";
  EXPECT_EQ(shellStatus("desktop-file-validate '" + desktop + "'"), 0);
  EXPECT_NE(readWholeFile(desktop).find("Exec=\"" + prefix_ + "/bin/brindlemoor\"\n"), std::string::npos);
  EXPECT_EQ(shellStatus("appstreamcli validate --no-net '" + prefix_ +
                        "/share/metainfo/org.example.brindlemoor.metainfo.xml' > /dev/null"),
            0);
  EXPECT_EQ(installed("share/brindlemoor/COPYING"), readWholeFile(sourceDir() + "/COPYING"));
  // PNG icons of their folder's size: the signature, then the IHDR chunk's width and height.
  for (int size : {32, 64, 128}) {
    std::string sized = std::to_string(size) + "x" + std::to_string(size);
    std::string png = installed("share/icons/hicolor/" + sized + "/apps/brindlemoor.png");
    ASSERT_GT(png.size(), 24u) << sized;
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19]), size);
    EXPECT_EQ(static_cast<unsigned char>(png[22]) * 256 + static_cast<unsigned char>(png[23]), size);
  }
}

}  // namespace

namespace {

// The first line of a level file in the sources: the title its mark is made from.
std::string titleOf(const std::string& level) {
  std::string text = readWholeFile(sourceDir() + "/" + level);
  return text.substr(0, text.find('\n') + 1);
}

// The path of the first level a shipped list names.
std::string firstLevelOf(const std::string& list) {
  size_t at = list.find("data/level/");
  return list.substr(at, list.find(' ', at) - at);
}

const char* const OWN_LEVEL =
    "MY OWN\n++++++++++++++++++++\n+S  0  0           +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n+               "
    "   +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n+               "
    "   +\n"
    "++++++++++++++++++++\nCRYSTALS 2\n";

// An upgrade renames the first easy level and drops the second; the player's
// own lines (one after the first level, one after the dropped one) stay with
// their marks, the renamed level keeps its mark for its new title.
TEST_F(Installed, UpgradesKeepThePlayersOwnLinesAndRenamedLevelsMarks) {
  ASSERT_EQ(launch("at 40 quit\n"), 0);
  std::string shipped = installed("share/brindlemoor/data/levels_easy.txt");
  std::string first = firstLevelOf(shipped);
  std::string second = firstLevelOf(shipped.substr(shipped.find('\n')));
  std::string renamed = firstLevelOf(installed("share/brindlemoor/data/levels_medium.txt"));
  const std::string firstMark = std::to_string(completionCheck(titleOf(first).c_str()));
  const std::string ownMark = std::to_string(completionCheck("MY OWN\n"));

  // The player solved the first level and added two levels of their own.
  writeWholeFile(playerDir() + "/data/level/mine.dat", OWN_LEVEL);
  writeWholeFile(playerDir() + "/data/level/mine2.dat", OWN_LEVEL);
  std::string list = players(EASY_LIST);
  list.replace(0, list.find('\n') + 1,
               firstMark + " " + first + " 0\n" + ownMark + " data/level/mine.dat 0\n");
  size_t afterSecond = list.find('\n', list.find(second)) + 1;
  list.insert(afterSecond, "0 data/level/mine2.dat 0\n");
  writeWholeFile(playerDir() + "/" + EASY_LIST, list);

  // The upgrade: the first level renamed (to the medium pack's first), the second dropped.
  std::string upgraded = shipped;
  upgraded.replace(upgraded.find(first), first.size(), renamed);
  upgraded.erase(upgraded.find("0 " + second), ("0 " + second + " 0\n").size());
  writeWholeFile(prefix_ + "/share/brindlemoor/data/levels_easy.txt", upgraded);
  writeWholeFile(prefix_ + "/share/brindlemoor/renamed_levels.txt",
                 first + " " + renamed + " " + firstMark + " " +
                     std::to_string(completionCheck(titleOf(renamed).c_str())) + "\n");
  ASSERT_EQ(launch("at 40 quit\n"), 0) << said();

  std::string expected = upgraded;
  expected.replace(0, expected.find('\n') + 1,
                   std::to_string(completionCheck(titleOf(renamed).c_str())) + " " + renamed + " 0\n" +
                       ownMark + " data/level/mine.dat 0\n");
  expected.insert(expected.rfind("END\n"), "0 data/level/mine2.dat 0\n");
  EXPECT_EQ(players(EASY_LIST), expected);
}

// What would harm the player's folder or leave the player without a word.
TEST_F(Installed, TheLauncherGuardsThePlayersFolder) {
  // Links planted where the launcher once wrote its temporary files.
  std::string outside = base_ + "/outside.txt";
  writeWholeFile(outside, "untouched\n");
  ASSERT_EQ(shellStatus("mkdir -p '" + playerDir() + "/data' && ln -s '" + outside + "' '" + playerDir() +
                        "/game.cfg.tmp'"),
            0);
  ASSERT_EQ(launch("at 40 quit\n"), 0) << said();
  writeWholeFile(playerDir() + "/game.cfg", PLAYERS_SETTINGS);
  ASSERT_EQ(shellStatus("ln -s '" + outside + "' '" + playerDir() + "/data/levels_easy.txt.tmp'"), 0);
  writeWholeFile(prefix_ + "/share/brindlemoor/data/levels_easy.txt", "0 data/level/new.dat 0\nEND\n");
  ASSERT_EQ(launch("at 40 quit\n"), 0) << said();
  EXPECT_EQ(readWholeFile(outside), "untouched\n");
  EXPECT_EQ(players("game.cfg"), PLAYERS_SETTINGS);

  // A second start while the game runs (the folder locked) says so and leaves.
  int lock = open(playerDir().c_str(), O_RDONLY);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  unlink((playerDir() + "/stdout.txt").c_str());
  EXPECT_EQ(launch("at 40 quit\n"), 0);
  EXPECT_NE(said().find("brindlemoor: the game is already running"), std::string::npos) << said();
  EXPECT_EQ(players("stdout.txt"), "");  // the game did not start
  close(lock);

  // A display that does not open is said on the terminal.
  EXPECT_EQ(launch("at 40 quit\n", "SDL_VIDEODRIVER=no-such-driver"), 1);
  EXPECT_NE(said().find("brindlemoor: I cannot open the display"), std::string::npos) << said();

  // A HOME that is no absolute folder is refused (and nothing made where the launcher stands).
  for (const char* home : {"-vx", "a=b", ""}) {
    EXPECT_EQ(launch("at 40 quit\n", std::string("HOME='") + home + "'", false), 1) << home;
    EXPECT_NE(said().find("brindlemoor: HOME is not an absolute folder"), std::string::npos)
        << home << said();
  }
  EXPECT_EQ(shellStatus("test -z \"$(ls '" + base_ +
                        "' | grep -v -e '^prefix$' -e '^xdg$' -e '\\.txt$' -e "
                        "'\\.log$')\""),
            0);
}

}  // namespace
