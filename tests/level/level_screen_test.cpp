// The level on screen, through the real game: title, decorations in both
// layers around the figures, the goal read-out, and the demo banner. The game
// runs on loose test art whose cells and fonts are plain colour blocks, and
// the screenshots are probed pixel by pixel.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sprites/cell_ids.h"
#include "tests/level/level_fixture.h"
#include "tests/support/game_runner.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

const Rgb BLACK = {0, 0, 0};
const Rgb TEXT = {255, 255, 255};  // the normal font
const Rgb TITLE = {0, 255, 255};   // the title font
const Rgb WALL = {0, 0, 255};      // cell 1
const Rgb CRYSTAL_0 = {255, 0, 0};
const Rgb CRYSTAL_2 = {0, 255, 0};
const Rgb CRYSTAL_3 = {255, 255, 0};
const Rgb BEHIND = {0, 128, 0};    // cell 100, a decoration (the level text names it)
const Rgb IN_FRONT = {128, 0, 0};  // cell 101, a decoration (the level text names it)
const Rgb BANNER = {0, 0, 128};
const Rgb MONSTER = {128, 128, 0};

// A one-colour BMP as the game's loader reads it.
std::string colourBmp(int w, int h, Rgb c) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0xff00, 0xff, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
  std::string path = makeTempDir("level-bmp") + "/c.bmp";
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
  return readWholeFile(path);
}

GameSetup testArt(const std::string& level) {
  const struct {
    int cell;
    Rgb colour;
  } cells[] = {{CELL_STEEL, WALL},
               {CELL_CRYSTAL_0, CRYSTAL_0},
               {CELL_CRYSTAL_2, CRYSTAL_2},
               {CELL_CRYSTAL_3, CRYSTAL_3},
               {100, BEHIND},
               {CELL_MOOR_BLOCK, IN_FRONT},
               {CELL_BANNER, BANNER},
               {CELL_MONSTER_1_RIGHT, MONSTER}};
  GameSetup setup;
  setup.removed = {"game.dat"};
  // The table's first sheet is never drawn: give it a cell of no interest.
  setup.files.push_back({"data/test/unused.bmp", colourBmp(40, 40, BLACK)});
  std::string cellsTxt = "499 data/test/unused.bmp 40 40 1\n";
  for (const auto& c : cells) {
    std::string file = "data/test/cell" + std::to_string(c.cell) + ".bmp";
    setup.files.push_back({file, colourBmp(40, 40, c.colour)});
    cellsTxt += std::to_string(c.cell) + " " + file + " 40 40 1\n";
  }
  setup.files.push_back({"data/cells.txt", cellsTxt + "END\n"});
  // Fonts of 96 glyph boxes, every box filled.
  setup.files.push_back({"data/font/font.bmp", colourBmp(512, 192, TEXT)});
  setup.files.push_back({"data/font/font2.bmp", colourBmp(512, 192, TITLE)});
  setup.files.push_back({"data/font/font3.bmp", colourBmp(512, 192, TEXT)});
  setup.files.push_back({"screen.dat", level});
  setup.args = {"--level", "screen.dat"};
  return setup;
}

