// Reads a level file: the name line, 15 grid lines of 20 cell bytes, then
// keyword lines up to the closing CRYSTALS line. Broken files are read as far
// as they make sense: nothing is read or written out of bounds and an early
// end of file simply ends the level where it stops.
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"
#include "level/grid_chars.h"
#include "level/level.h"
#include "level/level_format.h"
#include "music/music.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "sound/sound_bank.h"
#include "sprites/cell_ids.h"

namespace {

constexpr int LINE_SIZE = 80;  // lines hold at most 79 bytes

struct LevelReader {
  Level* level;
  PakFile* file;
};

// Reads one line; the part of a longer line beyond 79 bytes is skipped. A
// line without end (longer than any data file's) ends the file.
bool readLine(PakFile* file, char* line) {
  if (!pak_fgets(line, LINE_SIZE, file)) return false;
  size_t length = strlen(line);
  if (length == LINE_SIZE - 1 && line[length - 1] != '\n') return skipRestOfLine(file);
  return true;
}

bool fitsGrid(int a, int b) { return labs(a) <= MAX_GRID_NUMBER && labs(b) <= MAX_GRID_NUMBER; }

void readCell(Level* level, int col, int row, unsigned char byte) {
  GridRole role = gridCharRole(byte);
  if (role != GRID_OBJECT) {
    if (role == GRID_PLAYER_START && g_player) {
      g_player->x = col * TILE_SIZE;
      g_player->y = row * TILE_SIZE;
      g_player->col = col;
      g_player->row = row;
    }
    if (role == GRID_MONSTER && g_monsters) g_monsters->add(col, row, gridCharMonster(byte));
    g_currentLevel->cells[col + row * GRID_COLS] = GridCell{0, nullptr};
    return;
  }
  int type = gridCharType(byte);
  level->addGoal(type, 1);
  new GameObject(type, col * TILE_SIZE, row * TILE_SIZE, byte);
}

// A row shorter than 20 cells leaves the rest of its row empty.
bool readGrid(Level* level, PakFile* file) {
  for (int row = 0; row < GRID_ROWS; row++) {
    bool rowEnded = false;
    for (int col = 0; col < GRID_COLS && !rowEnded; col++) {
      unsigned char byte;
      if (pak_fread(&byte, 1, 1, file) != 1) return false;
      if (byte == '\n') {
        rowEnded = true;
      } else {
        readCell(level, col, row, byte);
      }
    }
    if (!rowEnded && !skipRestOfLine(file)) return false;
  }
  return true;
}

// The name keeps its line end; a name too long for its field is cut so
// that it still ends with one, and a saved game writes it back as one line.
bool readName(Level* level, PakFile* file) {
  if (!readLine(file, level->name)) return false;
  size_t length = strlen(level->name);
  if (length > 0 && level->name[length - 1] == '\n') return true;
  if (length > sizeof level->name - 2) length = sizeof level->name - 2;
  level->name[length] = '\n';
  level->name[length + 1] = '\0';
  return true;
}

void addHelpLine(Level* level, const char* text, int icon) {
  if (level->helpCount >= MAX_HELP_LINES) return;  // the table is full
  HelpLine& help = level->helpLines[level->helpCount++];
  help.icon = icon;
  size_t length = strlen(text);
  if (length < HELP_TEXT_SIZE) {
    memcpy(help.text, text, length + 1);
    return;
  }
  // Too long: keep what fits and end it with a line end like every other text.
  memcpy(help.text, text, HELP_TEXT_SIZE - 2);
  help.text[HELP_TEXT_SIZE - 2] = '\n';
  help.text[HELP_TEXT_SIZE - 1] = '\0';
}

void addDecoration(Level* level, int x, int y, int cell, int layer) {
  if (level->decorationCount >= MAX_DECORATIONS) return;
  level->decorations[level->decorationCount++] = Decoration{x, y, cell, layer};
}

void readMusic(Level* level, const char* args) {
  if (sscanf(args, "%79s", level->musicFile) != 1) return;
  level->hasMusic = 1;
  if (g_musicOn) playMusic(level->musicFile);
}

void readTeleport(Level* level, const int32_t* n) {
  GameObject* object = level->objectAt(n[0], n[1]);
  if (object) {
    object->teleportCol = n[2];
    object->teleportRow = n[3];
  }
}

// What one keyword line does to the level, by the keyword's row of the format table.
void readKeywordLine(LevelReader& reader, const LevelKeyword& keyword, const char* line, const char* args,
                     const int32_t* n) {
  Level* level = reader.level;
  switch (keyword.role) {
    case ROLE_SETTING:
    case ROLE_GRAPHIC_SET: *keyword.setting(level) = n[0]; break;
    case ROLE_FLAG: *keyword.setting(level) = 1; break;
    case ROLE_AMBIENT_SAMPLE:
      *keyword.setting(level) = n[0];
      if (g_musicOn && g_soundBank) level->ambientSource = g_soundBank->playSample(n[0], true);
      break;
    case ROLE_RANDOM_GRAPHIC:
      if (n[0] >= 1) *keyword.setting(level) = rand() % n[0];
      break;
    case ROLE_MUSIC: readMusic(level, args); break;
    case ROLE_TELEPORT: readTeleport(level, n); break;
    // The monster list refuses a count outside 0..32 and reports broken records.
    case ROLE_MONSTERS: g_monsters->read(reader.file, n[0]); break;
    case ROLE_DECORATION:
      if (fitsGrid(n[0], n[1])) addDecoration(level, n[0] * TILE_SIZE, n[1] * TILE_SIZE, n[2], n[3]);
      break;
    case ROLE_DECORATION_XY: addDecoration(level, n[0], n[1], n[2], n[3]); break;
    case ROLE_HELP_TEXT: {
      size_t prefix = strlen(keyword.word) + 1;  // the keyword and one separator
      addHelpLine(level, strlen(line) > prefix ? line + prefix : "", 0);
      break;
    }
    case ROLE_HELP_ICON: addHelpLine(level, "", n[0]); break;
    case ROLE_NOTE:
    case ROLE_END: break;
  }
}

// Reads keyword lines up to the end line (CRYSTALS); false when the file
// ends first. Lines without any word, and lines whose first word is no
// keyword, are comments; a line whose numbers do not parse is ignored.
bool readKeywords(LevelReader& reader) {
  char line[LINE_SIZE];
  char word[LINE_SIZE];
  while (readLine(reader.file, line)) {
    if (sscanf(line, "%79s", word) != 1) continue;
    const LevelKeyword* keyword = findLevelKeyword(word);
    if (!keyword) continue;
    const char* args = keywordArguments(line, *keyword);
    int32_t n[MAX_KEYWORD_NUMBERS] = {};
    int parsed = keyword->text == TEXT_NUMBERS ? parseKeywordNumbers(args, n, keyword->numberCount) : 0;
    if (keyword->role == ROLE_END) {
      *keyword->setting(reader.level) = parsed == 1 ? n[0] : 0;
      return true;
    }
    if (parsed == keyword->numberCount) readKeywordLine(reader, *keyword, line, args, n);
  }
  return false;
}

void applyGraphicSet(Level* level) {
  for (GridCell& cell : level->cells) {
    if (cell.object) cell.object->type = graphicSetType(cell.object->type, level->graphicSet);
  }
}

void resetFields(Level* level) {
  level->name[0] = '\0';
  level->musicFile[0] = '\0';
  level->declaredCrystals = 0;
  level->demo = 0;
  level->hasMusic = 0;
  level->ambientSource = 0;
  level->ambientSample = 0;
  level->floating = 0;
  level->startSound = DEFAULT_START_SOUND;
  level->decorationCount = 0;
  level->helpCount = 0;
  level->graphicSet = 0;
  level->nextStepTime = -1;
  for (HelpLine& help : level->helpLines) help = HelpLine{{0}, 0};
  for (GridCell& cell : level->cells) cell = GridCell{0, nullptr};
  for (Decoration& decoration : level->decorations) decoration = Decoration{0, 0, 0, 0};
}

}  // namespace

