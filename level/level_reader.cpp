// Reads a level file: the name line, 15 grid lines of 20 cell bytes, then
// keyword lines up to the closing CRYSTALS line. Broken files are read as far
// as they make sense: nothing is read or written out of bounds and an early
// end of file simply ends the level where it stops.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"
#include "level/grid_chars.h"
#include "level/level.h"
#include "level/level_list.h"
#include "music/music.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/keywords.h"
#include "sound/sound_bank.h"
#include "sprites/cell_ids.h"

namespace {

constexpr int LINE_SIZE = 80;   // lines hold at most 79 bytes
constexpr int HELP_PREFIX = 5;  // "HELP" and one separator
// Keyword numbers are accepted only where the pixel position they give fits.
constexpr long MAX_GRID_NUMBER = INT_MAX / TILE_SIZE;

struct LevelReader {
  Level* level;
  FILE* file;
};

// Reads one line; the part of a longer line beyond 79 bytes is skipped. A
// line without end (longer than any data file's) ends the file.
bool readLine(FILE* file, char* line) {
  if (!pak_fgets(line, LINE_SIZE, file)) return false;
  size_t length = strlen(line);
  if (length == LINE_SIZE - 1 && line[length - 1] != '\n') return skipRestOfLine(file);
  return true;
}

// Parses up to `count` decimal integers from text; returns how many parsed.
int readNumbers(const char* text, int* numbers, int count) {
  for (int i = 0; i < count; i++) {
    char* end;
    errno = 0;
    long value = strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return i;
    numbers[i] = static_cast<int>(value);
    text = end;
  }
  return count;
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
bool readGrid(Level* level, FILE* file) {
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
bool readName(Level* level, FILE* file) {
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

// Sets *target from a line's one number; a line whose number does not parse is ignored.
void readOneNumber(const char* args, int* target) {
  int n;
  if (readNumbers(args, &n, 1) == 1) *target = n;
}

void readTeleport(LevelReader& reader, const char*, const char* args) {
  int n[4];
  if (readNumbers(args, n, 4) < 4) return;
  GameObject* object = reader.level->objectAt(n[0], n[1]);
  if (object) {
    object->teleportCol = n[2];
    object->teleportRow = n[3];
  }
}

void readMusic(LevelReader& reader, const char*, const char* args) {
  Level* level = reader.level;
  if (sscanf(args, "%79s", level->musicFile) != 1) return;
  level->hasMusic = 1;
  if (g_musicOn) playMusic(level->musicFile);
}

void readAmbientSample(LevelReader& reader, const char*, const char* args) {
  int n;
  if (readNumbers(args, &n, 1) < 1) return;
  reader.level->ambientSample = n;
  if (g_musicOn && g_soundBank) reader.level->ambientSource = g_soundBank->playSample(n, true);
}

// The monster list refuses a count outside 0..32 and reports broken records.
void readMonsters(LevelReader& reader, const char*, const char* args) {
  int n;
  if (readNumbers(args, &n, 1) == 1) g_monsters->read(reader.file, n);
}

void readDeco(LevelReader& reader, const char*, const char* args) {
  int n[4];
  if (readNumbers(args, n, 4) < 4 || !fitsGrid(n[0], n[1])) return;
  addDecoration(reader.level, n[0] * TILE_SIZE, n[1] * TILE_SIZE, n[2], n[3]);
}

void readDecoXy(LevelReader& reader, const char*, const char* args) {
  int n[4];
  if (readNumbers(args, n, 4) < 4) return;
  addDecoration(reader.level, n[0], n[1], n[2], n[3]);
}

void readRandomGraphic(LevelReader& reader, const char*, const char* args) {
  int n;
  if (readNumbers(args, &n, 1) == 1 && n >= 1) reader.level->graphicSet = rand() % n;
}

void readHelp(LevelReader& reader, const char* line, const char*) {
  addHelpLine(reader.level, strlen(line) > HELP_PREFIX ? line + HELP_PREFIX : "", 0);
}

void readHelpIcon(LevelReader& reader, const char*, const char* args) {
  int n;
  if (readNumbers(args, &n, 1) == 1) addHelpLine(reader.level, "", n);
}

// The keywords before CRYSTALS, which ends the file (readKeywords).
const Keyword<LevelReader> LEVEL_KEYWORDS[] = {
    {"TELEPORT", readTeleport},
    {"DEMO", [](LevelReader& r, const char*, const char*) { r.level->demo = 1; }},
    {"MUSIC", readMusic},
    {"BACKGROUNDMUSIC", readAmbientSample},
    {"MONSTERS", readMonsters},
    {"DECO", readDeco},
    {"DECOXY", readDecoXy},
    {"LEVEL", [](LevelReader&, const char*, const char* args) { readOneNumber(args, &g_levelIndex); }},
    {"SCENARIO", [](LevelReader&, const char*, const char* args) { readOneNumber(args, &g_scenario); }},
    {"GOTCRYSTALS", [](LevelReader&, const char*, const char* args) { readOneNumber(args, &g_crystals); }},
    {"GRAPHIC",
     [](LevelReader& r, const char*, const char* args) { readOneNumber(args, &r.level->graphicSet); }},
    {"RANDOM_GRAPHIC", readRandomGraphic},
    {"HELP", readHelp},
    {"HELPICON", readHelpIcon},
    {"FLOATING",
     [](LevelReader& r, const char*, const char* args) { readOneNumber(args, &r.level->floating); }},
    {"STARTSOUND",
     [](LevelReader& r, const char*, const char* args) { readOneNumber(args, &r.level->startSound); }},
};

// Reads keyword lines up to CRYSTALS; false when the file ends first.
// Lines without any word are skipped like comments.
bool readKeywords(LevelReader& reader) {
  char line[LINE_SIZE];
  char word[LINE_SIZE];
  while (readLine(reader.file, line)) {
    if (sscanf(line, "%79s", word) != 1) continue;
    if (!strcmp(word, "CRYSTALS")) {
      int n = 0;
      const char* args = strstr(line, word) + strlen(word);
      reader.level->declaredCrystals = readNumbers(args, &n, 1) == 1 ? n : 0;
      return true;
    }
    runKeyword(LEVEL_KEYWORDS, reader, word, line);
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

int32_t Level::loadFrom(FILE* file, const char* path) {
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
