// Level lists: reading the solved marks, writing them back, and never
// losing the progress already on disk.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive/pak.h"
#include "level/level_list.h"
#include "level/level_renames.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/game_runner.h"

namespace {

// Three level files named "AAA level", "BBB level", "CCC level".
void writeLevels(const ScratchDir& dir) {
  for (const char* n : {"AAA", "BBB", "CCC"})
    dir.write(std::string("lv/") + n + ".dat", std::string(n) + " level\n");
}

std::string listLine(int check, const char* file, int third = 0) {
  return std::to_string(check) + " " + file + " " + std::to_string(third) + "\n";
}

TEST(LevelList, CheckIsNeverZeroAndDependsOnTheFirstThreeCharacters) {
  EXPECT_EQ(completionCheck("ABCdef\n"), completionCheck("ABCxyz\n"));
  EXPECT_NE(completionCheck("ABC\n"), completionCheck("ABD\n"));
  EXPECT_NE(completionCheck(""), 0);
  char name[4] = {0, 0, 0, 0};
  for (int a = -128; a < 128; a++)
    for (int b = -128; b < 128; b += 3) {
      name[0] = static_cast<char>(a);
      name[1] = static_cast<char>(b);
      name[2] = static_cast<char>(a ^ b);
      ASSERT_NE(completionCheck(name), 0) << a << " " << b;
    }
}

TEST(LevelList, RoundTripKeepsTheSolvedMarks) {
  ScratchDir dir;
  writeLevels(dir);
  dir.write("list.txt", listLine(0, "lv/AAA.dat", 5) + listLine(0, "lv/BBB.dat", 7) +
                            listLine(0, "lv/CCC.dat", 9) + "END\n");
  loadLevelList("list.txt");
  ASSERT_EQ(g_levelCount, 3);
  EXPECT_STREQ(g_levelList[1].name, "BBB level\n");
  EXPECT_STREQ(g_levelList[2].file, "lv/CCC.dat");
  g_levelList[1].solved = 1;
  ASSERT_EQ(saveLevelList(), 0);
  EXPECT_EQ(dir.read("list.txt"), listLine(0, "lv/AAA.dat") +
                                      listLine(completionCheck("BBB level\n"), "lv/BBB.dat") +
                                      listLine(0, "lv/CCC.dat") + "END\n");
  EXPECT_FALSE(dir.exists("list.txt.tmp"));
  loadLevelList("list.txt");
  EXPECT_EQ(g_levelList[0].solved, 0);
  EXPECT_EQ(g_levelList[1].solved, 1);
  EXPECT_EQ(g_levelList[2].solved, 0);
}

// A level file with a long path keeps its solved mark through a write and a
// read; the rest of an over-long line is not read as a line of its own.
TEST(LevelList, LongPathsKeepTheirProgress) {
  ScratchDir dir;
  std::string folder = "lv/" + std::string(70, 'f');
  std::string longPath = folder + "/AAA.dat";  // 81 characters
  dir.write(longPath, "AAA level\n");
  std::string overLong = "0 lv/" + std::string(200, 'x') + " 0 0 4 lv/BBB.dat 0\n";
  dir.write("list.txt", listLine(completionCheck("AAA level\n"), longPath.c_str()) + overLong + "END\n");
  loadLevelList("list.txt");
  ASSERT_EQ(g_levelCount, 2);
  EXPECT_STREQ(g_levelList[0].file, longPath.c_str());
  EXPECT_EQ(g_levelList[0].solved, 1);
  ASSERT_EQ(saveLevelList(), 0);
  loadLevelList("list.txt");
  ASSERT_EQ(g_levelCount, 2);
  EXPECT_STREQ(g_levelList[0].file, longPath.c_str());
  EXPECT_EQ(g_levelList[0].solved, 1);
  EXPECT_EQ(strlen(g_levelList[1].file), size_t(LEVEL_FILE_SIZE - 1));
}

TEST(LevelList, OnlyTheRightCheckMarksALevelSolved) {
  ScratchDir dir;
  writeLevels(dir);
  int right = completionCheck("AAA level\n");
  dir.write("list.txt", listLine(1, "lv/AAA.dat") + listLine(right + 1, "lv/AAA.dat") +
                            listLine(-right, "lv/AAA.dat") + listLine(right, "lv/AAA.dat") + "END\n" +
                            listLine(right, "lv/BBB.dat"));
  testing::internal::CaptureStdout();
  loadLevelList("list.txt");
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(g_levelCount, 4);  // nothing after END is read
  EXPECT_EQ(out, "Loaded 4 levels\n");
  for (int i = 0; i < 3; i++) EXPECT_EQ(g_levelList[i].solved, 0) << i;
  EXPECT_EQ(g_levelList[3].solved, 1);
}

TEST(LevelList, EmptyMissingAndUnterminatedLists) {
  ScratchDir dir;
  writeLevels(dir);
  dir.write("empty.txt", "END\n" + listLine(0, "lv/AAA.dat"));
  loadLevelList("empty.txt");
  EXPECT_EQ(g_levelCount, 0);

  testing::internal::CaptureStdout();
  loadLevelList("missing.txt");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: I cannot read levels file missing.txt\n");
  EXPECT_EQ(g_levelCount, 0);
  EXPECT_STREQ(g_levelListPath, "missing.txt");

  dir.write("open.txt", listLine(0, "lv/AAA.dat") + "\n" + listLine(0, "lv/BBB.dat"));
  loadLevelList("open.txt");
  EXPECT_EQ(g_levelCount, 2);  // ends at the end of the file; the blank line is skipped
}

TEST(LevelList, StopsAtTwoHundredEntries) {
  ScratchDir dir;
  writeLevels(dir);
  std::string text;
  for (int i = 0; i < MAX_LEVELS + 5; i++) text += listLine(0, "lv/AAA.dat");
  dir.write("long.txt", text + "END\n");
  testing::internal::CaptureStdout();
  loadLevelList("long.txt");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(g_levelCount, MAX_LEVELS);
  EXPECT_NE(out.find("more than 200 levels"), std::string::npos);
}

TEST(LevelList, MissingLevelFileKeepsItsProgress) {
  ScratchDir dir;
  writeLevels(dir);
  dir.write("list.txt", listLine(4242, "lv/GONE.dat") + listLine(0, "lv/AAA.dat") + "END\n");
  testing::internal::CaptureStdout();
  loadLevelList("list.txt");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("missing level lv/GONE.dat"), std::string::npos);
  ASSERT_EQ(g_levelCount, 2);
  EXPECT_STREQ(g_levelList[0].name, "");
  EXPECT_EQ(g_levelList[0].solved, 0);
  g_levelList[1].solved = 1;
  ASSERT_EQ(saveLevelList(), 0);
  EXPECT_EQ(dir.read("list.txt"),
            listLine(4242, "lv/GONE.dat") + listLine(completionCheck("AAA level\n"), "lv/AAA.dat") + "END\n");
}

