// Drawing the open menus: backgrounds, buttons with the wobbling marker, and
// the texts that belong to particular screens (level list, credits, end
// messages, volume, help page).
#include <cmath>
#include <cstring>

#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/video.h"
#include "sound/sound_bank.h"
#include "sprites/cell_ids.h"
#include "sprites/cells.h"

// The credits: heading and the two makers, then three helpers to thank.
static const char* const CREDITS_HEADING = "BRINDLEMOOR WAS MADE BY:";
static const char* const CREDITS_MAKERS[2] = {"MAREN HOLLOWAY", "TOBIAS WRENFIELD"};
static const char* const CREDITS_THANKS[3] = {"ISOLDE PEMBERTHY", "CASPAR LINDQVIST", "NELL OAKSHOTT"};

static const int LEVEL_ROW_TOP = 428;
static const int LEVEL_ROW_STEP = 32;

int markerWobble() {
  return static_cast<int>(MARKER_WOBBLE_PX * std::sin(0.01f * static_cast<float>(g_ticks)));
}

// Draws text as it is: never taken for a format.
static void drawPlain(int x, int y, const char* text) { drawText(x, y, "%s", text); }

static void drawButton(const Menu* m, int slot) {
  const MenuButton& b = m->buttons[slot];
  if (b.cell < 0 && b.label[0] == '\0') return;
  int bx = b.x + m->x;
  int by = b.y + m->y;
  if (b.label[0] == '\0' && b.cell != 0 && b.cell != CELL_TEXT_BUTTON) {
    drawCell(b.cell, bx, by, -1);
    return;
  }
  int off = markerWobble();
  if (m->id == MENU_SELECTLEVEL) off -= 37;
  if (m->selected > 0 && m->selected == slot) {
    selectFont(2);
    drawPlain(bx + off - 17, by, "&");
    drawTextWave(bx + 8, by, 4, "%s", b.label);
  } else {
    selectFont(b.font);
    drawPlain(bx + 8, by, b.label);
  }
  selectFont(1);
}

// The symbol before a list entry: solved, first unsolved after a solved run, or other.
char levelSymbol(int entry) {
  if (g_levelList[entry].solved) return '<';
  if (entry == 0 || g_levelList[entry - 1].solved) return '>';
  return '=';
}

// A level's name without its line end, as the list shows it.
static void visibleName(const char* name, char* out, size_t size) {
  snprintf(out, size, "%s", name);
  out[strcspn(out, "\r\n")] = '\0';
}

static void drawLevelList() {
  for (int k = -2; k <= 3; k++) {
    int y = LEVEL_ROW_TOP - LEVEL_ROW_STEP * (k + 2);
    int e = g_levelCursor + k;
    if (e < 0 || e >= g_levelCount) continue;
    char symbol[2] = {levelSymbol(e), '\0'};
    drawPlain(250, y, symbol);
    char name[LEVEL_NAME_SIZE];
    visibleName(g_levelList[e].name, name, sizeof name);
    if (k == 0) {
      drawPlain(230 + markerWobble(), y, "&");
      selectFont(2);
      drawTextWave(290, y, 4, "%d. %s", e + 1, name);
      selectFont(1);
    } else {
      drawText(290, y, "%d. %s", e + 1, name);
    }
  }
}

static void drawCredits() {
  selectFont(2);
  drawPlain(180, 250, CREDITS_HEADING);
  selectFont(1);
  drawPlain(220, 278, CREDITS_MAKERS[0]);
  drawPlain(220, 310, CREDITS_MAKERS[1]);
  selectFont(2);
  drawPlain(180, 360, "SPECIAL THANKS TO:");
  selectFont(1);
  for (int i = 0; i < 3; i++) drawPlain(220, 388 + 32 * i, CREDITS_THANKS[i]);
}

static void drawScreenTexts(const Menu* m) {
  switch (m->id) {
    case MENU_SELECTLEVEL: drawLevelList(); break;
    case MENU_MAIN:
      if (!g_fullscreen) {
        selectFont(2);
        drawPlain(300, SCREEN_HEIGHT - 32, "ALT-ENTER TO SWITCH FULLSCREEN");
        selectFont(1);
      }
      break;
    case MENU_ABOUT: drawCredits(); break;
    case MENU_ENDOFLEVEL:
      drawPlain(160, 160, "GREAT! YOU HAVE SOLVED THE RIDDLE!");
      drawPlain(143, 210, "& PRESS ENTER TO START NEXT LEVEL &");
      break;
    case MENU_ENDOFGAME:
      drawPlain(260, 160, "CONGRATULATION!");
      drawPlain(230, 180, "WONDERFULL! YOU HAVE");
      drawPlain(240, 200, "FINISHED THE GAME!");
      break;
    case MENU_OPTION:
      selectFont(3);
      drawText(m->buttons[4].x + m->x + 170, m->buttons[4].y + m->y, "%d", g_volume);
      selectFont(1);
      break;
    case MENU_GAMEHELP:
      if (g_currentLevel) g_currentLevel->drawHelp();
      break;
    default: break;
  }
}

void drawMenus(Menu* first) {
  for (Menu* m = first; m; m = m->next) {
    // The options show the settings in force, also after Alt+Enter or a failed switch.
    if (m->id == MENU_OPTION) m->setOptionLabels();
    for (int i = 0; i < m->backgroundCount; i++)
      drawCell(m->backgrounds[i].cell, m->backgrounds[i].x, m->backgrounds[i].y, -1);
    for (int slot = 0; slot < MENU_BUTTONS; slot++) drawButton(m, slot);
    drawScreenTexts(m);
  }
}
