// The editor's model of a level file: what it reads it writes back, and its
// changes touch only what they name.
#include <gtest/gtest.h>

#include <dirent.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/level_document.h"
#include "tests/support/game_runner.h"

namespace {

// The file as the editor writes it back: everything up to the CRYSTALS
// line, which the editor counts from the grid.
std::string beforeCrystals(const std::string& text) {
  // The cut keeps the newline before the first line that begins with CRYSTALS, so "A\nCRYSTALS
  // 3\n" gives "A\n". A text with no such line is compared whole.
  size_t at = text.find("\nCRYSTALS");
  return at == std::string::npos ? text : text.substr(0, at + 1);
}

// Gathers main.dat and every file ending in ".dat" in the six pack folders. A pack folder that
// cannot be opened is skipped rather than failed, and readdir gives the files in no set order.
std::vector<std::string> shippedLevels() {
  std::vector<std::string> files = {sourceDir() + "/data/level/main.dat"};
  for (const char* pack : {"easy", "medium", "hard", "pack1", "pack2", "pack3"}) {
    std::string folder = sourceDir() + "/data/level/" + pack;
    DIR* dir = opendir(folder.c_str());
    if (!dir) continue;
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      // The size check turns away a bare ".dat" and keeps the compare in range.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0)
        files.push_back(folder + "/" + name);
    }
    closedir(dir);
  }
  return files;
}

TEST(LevelDocument, EveryShippedLevelIsWrittenBackAsItWasRead) {
  for (const std::string& file : shippedLevels()) {
    SCOPED_TRACE(file);
    LevelDocument document;
    ASSERT_TRUE(readLevelDocument(file.c_str(), &document));
    std::string original = readWholeFile(file);
    std::string written = levelDocumentText(document);
    // The text must match byte for byte up to CRYSTALS. Past that point only the count is checked,
    // and it must be the one taken from the grid.
    EXPECT_EQ(beforeCrystals(written), beforeCrystals(original));
    EXPECT_NE(written.find("\nCRYSTALS " + std::to_string(countCrystals(document)) + "\n"),
              std::string::npos);
  }
}

TEST(LevelDocument, MonsterRecordsCommentsAndLineEndsSurvive) {
  // Two 40-byte monster records, zero-filled, with '\n' at byte 0 and '\r' at byte 41. The reader
  // must take them by length, not by line.
  std::string records(2 * 40, '\0');
  records[0] = '\n';  // raw bytes, a line end among them
  records[41] = '\r';
  std::string grid;
  // Rows end in "\r\n" here but are written back with "\n" alone, as plainGrid shows.
  for (int row = 0; row < GRID_ROWS; row++) grid += "++++++++++++++++++++\r\n";
  std::string dir = makeTempDir("document");
  writeWholeFile(dir + "/a.dat", "NAME\r\n" + grid + "a comment line\nMONSTERS 2\n" + records +
                                     "\nHELP HI\nCRYSTALS 7\nafter the end\n");
  LevelDocument document;
  ASSERT_TRUE(readLevelDocument((dir + "/a.dat").c_str(), &document));
  EXPECT_EQ(document.name, "NAME");
  // The lines kept are the comment, MONSTERS with its records, and HELP. The file's CRYSTALS 7 and
  // the line after it are dropped, and the written count is 0 for this grid of '+'.
  ASSERT_EQ(document.lines.size(), 3u);
  EXPECT_EQ(document.lines[0].text, "a comment line");
  EXPECT_EQ(document.lines[1].records, records);
  std::string plainGrid;
  for (int row = 0; row < GRID_ROWS; row++) plainGrid += "++++++++++++++++++++\n";
  EXPECT_EQ(levelDocumentText(document),
            "NAME\n" + plainGrid + "a comment line\nMONSTERS 2\n" + records + "\nHELP HI\nCRYSTALS 0\n");
  EXPECT_FALSE(readLevelDocument((dir + "/missing.dat").c_str(), &document));
}

TEST(LevelDocument, ChangesTouchOnlyWhatTheyName) {
  LevelDocument d = newLevelDocument();
  EXPECT_EQ(d.grid[0][0], 'X');
  EXPECT_EQ(d.grid[7][10], ' ');
  d.lines = {{"MUSIC music/easy.mid", ""}, {"a comment", ""}, {"HELP ONE", ""}, {"DECO 3 4 120 1", ""}};
  // MUSIC is replaced where it stands, and GRAPHIC, which is absent, is set too.
  setKeyword(&d, "MUSIC", "music/hard.mid");
  setKeyword(&d, "GRAPHIC", "2");
  EXPECT_EQ(keywordValue(d, "MUSIC"), "music/hard.mid");
  // The three entries take the single HELP line's place at index 2. An "ICON " entry is written as
  // a HELPICON line.
  setHelpEntries(&d, {"FIRST", "ICON 48", "SECOND"});
  EXPECT_EQ(helpEntries(d), (std::vector<std::string>{"FIRST", "ICON 48", "SECOND"}));
  EXPECT_EQ(d.lines[2].text, "HELP FIRST");  // in the place of the old help
  EXPECT_EQ(d.lines[3].text, "HELPICON 48");
  // Setting the same teleporter twice leaves one link, with the last target.
  setTeleportTarget(&d, 5, 6, 7, 8);
  setTeleportTarget(&d, 5, 6, 9, 10);
  ASSERT_EQ(teleportLinks(d).size(), 1u);
  EXPECT_EQ(teleportLinks(d)[0].targetCol, 9);
  // This removes the "DECO 3 4" line and reports that something went. The comment line stays at
  // index 1.
  EXPECT_TRUE(removeDecorationsAt(&d, 3, 4));
  EXPECT_TRUE(decorationEntries(d).empty());
  EXPECT_EQ(d.lines[1].text, "a comment");
}

TEST(LevelDocument, SolutionsOfPackLevelsGoToTheSolutionsFolder) {
  // A level under data/level/<pack>/ maps to data/solutions/<pack>/, with ".txt" in place of
  // ".dat".
  EXPECT_EQ(solutionPathFor("data/level/easy/first.dat"), "data/solutions/easy/first.txt");
  EXPECT_EQ(solutionPathFor("/src/data/level/pack1/bog.dat"), "/src/data/solutions/pack1/bog.txt");
  // Any other level keeps its solution beside itself under a name no level list uses.
  EXPECT_EQ(solutionPathFor("mine/room.dat"), "mine/room.solution.txt");
  EXPECT_EQ(solutionPathFor("room.dat"), "room.solution.txt");
}

}  // namespace
