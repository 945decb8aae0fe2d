// Writes the running level as a level file (the saved game and the test state
// file), through writeFileSafely, so a full disk or a crash never destroys the old file.
#include <cstdio>
#include <cstring>
#include <string>

#include "archive/pak.h"
#include "level/grid_chars.h"
#include "level/level.h"
#include "level/level_format.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"

namespace {

// The byte a cell is saved as.
unsigned char savedCellByte(const Level* level, int index) {
  if (g_player && isOnGrid(g_player->col, g_player->row) &&
      index == g_player->col + g_player->row * GRID_COLS) {
    return GRID_CHAR_PLAYER;
  }
  GameObject* object = level->cells[index].object;
  if (!object) return GRID_CHAR_EMPTY;
  int type = object->type;
  bool springMoving = type == TYPE_SPRING_EXTENDING || type == TYPE_SPRING_RETRACTING;
  // An object on its way out is not saved.
  if (object->removeAt != 0 && !springMoving) return GRID_CHAR_EMPTY;
  if (springMoving) return savedByteOfType(TYPE_SPRING);
  if (object->gridChar != 0) return static_cast<unsigned char>(object->gridChar);
  return savedByteOfType(type);
}

void writeTeleports(const Level* level, const char* word, FILE* file) {
  for (int i = 0; i < GRID_CELLS; i++) {
    GameObject* object = level->cells[i].object;
    if (object && (object->teleportCol > 0 || object->teleportRow > 0)) {
      fprintf(file, "%s %d %d %d %d\n", word, i % GRID_COLS, i / GRID_COLS, object->teleportCol,
              object->teleportRow);
    }
  }
}

// The lines of one keyword of the format table that the saved game keeps.
void writeKeyword(const Level* level, const LevelKeyword& keyword, FILE* file) {
  if (keyword.save == SAVE_NEVER) return;
  if (keyword.role == ROLE_TELEPORT) {
    writeTeleports(level, keyword.word, file);
  } else if (keyword.role == ROLE_MONSTERS) {
    if (g_monsters) g_monsters->write(file);
  } else if (keyword.setting) {
    int32_t value = *keyword.setting(const_cast<Level*>(level));  // only read
    if (keyword.save == SAVE_ALWAYS || value != 0) fprintf(file, "%s %d\n", keyword.word, value);
  }
}

void writeLevel(const Level* level, FILE* file) {
  // The name is the file's first line even when it lost its line end.
  fprintf(file, "%s", level->name);
  size_t nameLength = strlen(level->name);
  if (nameLength == 0 || level->name[nameLength - 1] != '\n') fputc('\n', file);
  for (int i = 0; i < GRID_CELLS; i++) {
    if (i > 0 && i % GRID_COLS == 0) fputc('\n', file);
    fputc(savedCellByte(level, i), file);
  }
  fputc('\n', file);
  for (int k = 0; k < g_levelFormat.count; k++) {
    const LevelKeyword& keyword = g_levelFormat.keywords[k];
    if (keyword.role != ROLE_END) writeKeyword(level, keyword, file);
  }
  writeKeyword(level, keywordOfRole(ROLE_END), file);  // the end line last
}

bool writeLevelFile(FILE* file, const void* level) {
  writeLevel(static_cast<const Level*>(level), file);
  return !ferror(file);
}

}  // namespace

int32_t Level::save(const char* path) {
  std::string failure = "ERROR: I cannot write to " + std::string(path) + "; the previous file is kept\n";
  return writeFileSafely(path, writeLevelFile, this, failure.c_str()) == 0 ? 0 : 1;
}
