// The menu screens as the player sees them: screenshots taken through the
// script are compared with the expected pictures in tests/menu/expected/
// (PNG files for people to look at, and the pixel checksums the test uses).
// When the look changes on purpose, the failure prints the new checksums for
// expected/checksums.txt and names the folders holding the new screenshots;
// tests/menu/screens_to_png.py turns those into the expected PNG files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>

#include "tests/menu/flow_script.h"
#include "tests/support/game_runner.h"

namespace {

// A part of the screen, in pixels from the top left.
struct Area {
  int left, top, right, bottom;
};
const Area WHOLE_SCREEN = {0, 0, 800, 600};

// FNV-1a over the pixels of an area of an 800x600 BMP (headers and row
// padding left out), or "" when the file is no such BMP.
std::string pixelChecksum(const std::string& bmp, Area area = WHOLE_SCREEN) {
  if (bmp.size() < 54 || bmp.compare(0, 2, "BM") != 0) return "";
  auto u32 = [&](size_t at) {
    uint32_t v;
    memcpy(&v, bmp.data() + at, 4);
    return v;
  };
  uint32_t offset = u32(10);
  int32_t width = static_cast<int32_t>(u32(18));
  int32_t height = static_cast<int32_t>(u32(22));
  uint16_t bits;
  memcpy(&bits, bmp.data() + 28, 2);
  bool bottomUp = height > 0;
  if (height < 0) height = -height;
  if (width != 800 || height != 600) return "";
  size_t pixelBytes = bits / 8;
  size_t stride = (static_cast<size_t>(width) * pixelBytes + 3) / 4 * 4;
  if (offset + stride * height > bmp.size()) return "";
  uint64_t hash = 1469598103934665603ull;
  for (int32_t y = area.top; y < area.bottom; y++) {
    // The whole screen keeps the file's row order, as the stored checksums were made.
    int32_t row = area.top == 0 && area.bottom == height ? y : (bottomUp ? height - 1 - y : y);
    for (size_t i = area.left * pixelBytes; i < area.right * pixelBytes; i++) {
      hash ^= static_cast<unsigned char>(bmp[offset + row * stride + i]);
      hash *= 1099511628211ull;
    }
  }
  char text[17];
  snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::map<std::string, std::string> expectedChecksums() {
  std::map<std::string, std::string> sums;
  std::istringstream in(readWholeFile(sourceDir() + "/tests/menu/expected/checksums.txt"));
  std::string name, sum;
  while (in >> name >> sum) sums[name] = sum;
  return sums;
}

// The pictures must not change with the hub level behind the main menu,
// so the runs bring a plain one of their own: like the real one, a demo
// level, which shows the title banner above the menus.
const char* const PLAIN_HUB =
    "\n"
    "++++++++++++++++++++\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n++++++++++++++++++++\n++++++++++++++++++++\n"
    "DEMO\n"
    "CRYSTALS 0\n";

// The easy pack of these runs: two levels of the tests' own, so that the
// pictures do not change when the shipped levels do.
const char* const HINTED_LEVEL =
    "FIRST STEPS\n"
    "++++++++++++++++++++\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+             1    +\n+             ++   +\n"
    "+  S  0     0   1  +\n++++++++++++++++++++\n++++++++++++++++++++\n"
    "HELP PUSH A CRYSTAL AGAINST ITS TWIN\n"
    "HELP AND BOTH WILL VANISH.\n"
    "HELP CLEAR EVERY CRYSTAL.\n"
    "CRYSTALS 4\n";
const char* const PLAIN_LEVEL =
    "TWO BY TWO\n"
    "++++++++++++++++++++\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+   S   2          +\n+  +++++++         +\n"
    "+          2  3  3 +\n++++++++++++++++++++\n++++++++++++++++++++\n"
    "CRYSTALS 4\n";

GameSetup withPlainHub() {
  GameSetup setup;
  setup.allLoose = true;
  setup.files.push_back({"data/level/main.dat", PLAIN_HUB});
  setup.files.push_back({"data/level/test/first.dat", HINTED_LEVEL});
  setup.files.push_back({"data/level/test/second.dat", PLAIN_LEVEL});
  setup.files.push_back(
      {"data/levels_easy.txt", "0 data/level/test/first.dat 0\n0 data/level/test/second.dat 0\nEND\n"});
  return setup;
}

TEST(MenuScreens, LookAsExpected) {
  FlowScript s;
  s.screenshot("main.bmp")
      .tap("return")
      .screenshot("scenario.bmp")
      .tap("return")
      .screenshot("selectlevel.bmp");
  s.tap("return").screenshot("gamehelp.bmp").tap("return").solveLevel().screenshot("endoflevel.bmp");
  s.tap("return").tap("escape").tap("down", 4).tap("return");  // back to the main menu
  s.tap("down", 3).tap("return").screenshot("options.bmp");
  s.tap("escape").tap("down").tap("return").screenshot("nosave.bmp");  // CONTINUE with no saved game
  GameRun run = runGame(s.text(), withPlainHub());

  GameSetup deadly = withPlainHub();
  for (const auto& f : deadlyPack()) deadly.files.push_back(f);
  FlowScript d;
  d.tap("return").tap("return").tap("return").pause(5000).screenshot("gameover.bmp");
  GameRun died = runGame(d.text(), deadly);

  std::map<std::string, std::string> expected = expectedChecksums();
  std::string fresh;
  for (const char* name :
       {"main", "scenario", "selectlevel", "gamehelp", "endoflevel", "options", "nosave", "gameover"}) {
    const GameRun& from = std::string(name) == "gameover" ? died : run;
    std::string sum = pixelChecksum(from.file(std::string(name) + ".bmp"));
    EXPECT_FALSE(sum.empty()) << name << ": no 800x600 screenshot";
    EXPECT_EQ(sum, expected[name]) << name << ".bmp in " << from.dir << " differs from the expected picture";
    fresh += std::string(name) + " " + sum + "\n";
  }
  if (HasFailure()) printf("Checksums of these screenshots:\n%s", fresh.c_str());
}

// The options show the mode in force: after Alt+Enter in the options the
// full-screen label reads as it does when the game starts in full screen.
TEST(MenuScreens, OptionsLabelFollowsTheModeInForce) {
  const Area fullscreenLabel = {222, 294, 482, 330};
  FlowScript toggled;
  toggled.tap("down", 3).tap("return").step("press lalt").step("tap return").step("release lalt");
  toggled.screenshot("options.bmp");
  GameSetup window = withPlainHub();
  window.files.push_back({"game.cfg", "FULLSCREEN 0\n"});
  GameRun afterToggle = runGame(toggled.text(), window);

  FlowScript opened;
  opened.tap("down", 3).tap("return").screenshot("options.bmp");
  GameSetup full = withPlainHub();
  full.files.push_back({"game.cfg", "FULLSCREEN 1\n"});
  GameRun startedFull = runGame(opened.text(), full);

  std::string toggledLabel = pixelChecksum(afterToggle.file("options.bmp"), fullscreenLabel);
  ASSERT_FALSE(toggledLabel.empty());
  EXPECT_EQ(toggledLabel, pixelChecksum(startedFull.file("options.bmp"), fullscreenLabel));
  EXPECT_NE(afterToggle.file("game.cfg").find("FULLSCREEN 1\n"), std::string::npos);
}

}  // namespace
