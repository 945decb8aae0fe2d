// One name per object, and a manual that tells the rules as the game plays
// them. Every rule sentence of the manual (its elements of class "rule") is
// linked here to the tests that show it; and nothing a player reads (the
// manual, the README, the store description, the menus, the level table, the
// help lines, the names the editor and the legend show) uses a name the game
// has retired.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/level.h"
#include "objects/object_names.h"
#include "tests/support/game_runner.h"

namespace {

// A sentence of the manual and the tests that show it: names of tests of
// this program (a rules-table case by its own name), or "solution:PACK/NAME",
// a level whose solution file the level tests replay.
struct RuleProof {
  // Must equal a sentence exactly as manualRuleSentences yields it: tags dropped, blanks folded,
  // entities read.
  const char* sentence;
  // Each entry is a full name "Suite.Name", a bare name matched against the part after the last
  // '/' of a full name (as a rules-table case has), or "solution:PACK/NAME".
  std::vector<const char*> tests;
};

// String literals split across lines join with no added blank, so each piece carries its own
// spaces. For example "rolls into " "you " "or a blast" joins as "rolls into you or a blast".
const RuleProof PROOFS[] = {
    {"You die when something falls into the cell right above you, a monster reaches you, the ball rolls into "
     "you "
     "or a blast reaches your cell.",
     {"LandingAbovePlayerKillsAt21", "MonsterKillsPlayer", "BallRollsIntoPlayer", "ExplosionKillsPlayer"}},
    {"Things that fall drop one cell at a time as long as the cell below them is free.",
     {"StackFallsOneCellApart"}},
    {"Rocks, crystals and the ball roll off rocks, crystals and balls, to the left first, when the cell "
     "beside "
     "and the cell below that are free and the cell above it holds nothing that falls; nothing rolls off a "
     "bomb, "
     "an urn or a breaker.",
     {"RollLeftFirstArrivesAfter20", "RockInLUStopsRollingLeft", "WallInLUAllowsRollingLeft",
      "NothingRollsOffABomb", "NothingRollsOffAnUrnOrABreaker"}},
    {"Nothing falls into the cell where you stand, but something that falls into the cell right above you "
     "kills "
     "you.",
     {"RockAbovePlayerRests", "LandingAbovePlayerKillsAt21"}},
    {"Nothing falls in a floating level.", {"NoFallInFloatingLevel"}},
    {"When a crystal comes to rest next to a crystal of the same kind, left, right, above or below, both "
     "vanish.",
     {"FallingOntoSameCrystalPairVanishes", "VanishingCrystalStillMatches"}},
    {"Three or more that touch vanish together.", {"ThreeCrystalsVanish"}},
    {"Two alike that a level places side by side stay until one of them moves.", {"CrystalsSideBySideStay"}},
    {"A crystal a blast reaches vanishes too and counts as cleared.",
     {"BlastTakesEverythingBesideItAndNoFurther"}},
    {"The counters at the bottom show how many of each kind are left, and the level is solved when none is.",
     {"ShellCrystalCountsTowardItsGoal"}},
    {"You push a rock sideways when the cell beyond it is free.", {"SlidesOnSlipperyFloor"}},
    {"You push it up or down only in a floating level.",
     {"RockNotPushedUpWhenNotFloating", "RockPushedUpWhenFloating"}},
    {"Pushed, the ball rolls on by itself until something stops it, and rolls on after falling over an edge.",
     {"BallRollsOnAfterPush", "BallRollsOnAfterFallingOverEdge"}},
    {"In a floating level it moves one cell a push.", {"BallStopsAfterOneCellWhenFloating"}},
    {"It breaks a glass block it rolls against and stops there.", {"BallBreaksFragileBlockAndStops"}},
    {"If it rolls into your cell, you die.", {"BallRollsIntoPlayer", "BallNotYetAtPlayer"}},
    {"Walk into earth and it is gone at once.", {"SoftObjectGoesAtOnce"}},
    {"Things rest on earth as on a wall.", {"RockRestsOnEarth"}},
    {"You push a crate in all four directions.",
     {"PushBlockUp", "PushBlockLeft", "PushBlockRight", "PushBlockDownOntoFragileBreaksNothing"}},
    {"It never falls.", {"CrateNeverFalls"}},
    {"Pushed down onto a glass block or a shell it breaks neither, but onto a bomb it sets it off.",
     {"PushBlockDownOntoFragileBreaksNothing", "PushBlockDownOntoShellBreaksNothing",
      "PushBlockDownOntoBombSetsItOff"}},
    {"A glass block breaks when anything but a crate lands on it, when the ball rolls against it, and when a "
     "blast "
     "reaches it.",
     {"RockBreaksGlassBlock", "PushBlockDownOntoFragileBreaksNothing", "BallBreaksFragileBlockAndStops",
      "BlastTakesEverythingBesideItAndNoFurther"}},
    {"A shell cracks when anything but a crate lands on it, and turns into a ruby that counts like any "
     "other.",
     {"ShellCrystalCountsTowardItsGoal", "PushBlockDownOntoShellBreaksNothing"}},
    {"Anything pushed or rolled sideways onto ice slides on in the same direction until something stops it.",
     {"SlidesOnSlipperyFloor"}},
    {"An urn is heavy and falls.", {"UrnAndBombFall"}},
    {"You push it like a rock when the cell beyond it is free.", {"UrnPushedSidewaysLikeARock"}},
    {"Walk against it while it rests and cannot move, and it crumbles.",
     {"UrnThatCannotMoveCrumbles", "UrnNotPushedUpCrumbles", "ObjectModel.BumpSmashesOnlyAtRest"}},
    {"A bomb is heavy and falls.", {"UrnAndBombFall"}},
    {"Anything that lands on it sets it off, and a quarter of a second later it explodes.",
     {"PushBlockDownOntoBombSetsItOff", "BombChainFirstBomb"}},
    {"The blast reaches the four cells beside the bomb and no further.",
     {"BlastTakesEverythingBesideItAndNoFurther"}},
    {"What stands there is gone, walls included, but a shell cracks into a ruby, a spring is thrown up and a "
     "flip "
     "switch turns the room over.",
     {"BlastTakesEverythingBesideItAndNoFurther", "SpringArmReplacingFallingRockFreesCellAbove",
      "BlastTurnsTheRoomOver"}},
    {"A bomb in the blast goes off a quarter of a second later.", {"BombChainSecondBomb250msLater"}},
    {"You die if you stand there.", {"ExplosionKillsPlayer"}},
    {"A blast never reaches the leftmost column or the top row of the room, but it does reach the rightmost "
     "column and the bottom row.",
     {"ExplosionReachIsAsymmetric"}},
    {"A breaker is heavy and falls.", {"BreakerTakesASaltWallItFallsPast"}},
    {"Each time it arrives in a cell, falling, pushed or sliding, a salt wall next to it vanishes together "
     "with the "
     "breaker (while it falls, the cell above it does not count).",
     {"BreakerTakesASaltWallItFallsPast", "BreakerAndWallGone"}},
    {"So a breaker falling past salt walls takes the first one beside its way.",
     {"BreakerTakesFirstWallOnly", "BreakerTakesASaltWallItFallsPast"}},
    {"A salt wall stands like a wall until a breaker comes beside it or a blast reaches it.",
     {"BreakerAndWallGone", "BlastTakesEverythingBesideItAndNoFurther"}},
    {"Anything round or heavy that comes to rest on a spring is thrown up one cell, if nothing and nobody is "
     "in "
     "that cell.",
     {"SpringLiftsRock", "SpringHoldsRockUnderAnything"}},
    {"The spring stays up until the cell two above it is clear again.", {"SpringRetractsWhenRockLeaves"}},
    {"A dashed violet ring marks the cell each teleporter sends things to.",
     {"ObjectDrawing.ATeleporterTargetCarriesAMark"}},
    {"Whatever comes to rest on top of a teleporter appears on its target cell, rests there for a moment, "
     "then "
     "falls as usual.",
     {"TeleportedRockHolds800ms", "TeleportedRockFallsAfterHold"}},
    {"If something stands on the target, nothing happens.", {"TeleportTargetOccupied"}},
    {"You do not stop it: a thing sent onto your cell appears there with you and does you no harm.",
     {"TeleportSendsIntoThePlayersCell"}},
    {"The ball keeps its way: after its rest at the target it rolls on in the same direction.",
     {"TeleportedBallRollsOn", "solution:pack3/ball_bearing"}},
    {"Walk against it and half a second later the whole room turns upside down.",
     {"FlipSwitchWaits500ms", "FlipSwitchTurnsLevel"}},
    {"You and the monsters stay where you are.", {"FlipSwitchTurnsLevel"}},
    {"The five look different but behave alike.", {"Monsters.TheFiveWalkAlike"}},
    {"A monster creeps along the walls, and touching one is deadly.",
     {"MonsterFollowsFloorEndDown", "MonsterKillsPlayer"}},
    {"Something that starts to fall into the cell above a monster crushes it, but a rock resting there does "
     "not.",
     {"FallingRockCrushesMonster", "RestingRockSparesMonster"}},
    {"A blast does not harm a monster.", {"BlastSparesMonster"}},
    {"A wall stands where it is, and only a blast removes it.", {"BlastTakesEverythingBesideItAndNoFurther"}},
    {"You walk, push one thing at a time when the cell beyond it is free, and dig through earth.",
     {"PushBlockAtEdgeIsBumped", "SoftObjectGoesAtOnce"}},
    {"You never fall.", {"PlayerNeverFalls"}},
};

// Read from the source tree, not from the installed runtime directory.
std::string manualText() { return readWholeFile(sourceDir() + "/data/doc/index.html"); }

// The search resumes after the inserted text, so the result is not scanned again. Example:
// "&amp;amp;" with "&amp;" to "&" gives "&amp;", not "&".
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The text of an HTML fragment: tags dropped, the few entities the manual uses
// read, blanks folded.
std::string plainText(const std::string& html) {
  // Walks the HTML once, dropping tags and folding blank runs, then reads entities and trims the
  // end.
  std::string text;
  bool inTag = false;
  for (char c : html) {
    // A '<' starts a tag and a '>' ends one; both are dropped. Dropping a tag adds no blank, so
    // "a<br>b" reads "ab".
    if (c == '<' || c == '>') {
      inTag = c == '<';
      continue;
    }
    if (inTag) continue;
    bool blank = isspace(static_cast<unsigned char>(c)) != 0;
    // A run of blanks becomes one space, and blanks at the start are dropped because the text is
    // still empty.
    if (!blank)
      text += c;
    else if (!text.empty() && text.back() != ' ')
      text += ' ';
  }
  // Entities are read after folding, so "a &nbsp;b" ends as "a" followed by two spaces and "b".
  replaceAll(text, "&nbsp;", " ");
  replaceAll(text, "&amp;", "&");
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Every sentence of the manual's rule elements (p, td or span of class
// "rule"), in order.
std::vector<std::string> manualRuleSentences() {
  std::vector<std::string> sentences;
  std::string html = manualText();
  const std::string marker = " class=\"rule\">";
  // Each match is the end of an opening tag that closes with class="rule".
  for (size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
    size_t open = html.rfind('<', at);
    // The tag is everything between the preceding '<' and the marker. For example `<td
    // class="rule">` gives "td", and the element ends at "</td>".
    std::string tag = html.substr(open + 1, at - open - 1);
    size_t start = at + marker.size(), end = html.find("</" + tag + ">", start);
    std::string text = plainText(html.substr(start, end - start));
    size_t from = 0;
    for (size_t i = 0; i < text.size(); i++) {
      // A sentence ends at a '.' followed by a space or by the end of the text, so "0.5" or "e.g"
      // never splits a sentence. The index from = i + 2 skips the period and its space.
      if (text[i] != '.' || (i + 1 < text.size() && text[i + 1] != ' ')) continue;
      sentences.push_back(text.substr(from, i + 1 - from));
      from = i + 2;
    }
    // Text after the last period still counts as a sentence.
    if (from < text.size()) sentences.push_back(text.substr(from));
  }
  return sentences;
}

// "solution:pack3/ball_bearing" is checked as a non-empty data/solutions/pack3/ball_bearing.txt.
// Any other name is searched among every test registered with gtest.
bool testExists(const std::string& name) {
  if (name.rfind("solution:", 0) == 0)
    return !readWholeFile(sourceDir() + "/data/solutions/" + name.substr(9) + ".txt").empty();
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); i++) {
    const testing::TestSuite& suite = *all.GetTestSuite(i);
    for (int k = 0; k < suite.total_test_count(); k++) {
      std::string full = std::string(suite.name()) + "." + suite.GetTestInfo(k)->name();
      if (full == name) return true;
      // The length check leaves room for the '/' before the name. Name "X" matches "S.Case/X" but
      // not "S.AX".
      if (full.size() > name.size() + 1 &&
          full.compare(full.size() - name.size() - 1, std::string::npos, "/" + name) == 0)
        return true;
    }
  }
  return false;
}