// Graphic sets 1 and 2 show thirteen of the moorstone walls with the
// matching cells of the heather brick and the cavern rock sets.
constexpr int GRAPHIC_SET_HEATHER = 1;
constexpr int GRAPHIC_SET_CAVERN = 2;

int graphicSetType(int type, int set) {
  int shift = set == GRAPHIC_SET_HEATHER  ? CELL_HEATHER_BLOCK - CELL_MOOR_BLOCK
              : set == GRAPHIC_SET_CAVERN ? CELL_CAVERN_BLOCK - CELL_MOOR_BLOCK
                                          : 0;
  bool mapped = (type >= CELL_MOOR_BLOCK && type <= CELL_MOOR_RUNE) || type == CELL_MOOR_CRACKED ||
                (type >= CELL_MOOR_FLOOR && type <= CELL_MOOR_POST);
  return mapped ? type + shift : type;
}

const char* graphicSetName(int set) {
  static const char* const NAMES[GRAPHIC_SETS] = {"moorstone", "heather", "cavern"};
  return set >= 0 && set < GRAPHIC_SETS ? NAMES[set] : "";
}

int32_t Level::load(const char* path) { return loadFrom(pak_fopen(path, "r"), path); }

int32_t Level::loadFrom(PakFile* file, const char* path) {
  createEffects();
  resetGoals();
  resetFields(this);

  if (!file) {
    printf("I cannot read level file %s\n", path);
    return 1;
  }
  delete g_monsters;
  g_monsters = new MonsterList();

  LevelReader reader{this, file};
  bool complete = readName(this, file) && readGrid(this, file);
  g_crystals = 0;
  if (complete) complete = readKeywords(reader);
  if (!complete) printf("Level file %s ends early; the level holds what was read\n", path);
  pak_fclose(file);
  nextStepTime = -1;

  applyGraphicSet(this);
  if (startSound != 0) playCue(startSound);
  return 0;
}
