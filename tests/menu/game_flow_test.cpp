// The whole flow of the game through the menus, played by scripts through
// the real game: new game, level selection, the game menu, solved levels,
// death, options and quitting.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "level/level_list.h"
#include "tests/menu/flow_script.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/game_runner.h"

namespace {

const char* const FIRST = "FIRST STEPS\n";
const char* const SECOND = "TWO BY TWO\n";

std::string lineStarting(const std::string& text, const std::string& word) {
  size_t at = text.rfind("\n" + word);
  if (text.compare(0, word.size(), word) == 0 && at == std::string::npos) at = std::string::npos - 1;
  if (at == std::string::npos) return "";
  size_t start = at + 1;
  if (at == std::string::npos - 1) start = 0;
  return text.substr(start, text.find('\n', start) - start);
}

int menuOf(const std::string& state) {
  std::string line = lineStarting(state, "MENU ");
  return line.empty() ? -1 : atoi(line.c_str() + 5);
}

int count(const std::string& text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

std::string levelName(const std::string& state) { return state.substr(0, state.find('\n') + 1); }

// The game with the easy pack of the two test levels.
GameSetup twoLevelGame(int firstCheck = 0) {
  GameSetup setup;
  setup.files = twoLevelPack(firstCheck, 0);
  return setup;
}

// Main menu → new game → easy pack → level selection.
FlowScript toLevelSelection() {
  FlowScript s;
  s.tap("return").tap("return");
  return s;
}

TEST(GameFlow, NewGameStartsOnTheFirstUnsolvedLevel) {
  FlowScript s = toLevelSelection();
  s.state("select.state").tap("return").state("help.state").tap("return").state("play.state");
  GameRun run = runGame(s.text(), twoLevelGame());
  EXPECT_EQ(menuOf(run.file("select.state")), 15);
  EXPECT_EQ(menuOf(run.file("help.state")), 18);  // the first level has a hint page
  std::string play = run.file("play.state");
  EXPECT_EQ(menuOf(play), 0);
  EXPECT_EQ(levelName(play), FIRST);
  EXPECT_EQ(lineStarting(play, "PLAYER "), "PLAYER 120 480 3 12 0");

  // With the first level solved the cursor starts on the second, which has no hint page.
  FlowScript again = toLevelSelection();
  again.tap("return").state("play.state");
  run = runGame(again.text(), twoLevelGame(completionCheck(FIRST)));
  EXPECT_EQ(menuOf(run.file("play.state")), 0);
  EXPECT_EQ(levelName(run.file("play.state")), SECOND);
  EXPECT_NE(lineStarting(run.file("play.state"), "LEVEL "), "LEVEL 0");
}

TEST(GameFlow, LevelSelectionCursorWrapsAndEscGoesBack) {
  FlowScript s = toLevelSelection();
  s.tap("down").tap("return").state("wrapped.state");  // 0 and down: the last entry
  GameRun run = runGame(s.text(), twoLevelGame());
  EXPECT_EQ(levelName(run.file("wrapped.state")), SECOND);

  FlowScript back = toLevelSelection();
  back.tap("escape").state("scenario.state").tap("escape").state("main.state");
  run = runGame(back.text());
  EXPECT_EQ(menuOf(run.file("scenario.state")), 5);
  EXPECT_EQ(menuOf(run.file("main.state")), 1);

  // A mouse-only player leaves by the BACK button.
  FlowScript mouse = toLevelSelection();
  mouse.step("mouse 410 498").step("click").state("clicked.state");
  run = runGame(mouse.text());
  EXPECT_EQ(menuOf(run.file("clicked.state")), 5);
}

// In the first easy level, past its hint page.
FlowScript playing() {
  FlowScript s = toLevelSelection();
  s.tap("return").tap("return");
  return s;
}

TEST(GameFlow, GameMenuSavesLoadsRestartsAndQuits) {
  FlowScript s = playing();
  s.hold("right", 390);  // one cell to the right
  s.tap("escape").state("menu.state");
  s.tap("down", 2).tap("return").state("saved.state");  // save
  s.hold("right", 390);
  s.tap("escape").tap("down").tap("return").state("loaded.state");  // load
  s.tap("escape").tap("down", 3).tap("return").state("restarted.state");
  s.tap("return").tap("escape").tap("down", 4).tap("return").state("main.state");  // quit to the main menu
  GameRun run = runGame(s.text(), twoLevelGame());
  EXPECT_EQ(menuOf(run.file("menu.state")), 7);
  EXPECT_EQ(menuOf(run.file("saved.state")), 0);
  ASSERT_TRUE(run.exists("data/save.dat"));
  EXPECT_NE(run.file("data/save.dat").find("SCENARIO 1\n"), std::string::npos);
  std::string loaded = run.file("loaded.state");
  EXPECT_EQ(menuOf(loaded), 0);
  EXPECT_EQ(lineStarting(loaded, "PLAYER "), "PLAYER 160 480 4 12 0");  // back where it was saved
  std::string restarted = run.file("restarted.state");
  EXPECT_EQ(menuOf(restarted), 18);  // a restart shows the hint page again
  EXPECT_EQ(lineStarting(restarted, "PLAYER "), "PLAYER 120 480 3 12 0");
  std::string main = run.file("main.state");
  EXPECT_EQ(menuOf(main), 1);
  EXPECT_NE(levelName(main), FIRST);  // the hub level is behind the main menu again
  EXPECT_EQ(lineStarting(main, "PLAYER "), "PLAYER 0 0 0 0 0");
}

TEST(GameFlow, SolvedLevelsMoveOnAndAreMarkedInTheList) {
  FlowScript s = playing();
  s.solveLevel().state("solved.state").tap("return").state("next.state");
  s.solveLevel().state("last.state").tap("return").state("again.state");
  GameRun run = runGame(s.text(), twoLevelGame());
  EXPECT_EQ(menuOf(run.file("solved.state")), 8);
  EXPECT_EQ(menuOf(run.file("next.state")), 0);
  EXPECT_EQ(levelName(run.file("next.state")), SECOND);
  EXPECT_EQ(menuOf(run.file("last.state")), 9);  // the last entry ends the game
  EXPECT_EQ(menuOf(run.file("again.state")), 0);
  EXPECT_EQ(levelName(run.file("again.state")), FIRST);
  EXPECT_NE(run.file("again.state").find("LEVEL 0\n"), std::string::npos);
  // Both screens mark the level just solved, the last entry of the pack included.
  EXPECT_EQ(run.file("data/levels_easy.txt"), twoLevelList(completionCheck(FIRST), completionCheck(SECOND)));
}

TEST(GameFlow, DeathOpensGameOverWhichRestarts) {
  GameSetup setup;
  setup.files = deadlyPack();
  FlowScript s = toLevelSelection();
  s.tap("return").pause(5000).state("dead.state");
  s.tap("return").state("restarted.state").pause(5000).state("dead2.state");
  s.tap("escape").state("escaped.state");
  s.pause(5000).tap("down", 2).tap("return").state("main.state");
  GameRun run = runGame(s.text(), setup);
  EXPECT_EQ(menuOf(run.file("dead.state")), 3);
  EXPECT_EQ(lineStarting(run.file("dead.state"), "PLAYER ").back(), '1');
  std::string restarted = run.file("restarted.state");
  EXPECT_EQ(menuOf(restarted), 0);
  EXPECT_EQ(lineStarting(restarted, "PLAYER "), "PLAYER 200 480 5 12 0");
  EXPECT_EQ(menuOf(run.file("dead2.state")), 3);
  EXPECT_EQ(menuOf(run.file("escaped.state")), 0);  // Esc restarts as well
  EXPECT_EQ(lineStarting(run.file("escaped.state"), "PLAYER ").back(), '0');
  EXPECT_EQ(menuOf(run.file("main.state")), 1);  // the third entry gives up
}

std::string configWith(int figure, int music, int volume) {
  return "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER " + std::to_string(figure) +
         "\nMUSIC " + std::to_string(music) + "\nVOLUME " + std::to_string(volume) + "\n";
}

// Main menu → options.
FlowScript toOptions() {
  FlowScript s;
  s.tap("down", 3).tap("return");
  return s;
}

TEST(GameFlow, OptionsChangeAndKeepTheSettings) {
  GameSetup setup;
  setup.files.push_back({"game.cfg", configWith(0, 0, 90)});
  FlowScript s = toOptions();
  s.state("options.state");
  s.tap("return");                                     // figure: woman
  s.tap("down").tap("return");                         // music on
  s.tap("down").tap("return");                         // full screen on
  s.tap("down").tap("return", 3);                      // volume up three times: 100 at most
  s.tap("down", 2).tap("return").state("back.state");  // back (slot 9)
  GameRun run = runGame(s.text(), setup);
  EXPECT_EQ(menuOf(run.file("options.state")), 16);
  EXPECT_EQ(menuOf(run.file("back.state")), 1);
  EXPECT_EQ(run.file("game.cfg"),
            "FULLSCREEN 1\nCOLOR_DEPTH 16\nSHOW_FPS 0\nPLAY_DEMO 0\nPLAYER 1\nMUSIC 1\nVOLUME 100\n");

  // Toggled back, and the volume stepped down to 0.
  GameSetup second;
  second.files.push_back({"game.cfg", "FULLSCREEN 1\n" + configWith(1, 1, 10).substr(13)});
  FlowScript t = toOptions();
  t.tap("return").tap("down").tap("return").tap("down").tap("return");
  t.tap("down", 2).tap("return", 3);
  GameRun run2 = runGame(t.text(), second);
  EXPECT_EQ(run2.file("game.cfg"), configWith(0, 0, 0));
}

TEST(GameFlow, QuitMenuEndsTheGame) {
  FlowScript s;
  s.tap("up").tap("return").state("quit.state").tap("return").state("stay.state");
  s.tap("up").tap("return").tap("down").tap("return").pause(1000).state("after.state");
  GameRun run = runGame(s.text());
  EXPECT_EQ(menuOf(run.file("quit.state")), 2);
  EXPECT_EQ(menuOf(run.file("stay.state")), 1);  // the first entry changes its mind
  EXPECT_FALSE(run.exists("after.state"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.stdoutText.find("Quiting....\n"), std::string::npos);
}

}  // namespace

namespace {

// The manual as the game names it to the opener: its real path, links followed.
std::string manualOf(const GameRun& run) {
  char* real = realpath((run.dir + "/doc/index.html").c_str(), nullptr);
  std::string path = real ? real : "";
  free(real);
  return path;
}

TEST(GameFlow, ManualAndHomePageOpenInTheDesktopsOpener) {
  GameSetup setup = withFakeOpener();
  setup.files.push_back({"game.cfg", "FULLSCREEN 1\n"});
  FlowScript s;
  // The opener is followed by a wait of more than a second.
  s.tap("down", 2).tap("return").pause(1500).state("manual.state").tap("down", 4).tap("return").pause(1500);
  GameRun run = runGame(s.text(), setup);
  EXPECT_EQ(menuOf(run.file("manual.state")), 1);
  // The opener runs on its own; its note may come a moment after the game ends.
  std::string opened;
  for (int i = 0; i < 250 && count(opened, '\n') < 2; i++) {
    usleep(20000);
    opened = run.file("opened.txt");
  }
  EXPECT_EQ(opened, manualOf(run) + "\nhttps://brindlemoor.example.org/\n");
  EXPECT_EQ(run.file("game.cfg").substr(0, 13), "FULLSCREEN 0\n");  // full screen was left first

  GameSetup none;
  none.env.push_back("PATH=/nonexistent");
  run = runGame(s.text(), none);
  EXPECT_NE(run.stdoutText.find("xdg-open is not installed; I cannot open " + manualOf(run) + "\n"),
            std::string::npos);
  EXPECT_NE(
      run.stdoutText.find("xdg-open is not installed; I cannot open https://brindlemoor.example.org/\n"),
      std::string::npos);
}

TEST(GameFlow, AManualOrHomePageThatCannotBeOpenedIsSaidOnTheScreen) {
  std::string failing = makeTempDir("failing-opener");  // an opener that finds no browser
  writeWholeFile(failing + "/xdg-open", "#!/bin/sh\nexit 3\n");
  chmod((failing + "/xdg-open").c_str(), 0755);
  for (const std::string& path : {"PATH=" + failing + ":/usr/bin:/bin", std::string("PATH=/nonexistent")}) {
    GameSetup setup;
    setup.env.push_back(path);
    FlowScript s;
    s.tap("down", 2).tap("return").pause(1500).state("manual.state").tap("down", 4).tap("return").pause(1500);
    s.state("home.state");
    GameRun run = runGame(s.text(), setup);
    EXPECT_EQ(lineStarting(run.file("manual.state"), "NOTICE "), "NOTICE CANNOT OPEN THE MANUAL") << path;
    EXPECT_EQ(lineStarting(run.file("home.state"), "NOTICE "), "NOTICE CANNOT OPEN THE HOME PAGE") << path;
  }
}

}  // namespace

namespace {

TEST(GameFlow, LoadingWithoutASavedGameKeepsTheGame) {
  FlowScript s;
  s.tap("down").tap("return").state("main.state");  // CONTINUE
  GameRun run = runGame(s.text());
  EXPECT_EQ(menuOf(run.file("main.state")), 1);
  EXPECT_NE(run.stdoutText.find("There is no saved game in data/save.dat\n"), std::string::npos);

  GameSetup setup;
  setup.files = deadlyPack();
  FlowScript d;
  d.tap("return").tap("return").tap("return").pause(5000).tap("down").tap("return").state("over.state");
  run = runGame(d.text(), setup);
  EXPECT_EQ(menuOf(run.file("over.state")), 3);  // still on the game-over screen
  EXPECT_EQ(levelName(run.file("over.state")), "DEADLY\n");
}

}  // namespace

namespace {

TEST(GameFlow, TheMouseChoosesAButton) {
  FlowScript s;
  s.step("mouse 400 330").state("hover.state").step("click").state("options.state");
  s.step("mouse 300 260").step("click").pause(500).state("clicked.state");  // MUSIC
  GameRun run = runGame(s.text());
  EXPECT_EQ(menuOf(run.file("hover.state")), 1);
  EXPECT_EQ(menuOf(run.file("options.state")), 16);  // OPTIONS, the fourth entry
  EXPECT_EQ(menuOf(run.file("clicked.state")), 16);
  EXPECT_NE(run.file("game.cfg").find("PLAYER 0\nMUSIC 1\n"), std::string::npos);  // music on, once
}

}  // namespace