// Checks in both directions, so an edit on either side fails. Every entry must name at least one
// test and each of its tests must exist; every manual sentence must be in PROOFS; every PROOFS
// sentence must still be in the manual.
TEST(ManualRules, EverySentenceIsShownByATest) {
  std::vector<std::string> sentences = manualRuleSentences();
  // More than 40 sentences shows the rule elements were found at all.
  EXPECT_GT(sentences.size(), 40u);
  std::set<std::string> proved;
  for (const RuleProof& proof : PROOFS) {
    proved.insert(proof.sentence);
    EXPECT_FALSE(proof.tests.empty()) << proof.sentence;
    for (const char* test : proof.tests)
      EXPECT_TRUE(testExists(test)) << test << " (for: " << proof.sentence << ")";
  }
  for (const std::string& sentence : sentences)
    EXPECT_TRUE(proved.count(sentence))
        << "the manual's rule \"" << sentence << "\" names no test that shows it";
  for (const RuleProof& proof : PROOFS)
    EXPECT_NE(std::find(sentences.begin(), sentences.end(), proof.sentence), sentences.end())
        << "the manual no longer says \"" << proof.sentence << "\"";
}

// Names the game no longer uses for its objects; "glass" alone is retired too
// (the name is "glass block").
const char* const RETIRED_NAMES[] = {"push block",    "brittle slab", "brittle stone",  "clay urn",
                                     "fragile block", "brick wall",   "breakable wall", "slippery floor"};

