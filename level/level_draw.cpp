// Draws the running level: the marks on the teleporters' target cells,
// objects, decorations behind and in front of the figures, monsters, player,
// effects, the waving title and the goal read-out; and the level's help
// lines for the game-help screen.
#include <cstring>

#include "level/level.h"
#include "level/level_list.h"
#include "objects/game_object.h"
#include "objects/monsters.h"
#include "objects/player.h"
#include "platform/font.h"
#include "platform/video.h"
#include "sprites/cells.h"

namespace {

constexpr int DEMO_BANNER_CELL = CELL_BANNER;
constexpr int DEMO_BANNER_X = 160;
constexpr int DEMO_BANNER_Y = 37;
constexpr int GLYPH_ADVANCE = 16;
constexpr int GOALS_FIRST_X = 325;
constexpr int GOALS_STEP_X = 92;
constexpr int GOAL_ICON_OFFSET_X = 43;
constexpr int HELP_LINE_HEIGHT = 40;

// Left edge that centres a text of `length` characters; a text wider than
// the screen starts at its left edge.
int centredX(size_t length) {
  int x = (SCREEN_WIDTH + GLYPH_ADVANCE - GLYPH_ADVANCE * static_cast<int>(length)) / 2;
  return x < 0 ? 0 : x;
}

void drawDecorations(const Level* level, int layer) {
  for (int i = 0; i < level->decorationCount; i++) {
    const Decoration& d = level->decorations[i];
    if (d.layer == layer) drawCell(d.cell, d.x, d.y, -1);
  }
}

// A mark on every teleporter's target cell, under whatever stands there, so
// the player sees where each one sends things (the editor's link lines end
// on the same cells). After the flip switch the teleporters move but their
// targets do not, and neither do the marks.
void drawTeleportTargets(const Level* level) {
  for (const GridCell& cell : level->cells) {
    const GameObject* o = cell.object;
    if (o && o->type == TYPE_TELEPORT && isOnGrid(o->teleportCol, o->teleportRow))
      drawCell(CELL_TELEPORT_TARGET, o->teleportCol * TILE_SIZE, o->teleportRow * TILE_SIZE, -1);
  }
}

}  // namespace

void Level::draw() {
  drawTeleportTargets(this);
  for (GridCell& cell : cells) {
    if (cell.object) cell.object->draw(-1);
  }
  drawDecorations(this, 0);
  if (g_monsters) g_monsters->draw();
  if (g_player) g_player->draw();
  drawDecorations(this, 1);
  if (demo == 1) {
    drawCell(DEMO_BANNER_CELL, DEMO_BANNER_X, DEMO_BANNER_Y, -1);
    return;
  }
  drawEffects();
  // The name is centred alone; the number in front of it is not counted.
  selectFont(2);
  drawTextWave(centredX(strlen(name)), 4, 5, "%lld. %s", static_cast<long long>(g_levelIndex) + 1, name);
  selectFont(1);
  drawGoals();
}

void Level::drawGoals() {
  drawText(2, SCREEN_HEIGHT - 36, "NEED TO COMPLETE:");
  int x = GOALS_FIRST_X;
  for (int i = 0; i < GOAL_TYPES; i++) {
    if (goalRemaining[i] <= 0) continue;
    drawCell(goalTypes[i], x - GOAL_ICON_OFFSET_X, SCREEN_HEIGHT - 40, -1);
    drawText(x, SCREEN_HEIGHT - 36, "%d", goalRemaining[i]);
    x += GOALS_STEP_X;
  }
}

void Level::drawHelp() {
  int y = (SCREEN_HEIGHT - HELP_LINE_HEIGHT * helpCount) / 2 - 25;
  for (int i = 0; i < helpCount; i++) {
    const HelpLine& help = helpLines[i];
    int x = centredX(help.icon ? 0 : strlen(help.text));
    if (help.icon != 0) {
      drawCell(help.icon, x - 20, y - 4, -1);
    } else {
      drawText(x, y, "%s", help.text);
    }
    y += HELP_LINE_HEIGHT;
  }
}
