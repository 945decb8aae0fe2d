// Damaged game data through the real game (built with the sanitizers): each
// data file in turn cut short, emptied, replaced by random bytes, given huge
// numbers or robbed of lines. The game either plays into a level and quits
// normally, or stops with a message naming the file; never a crash, a hang or
// a sanitizer report. And a game folder that cannot be written: the game
// plays, says once that it cannot save, and quits normally.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/menu/flow_script.h"
#include "tests/support/game_runner.h"

namespace {

enum Damage { EMPTY, CUT_SHORT, RANDOM_BYTES, HUGE_NUMBERS, MISSING_LINES };

const char* const DAMAGE_NAMES[] = {"empty", "cut_short", "random_bytes", "huge_numbers", "missing_lines"};

constexpr size_t RANDOM_FILE_BYTES = 3000;

const char* const DEFAULT_SETTINGS =
    "FULLSCREEN 0\nCOLOR_DEPTH 16\nSHOW_FPS 1\nPLAY_DEMO 0\nPLAYER 0\nMUSIC 1\nVOLUME 80\n";

struct DamagedFile {
  std::string path;  // in the game's folder
  Damage damage;
};

void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.path << " " << DAMAGE_NAMES[c.damage]; }

std::string randomBytes(size_t n, uint32_t seed) {
  std::string bytes(n, '\0');
  for (char& b : bytes) b = char((seed = seed * 1664525u + 1013904223u) >> 24);
  return bytes;
}

// Every run of digits becomes the largest or (after a minus) the smallest int, or more.
std::string withHugeNumbers(const std::string& text) {
  const char* const HUGE[] = {"2147483647", "99999999999", "4294967296"};
  std::string out;
  int next = 0;
  for (size_t i = 0; i < text.size(); i++) {
    if (!isdigit(static_cast<unsigned char>(text[i]))) {
      out += text[i];
      continue;
    }
    while (i + 1 < text.size() && isdigit(static_cast<unsigned char>(text[i + 1]))) i++;
    out += HUGE[next++ % 3];
  }
  return out;
}

std::string withoutEverySecondLine(const std::string& text) {
  std::string out;
  size_t start = 0;
  for (int line = 0; start < text.size(); line++) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (line % 2 == 0) out += text.substr(start, end - start);
    start = end;
  }
  return out;
}

std::string damaged(const std::string& original, Damage damage, uint32_t seed) {
  switch (damage) {
    case EMPTY: return "";
    case CUT_SHORT: return original.substr(0, original.size() / 2);
    case RANDOM_BYTES: return randomBytes(RANDOM_FILE_BYTES, seed);
    case HUGE_NUMBERS: return withHugeNumbers(original);
    default: return withoutEverySecondLine(original);
  }
}

// The file as the game ships it; text files packed in game.dat come from the pack folder.
std::string shippedFile(const std::string& path) {
  if (path == "game.cfg") return DEFAULT_SETTINGS;
  if (path == "patch.dat") return readWholeFile(runtimeDir() + "/game.dat");
  std::string loose = readWholeFile(runtimeDir() + "/" + path);
  return loose.empty() ? readWholeFile(std::string(BRINDLEMOOR_BINARY_DIR) + "/pack/" + path) : loose;
}

// Files the game reads from game.dat: damaged copies are tried with all the data loose.
bool isPacked(const std::string& path) {
  return path.find("data/levels_") != 0 && path.find(".dat") == std::string::npos && path != "game.cfg";
}

std::vector<DamagedFile> damagedFiles() {
  std::vector<DamagedFile> cases;
  for (Damage d : {EMPTY, CUT_SHORT, RANDOM_BYTES}) {
    cases.push_back({"game.dat", d});
    cases.push_back({"patch.dat", d});
  }
  for (const char* path : {"data/cells.txt", "data/sound.txt", "data/menu/main.mnu",
                           "data/menu/selectlevel.mnu", "data/levels_easy.txt", "game.cfg"}) {
    for (Damage d : {EMPTY, CUT_SHORT, RANDOM_BYTES, HUGE_NUMBERS, MISSING_LINES}) cases.push_back({path, d});
  }
  return cases;
}

// Into the first level of the easy pack, a few steps, Ctrl+S, the game menu, and out.
std::string playingScript() {
  FlowScript s;
  s.tap("return", 4).hold("right", 390).hold("left", 390);
  s.step("press lctrl").step("tap s").step("release lctrl");
  s.tap("escape").tap("escape").state("end.state");
  return s.text();
}

bool sanitizerSpoke(const GameRun& run) {
  for (const std::string* text : {&run.stdoutText, &run.stderrText}) {
    for (const char* mark : {"runtime error", "Sanitizer", "ERROR: AddressSanitizer"}) {
      if (text->find(mark) != std::string::npos) return true;
    }
  }
  return false;
}

class DamagedData : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedData, GamePlaysOnOrStopsNamingTheFile) {
  const DamagedFile& c = GetParam();
  std::string original = shippedFile(c.path);
  ASSERT_FALSE(original.empty()) << c.path;
  GameSetup setup;
  setup.allLoose = isPacked(c.path);
  setup.files.push_back({c.path, damaged(original, c.damage, uint32_t(c.path.size() * 31 + c.damage))});
  GameRun run = runGame(playingScript(), setup);
  EXPECT_EQ(0, run.exitCode);
  EXPECT_FALSE(sanitizerSpoke(run)) << run.stderrText.substr(0, 3000);
  if (!run.exists("end.state")) {
    std::string fileName = c.path.substr(c.path.rfind('/') + 1);
    EXPECT_NE(std::string::npos, run.stdoutText.find(fileName)) << "stopped without naming the file:\n"
                                                                << run.stdoutText.substr(0, 2000);
  }
  if (!HasFailure())
    std::filesystem::remove_all(run.dir);  // a whole game folder a case: kept only to look into
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedData, ::testing::ValuesIn(damagedFiles()),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) {
                           std::string name = info.param.path + "_" + DAMAGE_NAMES[info.param.damage];
                           for (char& ch : name) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

// Settings, progress and the saved game all fail to be written; the player is told once.
TEST(ReadOnlyFolder, GamePlaysSaysOnceItCannotSaveAndQuits) {
  GameSetup setup;
  setup.readOnly = true;
  setup.files.push_back({"game.cfg", DEFAULT_SETTINGS});
  FlowScript s;
  s.tap("return", 4).hold("right", 390);
  s.step("press lctrl").step("tap s").step("release lctrl");  // save the game
  s.solveLevel().tap("return");                               // progress in the level list
  s.solveLevel().tap("return");
  GameRun run = runGame(s.text(), setup);
  EXPECT_EQ(0, run.exitCode);
  EXPECT_FALSE(sanitizerSpoke(run)) << run.stderrText.substr(0, 3000);
  EXPECT_NE(std::string::npos, run.stdoutText.find("Loaded ")) << run.stdoutText;  // a level pack was played
  EXPECT_EQ(1u, countOf(run.stdoutText, "cannot save settings or progress")) << run.stdoutText;
  EXPECT_EQ(0u, countOf(run.stdoutText, "cannot write")) << run.stdoutText;
  EXPECT_EQ(DEFAULT_SETTINGS, run.file("game.cfg"));
  EXPECT_FALSE(run.exists("data/save.dat"));
}

}  // namespace