// Passes through unsigned char so tolower gets a value in range for bytes above 127.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// Passes through unsigned char so isalpha gets a value in range for bytes above 127.
bool isLetter(char c) { return isalpha(static_cast<unsigned char>(c)) != 0; }

// The retired names a text uses, as whole words (a plural counts).
std::vector<std::string> retiredNamesIn(const std::string& text) {
  // Lowercased first, so "Push Blocks" matches "push block".
  std::string t = lower(text);
  std::vector<std::string> found;
  // A match counts when no letter stands before it and none after it, once a single plural 's' is
  // skipped. "push blocks" counts; "eyeglass" does not, since 'e' stands before it; "glasses" does
  // not, since 'e' follows.
  auto wordAt = [&t](size_t at, size_t length) {
    size_t end = at + length;
    if (end < t.size() && t[end] == 's') end++;
    return (at == 0 || !isLetter(t[at - 1])) && (end >= t.size() || !isLetter(t[end]));
  };
  // Results come in RETIRED_NAMES order and then "glass", not in text order, and a name used twice
  // is listed twice.
  for (const char* name : RETIRED_NAMES)
    for (size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1))
      if (wordAt(at, strlen(name))) found.push_back(name);
  // "glass" followed by " block" is the current name and is skipped. The compare takes six
  // characters, so "glass blocks" is skipped too.
  for (size_t at = t.find("glass"); at != std::string::npos; at = t.find("glass", at + 1))
    if (wordAt(at, 5) && t.compare(at + 5, 6, " block") != 0) found.push_back("glass");
  return found;
}