TEST(LevelList, SavingWritesToTheLastLoadedFile) {
  ScratchDir dir;
  writeLevels(dir);
  dir.write("one.txt", listLine(0, "lv/AAA.dat") + "END\n");
  dir.write("two.txt", listLine(0, "lv/BBB.dat") + "END\n");
  loadLevelList("one.txt");
  loadLevelList("two.txt");
  g_levelList[0].solved = 1;
  saveLevelList();
  EXPECT_EQ(dir.read("one.txt"), listLine(0, "lv/AAA.dat") + "END\n");
  EXPECT_EQ(dir.read("two.txt"), listLine(completionCheck("BBB level\n"), "lv/BBB.dat") + "END\n");
}

TEST(LevelList, AFailedWriteLeavesTheOldFileWhole) {
  ScratchDir dir;
  writeLevels(dir);
  const std::string before = listLine(completionCheck("AAA level\n"), "lv/AAA.dat") + "END\n";
  dir.write("list.txt", before);
  loadLevelList("list.txt");
  g_levelList[0].solved = 0;
  testing::internal::CaptureStdout();
  // No file can be opened, so the temporary file cannot be created (a folder
  // that refuses writing would not stop the tests, which run as root).
  struct rlimit files;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  int lowestFree = dup(0);
  close(lowestFree);
  struct rlimit none = {static_cast<rlim_t>(lowestFree), files.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  int result = saveLevelList();
  setrlimit(RLIMIT_NOFILE, &files);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: I cannot write to list.txt\n");
  EXPECT_EQ(dir.read("list.txt"), before);
  EXPECT_EQ(g_levelList[0].solved, 0);  // the table in memory is unchanged
}

TEST(LevelList, ScenarioFiles) {
  const char* expected[] = {"data/levels_easy.txt",  "data/levels_easy.txt",  "data/levels_medium.txt",
                            "data/levels_hard.txt",  "data/levels_pack1.txt", "data/levels_pack2.txt",
                            "data/levels_pack3.txt", "data/levels_easy.txt"};
  for (int s = 0; s <= 7; s++) EXPECT_STREQ(levelListFile(s), expected[s]) << s;
}

}  // namespace

