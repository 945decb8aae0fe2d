// The level's lifetime: destroying a level with everything it owns, and
// replacing the current level by a freshly loaded one.
#include "level/level.h"
#include "archive/pak.h"
#include "level/undo_history.h"
#include "music/music.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "sound/sound_bank.h"

void Level::destroy() {
  freeReleasedObjects();
  for (GridCell& cell : cells) {
    GameObject* object = cell.object;
    if (!object) continue;
    // Guard against one object seated on two cells: free it once.
    for (GridCell& other : cells) {
      if (other.object == object) other = GridCell{0, nullptr};
    }
    delete object;
  }
  delete g_monsters;
  g_monsters = nullptr;
  if (g_musicOn) {
    if (ambientSample != 0) {
      if (g_soundBank && ambientSource >= 0) g_soundBank->stopSource(ambientSource);
      ambientSource = 0;
    }
    if (hasMusic) stopMusic();
  }
  destroyEffects();
}

Level* g_currentLevel = nullptr;
int g_crystals = 0;
int g_musicOn = 0;

// The current level destroyed and a new, empty one in its place: the level's
// objects seat themselves on g_currentLevel while it loads.
static Level* freshLevel() {
  g_undoHistory.clear();
  if (g_currentLevel) {
    g_currentLevel->destroy();
    delete g_currentLevel;
  }
  g_currentLevel = new Level;
  return g_currentLevel;
}

void replaceLevel(const char* path) { freshLevel()->load(path); }

void replaceLevelWithText(const std::string& text, const char* path) {
  FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  freshLevel()->loadFrom(file ? pak_fromStream(file) : nullptr, path);
}

void dropGame() {
  if (g_currentLevel) {
    g_currentLevel->destroy();
    delete g_currentLevel;
    g_currentLevel = nullptr;
  }
  delete g_player;
  g_player = nullptr;
}