TEST(Names, TheRetiredNamesAreFoundAsWords) {
  // Both names are found in their list order, and the plural "Blocks" still counts.
  EXPECT_EQ(retiredNamesIn("Push Blocks fall; a brick wall."),
            (std::vector<std::string>{"push block", "brick wall"}));
  // Only the uppercase "GLASS" counts; "glasses" is not the word.
  EXPECT_EQ(retiredNamesIn("GLASS BREAKS, glasses"), (std::vector<std::string>{"glass"}));
  EXPECT_TRUE(retiredNamesIn("a glass block, glass blocks, eyeglass").empty());
}

// Keeps names longer than the ending that end in it, so a file named only ".dat" is skipped. A
// missing directory gives an empty list. The list is sorted so failures come in a fixed order,
// since readdir's order is not fixed.
std::vector<std::string> filesIn(const std::string& dir, const std::string& ending) {
  std::vector<std::string> files;
  DIR* d = opendir(dir.c_str());
  if (!d) return files;
  while (dirent* entry = readdir(d)) {
    std::string name = entry->d_name;
    if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      files.push_back(dir + "/" + name);
  }
  closedir(d);
  std::sort(files.begin(), files.end());
  return files;
}

// The help lines of every level the game ships, with their files.
std::vector<std::pair<std::string, std::string>> helpLines() {
  // main.dat plus every .dat file in the six pack folders.
  std::vector<std::string> levels = {sourceDir() + "/data/level/main.dat"};
  for (const char* pack : {"easy", "medium", "hard", "pack1", "pack2", "pack3"})
    for (const std::string& f : filesIn(sourceDir() + "/data/level/" + pack, ".dat")) levels.push_back(f);
  std::vector<std::pair<std::string, std::string>> lines;
  for (const std::string& level : levels) {
    std::istringstream in(readWholeFile(level));
    std::string line;
    // Each line starting "HELP " is kept with its file, so a failure names where it was found.
    while (std::getline(in, line))
      if (line.rfind("HELP ", 0) == 0) lines.push_back({level, line});
  }
  return lines;
}

