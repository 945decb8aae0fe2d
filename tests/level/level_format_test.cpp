// The level format's table against everything that works from it: each row
// is sound, and every keyword that sets a number of the level is read,
// saved (when the saved game keeps it), checked and, when the table says
// so, offered by the editor, with no code of its own. A scratch keyword
// added to a copy of the table shows that a new keyword is one new row.
#include <string>

#include "editor/editor_state.h"
#include "level/level_check.h"
#include "level/level_format.h"
#include "tests/level/level_fixture.h"

namespace {

bool isSetting(const LevelKeyword& k) {
  return k.role == ROLE_SETTING || k.role == ROLE_GRAPHIC_SET || k.role == ROLE_AMBIENT_SAMPLE ||
         k.role == ROLE_FLAG;
}

// A value in the range of the keyword's number, and not 0 (which a saved game may leave out).
int32_t valueInRange(const LevelKeyword& k) {
  if (k.role == ROLE_FLAG) return 1;
  const KeywordNumber& n = k.numbers[0];
  return n.kind == NUMBER_RANGE ? n.high : 7;
}

// The line of a keyword with its value, as a level file holds it.
std::string lineOf(const LevelKeyword& k, int32_t value) {
  return k.role == ROLE_FLAG ? std::string(k.word) : std::string(k.word) + " " + std::to_string(value);
}

bool mentions(const std::vector<LevelFault>& faults, const std::string& word) {
  for (const LevelFault& f : faults)
    if (f.message.find(word) != std::string::npos) return true;
  return false;
}

const char* const CHECKED_GRID[] = {"++++++++++++++++++++", "+S  1 1            +", "++++++++++++++++++++"};

std::string checkedLevel(const std::string& keywordLine) {
  std::string text = "TABLE\n";
  for (int row = 0; row < GRID_ROWS; row++)
    text += std::string(row < 3 ? CHECKED_GRID[row] : CHECKED_GRID[2]) + "\n";
  return text + keywordLine + "\nCRYSTALS 2\n";
}

}  // namespace

TEST(LevelFormat, EveryRowIsSoundAndEveryRoleHasItsRow) {
  for (int i = 0; i < LEVEL_KEYWORD_COUNT; i++) {
    const LevelKeyword& k = LEVEL_KEYWORDS[i];
    SCOPED_TRACE(k.word);
    EXPECT_EQ(findLevelKeyword(k.word), &k) << "a word twice";
    EXPECT_EQ(k.text == TEXT_NUMBERS, k.numberCount > 0);
    EXPECT_LE(k.numberCount, MAX_KEYWORD_NUMBERS);
    for (int n = 0; n < k.numberCount; n++) {
      const KeywordNumber& number = k.numbers[n];
      EXPECT_TRUE(number.kind != NUMBER_COL || k.numbers[n + 1].kind == NUMBER_ROW)
          << "a column without its row";
      EXPECT_TRUE(number.kind != NUMBER_RANGE || number.low <= number.high) << number.name;
    }
    bool setsANumber = isSetting(k) || k.role == ROLE_END || k.role == ROLE_RANDOM_GRAPHIC;
    EXPECT_EQ(setsANumber, k.setting != nullptr);
    bool savedByItsRole = k.role == ROLE_TELEPORT || k.role == ROLE_MONSTERS;
    EXPECT_TRUE(k.save == SAVE_NEVER || k.setting || savedByItsRole) << "saved, but from where?";
    bool editable = k.role == ROLE_MUSIC || (isSetting(k) && k.numberCount <= 1);
    EXPECT_TRUE(!k.editorLabel || editable) << "offered, but the editor cannot set it";
  }
  for (KeywordRole role : {ROLE_FLAG, ROLE_GRAPHIC_SET, ROLE_AMBIENT_SAMPLE, ROLE_RANDOM_GRAPHIC, ROLE_MUSIC,
                           ROLE_TELEPORT, ROLE_MONSTERS, ROLE_DECORATION, ROLE_DECORATION_XY, ROLE_HELP_TEXT,
                           ROLE_HELP_ICON, ROLE_NOTE, ROLE_END}) {
    EXPECT_EQ(keywordOfRole(role).role, role);
  }
  EXPECT_EQ(LEVEL_KEYWORDS[LEVEL_KEYWORD_COUNT - 1].role, ROLE_END);
}