class Screenshot {
 public:
  explicit Screenshot(const std::string& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return;
    SDL_PixelFormat format = {};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0xff0000;
    format.Gmask = 0xff00;
    format.Bmask = 0xff;
    format.Rshift = 16;
    format.Gshift = 8;
    surface_ = SDL_ConvertSurface(loaded, &format, SDL_SWSURFACE);
    SDL_FreeSurface(loaded);
  }
  ~Screenshot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool valid() const { return surface_ && surface_->w == 800 && surface_->h == 600; }
  // Colours of a 16-bit screen come back with their low bits cut: compare
  // them in steps of 8.
  Rgb at(int x, int y) const {
    Uint32 v = static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    auto level = [](Uint32 c) {
      return static_cast<int>(c & 0xff) >= 0xf0 ? 255 : static_cast<int>(c & 0xf8);
    };
    return Rgb{level(v >> 16), level(v >> 8), level(v)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// Runs the game on the setup and returns the path of a screenshot taken
// after 200 ms; log gets the game's standard output.
std::string screenshotOf(const GameSetup& setup, std::string& log) {
  GameRun run = runGame("at 200 screenshot a.bmp\nat 260 quit\n", setup);
  log = run.stdoutText;
  return run.dir + "/a.bmp";
}

// A monster shut in by walls so that it stands still at (col, 7).
std::string penRow(std::string row, int col) {
  row.resize(20, ' ');
  row[col - 1] = '+';
  row[col] = 'm';
  row[col + 1] = '+';
  return row;
}

std::string penWalls(int a, int b) {
  std::string row(20, ' ');
  row[a] = '+';
  row[b] = '+';
  return row;
}

}  // namespace

TEST(LevelScreen, TitleDecorationsAndGoalsInTheirPlaces) {
  std::vector<std::string> rows(15, "");
  rows[3] = "0 0 2 3 3 3";
  rows[4] = "+++++++++++";
  rows[6] = penWalls(5, 9);
  rows[7] = penRow(penRow("", 5), 9);
  rows[8] = penWalls(5, 9);
  std::string keywords =
      "DECO 5 7 100 0\nDECO 9 7 101 1\nDECO 2 10 100 0\nDECO 3 10 101 2\nLEVEL 0\nCRYSTALS 6\n";
  std::string log;
  Screenshot shot(screenshotOf(testArt(levelText("Screens", rows, keywords)), log));
  ASSERT_TRUE(shot.valid()) << log;

  // Title "1. Screens": the name of 7 characters and its line end centred
  // alone, at x = (800 + 16 - 16 * 8) / 2 = 344, waving around y = 4.
  EXPECT_EQ(TITLE, shot.at(346, 20));
  EXPECT_EQ(BLACK, shot.at(342, 20));

  // Read-out: the label at (2, 564); goals 0, 2 and 3 with icons at x = 282,
  // 374, 466 (y = 560) and their counts at x = 325, 417, 509 (y = 564).
  EXPECT_EQ(TEXT, shot.at(3, 570));
  EXPECT_EQ(BLACK, shot.at(1, 570));
  EXPECT_EQ(BLACK, shot.at(3, 562));
  const struct {
    int iconX;
    Rgb icon;
  } goals[] = {{282, CRYSTAL_0}, {374, CRYSTAL_2}, {466, CRYSTAL_3}};
  for (const auto& g : goals) {
    SCOPED_TRACE(g.iconX);
    EXPECT_EQ(g.icon, shot.at(g.iconX, 561));
    EXPECT_EQ(g.icon, shot.at(g.iconX + 39, 599));
    EXPECT_EQ(BLACK, shot.at(g.iconX - 1, 561));
    EXPECT_EQ(BLACK, shot.at(g.iconX + 41, 570));  // between icon and count
    EXPECT_EQ(TEXT, shot.at(g.iconX + 43, 570));   // the count
  }
  EXPECT_EQ(BLACK, shot.at(560, 561));  // no fourth goal

  // Layer 0 lies under the monster, layer 1 over it; layer 2 is never drawn.
  EXPECT_EQ(MONSTER, shot.at(5 * 40 + 20, 7 * 40 + 20));
  EXPECT_EQ(IN_FRONT, shot.at(9 * 40 + 20, 7 * 40 + 20));
  EXPECT_EQ(BEHIND, shot.at(2 * 40 + 20, 10 * 40 + 20));
  EXPECT_EQ(BLACK, shot.at(3 * 40 + 20, 10 * 40 + 20));
  EXPECT_EQ(WALL, shot.at(4 * 40 + 20, 7 * 40 + 20));
  EXPECT_EQ(CRYSTAL_3, shot.at(10 * 40 + 20, 3 * 40 + 20));
}

TEST(LevelScreen, DemoLevelShowsTheBannerInsteadOfTitleAndGoals) {
  std::string level = levelText("Demo", {"", "", "", "", "", "", "", "0   m"},
                                "DEMO\nDECO 2 9 101 1\nCRYSTALS 0\n");
  std::string log;
  Screenshot shot(screenshotOf(testArt(level), log));
  ASSERT_TRUE(shot.valid()) << log;
  EXPECT_EQ(BANNER, shot.at(161, 38));
  EXPECT_EQ(BANNER, shot.at(199, 76));
  EXPECT_EQ(BLACK, shot.at(3, 570));    // no read-out
  EXPECT_EQ(BLACK, shot.at(282, 561));  // no goal icon
  EXPECT_EQ(BLACK, shot.at(400, 20));   // no title
  EXPECT_EQ(CRYSTAL_0, shot.at(20, 7 * 40 + 20));
  EXPECT_EQ(IN_FRONT, shot.at(2 * 40 + 20, 9 * 40 + 20));
}

// Help lines under the game-help screen: three lines centred as a block at
// y = 215, 255 and 295; texts centred by their length with the line end, the
// icon's cell at x = 388, 4 pixels above its line.
TEST(LevelScreen, HelpLinesAreCentred) {
  std::string level = levelText("Helped", {"0"}, "HELP Push\nHELPICON 48\nHELP Go on\nCRYSTALS 0\n");
  GameSetup setup = testArt(level);
  setup.files.push_back({"data/menu/gamehelp.mnu", readWholeFile(sourceDir() + "/data/menu/gamehelp.mnu")});
  std::string log;
  Screenshot shot(screenshotOf(setup, log));
  ASSERT_TRUE(shot.valid()) << log;
  // "Push" and its line end: x = (800 + 16 - 16 * 5) / 2 = 368.
  EXPECT_EQ(TEXT, shot.at(369, 216));
  EXPECT_EQ(BLACK, shot.at(367, 216));
  EXPECT_EQ(BLACK, shot.at(369, 214));
  EXPECT_EQ(CRYSTAL_0, shot.at(388, 251));
  EXPECT_EQ(BLACK, shot.at(387, 260));
  // "Go on" and its line end: x = (816 - 96) / 2 = 360.
  EXPECT_EQ(TEXT, shot.at(361, 296));
  EXPECT_EQ(BLACK, shot.at(359, 296));
  // The level itself is not drawn under its help.
  EXPECT_EQ(BLACK, shot.at(20, 20));
}