// The cells of a Markdown table row: "| a | b |" gives {"a", "b"}.
std::vector<std::string> tableCells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream row(line);
  std::string cell;
  // The first piece, before any bar, is discarded. After the last bar the stream is at its end, so
  // no empty cell follows. A cell holding only spaces becomes "".
  std::getline(row, cell, '|');  // what stands before the first bar
  while (std::getline(row, cell, '|')) {
    size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

// The words of the level table a designer reads about objects: the columns
// headed "Idea", "Uses" and "Object" of every table in the file, found by
// their headings so that a new column does not hide them.
std::string levelTableWords() {
  // A line not starting with '|' ends the current table, so the next table line is read as a
  // heading. The "|---|" row below a heading is then read as data, which adds only dashes.
  std::istringstream in(readWholeFile(sourceDir() + "/data/level/README.md"));
  std::string line, words;
  std::vector<size_t> columns;  // of the table being read
  bool heading = true;          // the next table row is a heading
  while (std::getline(in, line)) {
    if (line.rfind("|", 0) != 0) {
      heading = true;
      continue;
    }
    std::vector<std::string> cells = tableCells(line);
    if (heading) {
      columns.clear();
      for (size_t i = 0; i < cells.size(); i++)
        if (cells[i] == "Idea" || cells[i] == "Uses" || cells[i] == "Object") columns.push_back(i);
      heading = false;
      continue;
    }
    // A short row that lacks a column simply contributes nothing for it.
    for (size_t i : columns)
      if (i < cells.size()) words += cells[i] + "\n";
  }
  return words;
}

TEST(Names, NothingAPlayerReadsUsesARetiredName) {
  // Each text is paired with a label that failure messages use to say where a name was found.
  std::vector<std::pair<std::string, std::string>> texts = {
      {"data/doc/index.html", manualText()},
      {"README.md", readWholeFile(sourceDir() + "/README.md")},
      {"data/level/README.md (ideas, uses, objects)", levelTableWords()},
      {"data/install/org.example.brindlemoor.metainfo.xml",
       readWholeFile(sourceDir() + "/data/install/org.example.brindlemoor.metainfo.xml")},
  };
  for (const std::string& menu : filesIn(sourceDir() + "/data/menu", ".mnu"))
    texts.push_back({menu, readWholeFile(menu)});
  std::string shown;
  // The names of all 256 grid bytes and the legend names and kinds of every graphic set are joined
  // into one text and checked like a file.
  for (int byte = 0; byte <= 255; byte++) shown += gridByteName(static_cast<unsigned char>(byte)) + "\n";
  for (int set = 0; set < GRAPHIC_SETS; set++)
    for (const LegendPicture& p : legendPictures(set)) shown += std::string(p.name) + " " + p.kind + "\n";
  texts.push_back({"the editor's and the legend's names", shown});
  for (const auto& [where, text] : texts) {
    // An empty text fails on its own, so a text that yields nothing cannot pass by having no
    // words.
    EXPECT_FALSE(text.empty()) << where;
    for (const std::string& name : retiredNamesIn(text)) ADD_FAILURE() << where << " says \"" << name << "\"";
  }
  // Help lines are checked one by one, so a failure quotes the level file and the line.
  for (const auto& [level, line] : helpLines())
    for (const std::string& name : retiredNamesIn(line))
      ADD_FAILURE() << level << ": " << line << " (\"" << name << "\")";
}

TEST(Names, EveryThingOnTheGridHasOneName) {
  EXPECT_EQ(gridByteName('B'), "glass block");
  EXPECT_EQ(gridByteName('J'), "crate");
  EXPECT_EQ(gridByteName('O'), "urn");
  EXPECT_EQ(gridByteName('#'), "salt wall");
  EXPECT_EQ(gridByteName('C'), "ice");
  EXPECT_EQ(gridByteName('0'), "ruby crystal");
  EXPECT_EQ(gridByteName('9'), "onyx crystal");
  EXPECT_EQ(gridByteName('q'), "imp");
  EXPECT_EQ(gridByteName(' '), "empty");
  EXPECT_EQ(gridByteName('S'), "start");
  // Several bytes share one name, each expected to read "earth".
  for (unsigned char earth : {'-', 'I', 'V', 'W', 'a', 'b', 'c'})
    EXPECT_EQ(gridByteName(earth), "earth") << earth;
  // These bytes must all read "wall", separate from "salt wall" for '#'.
  for (unsigned char wall : {'+', 'X', 'Z', '/', '(', ')', 'e', 'k', 'y'})
    EXPECT_EQ(gridByteName(wall), "wall") << wall;
}

}  // namespace