namespace {

// The build's placing of a level list next to the game (data/levelpacks).
std::string placeList(const ScratchDir& dir, const std::string& fresh) {
  dir.write("src.txt", fresh);
  std::string cmd = "sh '" + sourceDir() + "/data/levelpacks/merge_level_list.sh' src.txt out/data/list.txt";
  EXPECT_EQ(system(cmd.c_str()), 0);
  return dir.read("out/data/list.txt");
}

TEST(LevelPackInstall, NewListsKeepThePlayersProgress) {
  ScratchDir dir;
  EXPECT_EQ(placeList(dir, "0 a.dat 0\n0 b.dat 0\nEND\n"), "0 a.dat 0\n0 b.dat 0\nEND\n");
  dir.write("out/data/list.txt", "0 a.dat 0\n4711 b.dat 3\nEND\n");  // b solved in play
  // A new version reorders the pack, adds c and drops a: b keeps its mark.
  EXPECT_EQ(placeList(dir, "0 c.dat 0\n0 b.dat 0\nEND\n"), "0 c.dat 0\n4711 b.dat 0\nEND\n");
  EXPECT_EQ(system("test -z \"$(ls out/data | grep -v '^list.txt$')\""), 0) << "a temporary file is left";
}

// The player's own lines: a level not shipped whose file is there keeps its
// line and mark after the shipped line it followed, or before END.
TEST(LevelPackInstall, ThePlayersOwnLinesStayWhereTheyWere) {
  ScratchDir dir;
  dir.write("out/data/level/mine.dat", "MINE\n");
  dir.write("out/data/level/later.dat", "LATER\n");
  dir.write(
      "out/data/list.txt",
      "0 a.dat 0\n12 data/level/mine.dat 0\n0 b.dat 0\n13 data/level/later.dat 0\n5 data/level/gone.dat 0\n"
      "END\n");
  // b is dropped; gone.dat was no level of the player's (its file is not there).
  EXPECT_EQ(placeList(dir, "0 a.dat 0\n0 c.dat 0\nEND\n"),
            "0 a.dat 0\n12 data/level/mine.dat 0\n0 c.dat 0\n13 data/level/later.dat 0\nEND\n");
}

// The lists as a player had them before the content rework, every level
// solved, merged with the shipped lists and the build's table of renamed
// levels as the launcher merges them: every level still shipped under its
// path or renamed (in any pack) reads as solved, every other one as unsolved.
TEST(LevelPackInstall, AListWrittenBeforeTheReworkKeepsEveryKeptLevelsMark) {
  ScratchDir dir;
  std::istringstream before(readWholeFile(sourceDir() + "/tests/menu/lists_before_rework.txt"));
  std::map<std::string, std::string> lists;  // list file, its lines
  std::vector<std::string> oldPaths;
  std::string line;
  while (std::getline(before, line)) {
    std::istringstream words(line);
    std::string list, path, title;
    if (line[0] == '#' || !(words >> list >> path) || !std::getline(words >> std::ws, title)) continue;
    lists[list] += std::to_string(completionCheck((title + "\n").c_str())) + " " + path + " 0\n";
    oldPaths.push_back(path);
  }
  for (auto& list : lists) dir.write("data/" + list.first, list.second + "END\n");
  std::string merge = "sh '" + sourceDir() + "/data/levelpacks/merge_level_list.sh' --lists '" + sourceDir() +
                      "/data' data '" + BRINDLEMOOR_BINARY_DIR + "/levelpacks/renamed_levels.txt'";
  ASSERT_EQ(system(merge.c_str()), 0);

  std::vector<LevelRename> renames = readLevelRenames((sourceDir() + "/" + LEVEL_RENAMES_FILE).c_str());
  std::set<std::string> kept;
  for (const std::string& path : oldPaths) kept.insert(renamedLevelPath(renames, path));
  ASSERT_EQ(mountArchive((runtimeDir() + "/game.dat").c_str(), -1), 0);
  for (int scenario = 1; scenario <= 6; scenario++) {
    loadLevelList(levelListFile(scenario));
    for (int i = 0; i < g_levelCount; i++) {
      const LevelListEntry& e = g_levelList[i];
      EXPECT_EQ(e.solved, kept.count(e.file) ? 1 : 0) << levelListFile(scenario) << ": " << e.file;
    }
  }
  unmountArchives();
}

}  // namespace
