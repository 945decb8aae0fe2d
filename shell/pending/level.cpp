// Placeholder until the level arrives: no level is ever loaded.
#include "level/level.h"

Effect* g_effects = nullptr;
void replaceLevel(const char*) {}
void Level::draw() {}
void Level::drawHelp() {}
int32_t Level::load(const char*) { return 1; }
int Level::tick() { return 0; }
int Level::goalsMet() { return 0; }
void Level::resetGoals() {}
void Level::save(const char*) {}
void Level::destroy() {}