namespace {

class LevelFormatTest : public LevelTest {
 protected:
  ~LevelFormatTest() override { g_levelFormat = {LEVEL_KEYWORDS, LEVEL_KEYWORD_COUNT}; }
  void expectSettingWorksEverywhere(const LevelKeyword& k);
};

// A setting row of the format in use is read, saved, checked and offered by the editor.
void LevelFormatTest::expectSettingWorksEverywhere(const LevelKeyword& k) {
  SCOPED_TRACE(k.word);
  LevelCheckSetup setup;
  for (bool& picture : setup.cellHasPicture) picture = true;
  int32_t value = valueInRange(k);

  freshLevel();
  ASSERT_EQ(0, load(levelText("Setting", {"+S"}, lineOf(k, value) + "\nCRYSTALS 0\n")));
  EXPECT_EQ(*k.setting(g_currentLevel), value) << "read";
  std::string saved = save();
  bool kept = saved.find("\n" + lineOf(k, value) + "\n") != std::string::npos;
  EXPECT_EQ(kept, k.save != SAVE_NEVER) << "saved:\n" << saved;
  if (kept) {
    freshLevel();
    *k.setting(g_currentLevel) = 0;  // a setting kept outside the level too
    ASSERT_EQ(0, load(saved));
    EXPECT_EQ(*k.setting(g_currentLevel), value) << "read back";
  }

  EXPECT_FALSE(mentions(checkLevel(checkedLevel(lineOf(k, value)), setup), k.word)) << "checked";
  const KeywordNumber& n = k.numbers[0];
  if (k.numberCount > 0) {
    EXPECT_TRUE(mentions(checkLevel(checkedLevel(k.word), setup), std::string(k.word) + " needs"));
  }
  if (k.numberCount > 0 && n.kind == NUMBER_RANGE && n.high < INT32_MAX) {
    EXPECT_TRUE(mentions(checkLevel(checkedLevel(lineOf(k, n.high + 1)), setup), k.word)) << "out of range";
  }

  bool offered = false;
  for (int field = FIELD_NAME + 1; settingOfField(field); field++) {
    if (settingOfField(field) != &k) continue;
    offered = true;
    g_editor.document = LevelDocument();
    g_editor.document.lines.push_back({lineOf(k, value), ""});
    EXPECT_EQ(fieldLabel(field), k.editorLabel);
    EXPECT_EQ(fieldValue(field), k.role == ROLE_FLAG ? "YES" : std::to_string(value));
  }
  EXPECT_EQ(offered, k.editorLabel != nullptr) << "offered by the editor";
  g_editor.document = LevelDocument();
}

}  // namespace

TEST_F(LevelFormatTest, EverySettingOfTheTableIsReadSavedCheckedAndOffered) {
  for (int i = 0; i < LEVEL_KEYWORD_COUNT; i++)
    if (isSetting(LEVEL_KEYWORDS[i])) expectSettingWorksEverywhere(LEVEL_KEYWORDS[i]);
}

// A new keyword is one new row: a scratch setting, added before the end
// line of a copy of the table, works everywhere the table's own rows do
// (the fixture puts the game's table back).
TEST_F(LevelFormatTest, AScratchKeywordAddedToTheTableNeedsNoOtherCode) {
  const LevelKeyword scratch = {"SCRATCH",
                                ROLE_SETTING,
                                TEXT_NUMBERS,
                                1,
                                {{"value", NUMBER_RANGE, 0, 9, nullptr}},
                                0,
                                [](Level* level) { return &level->demo; },
                                SAVE_UNLESS_ZERO,
                                "SCRATCH"};
  std::vector<LevelKeyword> rows(LEVEL_KEYWORDS, LEVEL_KEYWORDS + LEVEL_KEYWORD_COUNT);
  rows.insert(rows.end() - 1, scratch);
  g_levelFormat = {rows.data(), static_cast<int>(rows.size())};
  expectSettingWorksEverywhere(rows[rows.size() - 2]);
}
