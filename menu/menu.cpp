// The menu record, its .mnu reader, the chain of open menus and the input
// step of the first menu (selection by arrows and mouse, level-list cursor).
#include "menu/menu.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "archive/pak.h"
#include "level/level.h"
#include "level/level_list.h"
#include "objects/player.h"
#include "platform/input.h"
#include "platform/keywords.h"
#include "sound/sound_bank.h"
#include "sprites/cells.h"

// Head of the chain of open menus; only this menu takes input, and any menus opened after it hang
// off its next pointers.
Menu* g_menu = nullptr;
int g_quit = 0;
// The game clock when the last menu was opened; runMenus sets the clock back to it when the menus
// close with -1.
int g_menuOpenedTicks = 0;
// Game time before which a held arrow key does not move the selection again.
int g_menuRepeatAt = 0;
// The pointer's position at the last input pass; the selection follows the mouse only when it has
// moved since then.
int g_lastMouseX = 0, g_lastMouseY = 0;
int g_levelCursor = 0;

struct MenuFileName {
  MenuId id;
  const char* path;
};

static const MenuFileName MENU_FILES[] = {
    {MENU_MAIN, "data/menu/main.mnu"},
    {MENU_QUIT, "data/menu/quit.mnu"},
    {MENU_GAMEOVER, "data/menu/gameover.mnu"},
    {MENU_PLAYER, "data/menu/player.mnu"},
    {MENU_SELECTSCENARIO, "data/menu/selectscenario.mnu"},
    {MENU_NEWGAME, "data/menu/newgame.mnu"},
    {MENU_GAME, "data/menu/game.mnu"},
    {MENU_ENDOFLEVEL, "data/menu/endoflevel.mnu"},
    {MENU_ENDOFGAME, "data/menu/endofgame.mnu"},
    {MENU_TOPTEN, "data/menu/topten.mnu"},
    {MENU_LEVELCODE, "data/menu/levelcode.mnu"},
    {MENU_HELP, "data/menu/help.mnu"},
    {MENU_NEWTOPSCORE, "data/menu/newtopscore.mnu"},
    {MENU_ABOUT, "data/menu/about.mnu"},
    {MENU_SELECTLEVEL, "data/menu/selectlevel.mnu"},
    {MENU_OPTION, "data/menu/option.mnu"},
    {MENU_GAMEHELP, "data/menu/gamehelp.mnu"},
};

// An id with no entry in the table falls back to the game-over menu file.
const char* menuFile(MenuId id) {
  for (const MenuFileName& m : MENU_FILES)
    if (m.id == id) return m.path;
  return "data/menu/gameover.mnu";
}

// A button cell of -1 means no image; buttonAt skips such buttons.
Menu::Menu() : id(MENU_MAIN), type(0), x(0), y(0), selected(1), backgroundCount(0), next(nullptr) {
  for (MenuButton& b : buttons) {
    b.x = b.y = 0;
    b.width = b.height = 0;
    b.cell = -1;
    b.declared = false;
    b.label[0] = '\0';
    b.font = 1;
  }
  for (MenuBackground& bg : backgrounds) bg.cell = bg.x = bg.y = bg.width = bg.height = 0;
}

// The label of a NAME line: everything after "NAME" and one separator, without the line break.
static void readLabel(const char* line, char* label) {
  // "NAME" and one separator take 5 characters: "NAME START\n" is 10 long without its break, so n
  // = 5 copies "START". Longer labels are cut to MENU_LABEL_SIZE - 1 characters.
  size_t length = strlen(line);
  if (length > 0 && line[length - 1] == '\n') length--;
  if (length <= 5) return;  // nothing after the keyword: the label stays
  size_t n = length - 5;
  if (n > MENU_LABEL_SIZE - 1) n = MENU_LABEL_SIZE - 1;
  memcpy(label, line + 5, n);
  label[n] = '\0';
}

namespace {

// A .mnu file being read: the menu, and the slot of the last BUTTON line
// (-1 before it), which the lines after it describe.
struct MenuReader {
  Menu* menu;
  // Slot of the last accepted BUTTON line, or -1; SIZE, NAME and FONT lines before any BUTTON line
  // are ignored.
  int current;
  MenuButton* button() { return current >= 0 ? &menu->buttons[current] : nullptr; }
};

void readBackground(MenuReader& r, const char* line, const char*) {
  Menu* m = r.menu;
  MenuBackground bg;
  // A line with fewer than five numbers, or any past MENU_BACKGROUNDS, is dropped.
  if (m->backgroundCount < MENU_BACKGROUNDS &&
      sscanf(line, "BACKGROUND %d %d %d %d %d", &bg.cell, &bg.x, &bg.y, &bg.width, &bg.height) == 5)
    m->backgrounds[m->backgroundCount++] = bg;
}

void readButton(MenuReader& r, const char* line, const char*) {
  int slot, bx, by, cell;
  // A line with a slot out of range or missing numbers is dropped and current keeps its slot, so
  // the SIZE, NAME and FONT lines after it go to the button before it.
  if (sscanf(line, "BUTTON %d %d %d %d", &slot, &bx, &by, &cell) == 4 && slot >= 0 && slot < MENU_BUTTONS) {
    MenuButton& b = r.menu->buttons[slot];
    b.declared = true;
    b.x = bx;
    b.y = by;
    b.cell = cell;
    r.current = slot;
  }
}

void readSize(MenuReader& r, const char* line, const char*) {
  if (MenuButton* b = r.button()) sscanf(line, "SIZE %d %d", &b->width, &b->height);
}

void readName(MenuReader& r, const char* line, const char*) {
  if (MenuButton* b = r.button()) readLabel(line, b->label);
}

void readFont(MenuReader& r, const char* line, const char*) {
  if (MenuButton* b = r.button()) sscanf(line, "FONT %d", &b->font);
}

// ACTIVE and SELECTED are accepted and have no effect; other lines are comments.
const Keyword<MenuReader> MENU_KEYWORDS[] = {
    {"MENU", [](MenuReader& r, const char* line, const char*) { sscanf(line, "MENU %d", &r.menu->id); }},
    {"MENUTYPE",
     [](MenuReader& r, const char* line, const char*) { sscanf(line, "MENUTYPE %d", &r.menu->type); }},
    {"POSITION", [](MenuReader& r, const char* line,
                    const char*) { sscanf(line, "POSITION %d %d", &r.menu->x, &r.menu->y); }},
    {"BACKGROUND", readBackground},
    {"BUTTON", readButton},
    {"SIZE", readSize},
    {"NAME", readName},
    {"FONT", readFont},
};

}  // namespace

// Positions and sizes read from a menu file are kept within this distance of
// the screen, so that sums of them cannot overflow however large the file's numbers.
constexpr int MENU_COORDINATE_LIMIT = 10000;

static void limitCoordinate(int* value) {
  if (*value > MENU_COORDINATE_LIMIT) *value = MENU_COORDINATE_LIMIT;
  if (*value < -MENU_COORDINATE_LIMIT) *value = -MENU_COORDINATE_LIMIT;
}

static void limitCoordinates(Menu* menu) {
  limitCoordinate(&menu->x);
  limitCoordinate(&menu->y);
  for (MenuButton& b : menu->buttons) {
    for (int* value : {&b.x, &b.y, &b.width, &b.height}) limitCoordinate(value);
  }
  for (MenuBackground& bg : menu->backgrounds) {
    for (int* value : {&bg.x, &bg.y, &bg.width, &bg.height}) limitCoordinate(value);
  }
}

// A missing file leaves the constructor's defaults, which still get limited and a selection.
// Reading stops at an END line.
void Menu::load(const char* path) {
  PakFile* f = pak_fopen(path, "r");
  if (f) {
    char line[MENU_LINE_SIZE];
    char word[MENU_LINE_SIZE];
    MenuReader reader{this, -1};
    while (pak_fgets(line, sizeof line, f)) {
      word[0] = '\0';
      sscanf(line, "%79s", word);
      if (strcmp(word, "END") == 0) break;
      runKeyword(MENU_KEYWORDS, reader, word, line);
    }
    pak_fclose(f);
  }
  // Limits are applied before the selection is chosen, for a loaded or a default menu alike.
  limitCoordinates(this);
  selected = firstSelectable();
  // The file's own MENU line can set id here, so these checks use the file's value. openMenu puts
  // the requested id back afterwards.
  if (id == MENU_SELECTLEVEL) {
    g_levelCursor = firstUnsolvedEntry();
    selected = 3;  // slot 3 stands for the level list
  }
  if (id == MENU_OPTION) setOptionLabels();
}

// The entry the level selection starts on: the first unsolved one, or the last
// entry when every earlier one is solved.
int firstUnsolvedEntry() {
  // With three entries and the first two solved, the loop finds none and returns 2. The last entry
  // is chosen whether or not it is solved.
  if (g_levelCount < 2) return 0;
  for (int i = 0; i < g_levelCount - 1; i++)
    if (!g_levelList[i].solved) return i;
  return g_levelCount - 1;
}

void Menu::setLabel(int slot, const char* text) {
  snprintf(buttons[slot].label, MENU_LABEL_SIZE, "%s", text);
}

void Menu::setOptionLabels() {
  // The figure's label follows the setting too, so a woman chosen in an
  // earlier run is not shown as "MAN".
  setLabel(1, g_playerFigure ? "PLAYER: WOMAN" : "PLAYER: MAN");
  setLabel(2, g_musicOn ? "MUSIC ON" : "MUSIC OFF");
  setLabel(3, g_fullscreen ? "FULLSCREEN YES" : "FULLSCREEN NO");
}

// Slot 0 is never selected; 0 is returned only when no other slot is declared.
int Menu::firstSelectable() {
  for (int i = 1; i < MENU_BUTTONS; i++)
    if (buttons[i].declared) return i;
  return 0;
}

int Menu::lastSelectable() {
  for (int i = MENU_BUTTONS - 1; i >= 1; i--)
    if (buttons[i].declared) return i;
  return 0;
}

// Wraps around: with slots 1 to 3 declared and 3 selected, the loop finds nothing and returns 1.
int Menu::selectNext() {
  for (int i = selected + 1; i < MENU_BUTTONS; i++)
    if (i >= 1 && buttons[i].declared) return i;
  return firstSelectable();
}

// From slot 1 this wraps to the last declared slot.
int Menu::selectPrevious() {
  for (int i = selected - 1; i >= 1; i--)
    if (i < MENU_BUTTONS && buttons[i].declared) return i;
  return lastSelectable();
}

// When this returns, this menu's next is null; this menu itself is not deleted.
void Menu::freeFollowers() {
  // Deleting the last one first keeps every delete to a single menu.
  while (next) {
    Menu* beforeLast = this;
    while (beforeLast->next->next) beforeLast = beforeLast->next;
    delete beforeLast->next;
    beforeLast->next = nullptr;
  }
}

void deleteMenuChain() {
  if (!g_menu) return;
  g_menu->freeFollowers();
  delete g_menu;
  g_menu = nullptr;
}

// The new menu goes to the end of the chain, so it takes no input while an earlier menu is at the
// head.
void openMenu(MenuId id) {
  g_menuOpenedTicks = g_ticks;
  Menu* menu = new Menu();
  menu->id = id;
  menu->load(menuFile(id));
  menu->id = id;
  if (!g_menu) {
    g_menu = menu;
    return;
  }
  Menu* last = g_menu;
  while (last->next) last = last->next;
  last->next = menu;
}

// -1 closes every menu and lets the clock run from when the menu was opened; a positive result
// replaces the whole chain with the menu of that id; 0 changes nothing.
void runMenus() {
  if (!g_menu) return;
  int result = g_menu->handleInput();
  if (result == -1) {
    deleteMenuChain();
    resumeClock();
    g_ticks = g_menuOpenedTicks;
  } else if (result > 0) {
    deleteMenuChain();
    openMenu(result);
  }
}

// Single steps wrap and page steps stop at the ends. With count 10, up from 9 gives 10, which
// wraps to 0; pressing up and down together leaves the cursor where it was. An empty list gives 0.
int stepLevelCursor(int cursor, int count, bool up, bool down, bool pageUp, bool pageDown) {
  if (count <= 0) return 0;
  if (up) cursor += 1;
  if (down) cursor -= 1;
  if (pageUp) {
    cursor += LEVEL_PAGE_STEP;
    if (cursor > count - 1) cursor = count - 1;
  }
  if (pageDown) {
    cursor -= LEVEL_PAGE_STEP;
    if (cursor < 0) cursor = 0;
  }
  if (cursor < 0) cursor = count - 1;
  if (cursor > count - 1) cursor = 0;
  return cursor;
}

// The button under the mouse pointer (edges excluded), or 0.
int Menu::buttonAt(int px, int py) {
  for (int i = 1; i < MENU_BUTTONS; i++) {
    const MenuButton& b = buttons[i];
    if (b.cell < 0) continue;
    int left = b.x + x;
    int top = b.y + y;
    int w = b.width, h = b.height;
    if (w == 0) {
      bool known = b.cell < MAX_CELLS;
      w = known ? g_cells[b.cell].w : 0;
      h = known ? g_cells[b.cell].h : 0;
    }
    if (left < px && px < left + w && top < py && py < top + h) return i;
  }
  return 0;
}

void Menu::handleLevelKeys() {
  bool up = g_keys[SDLK_UP], down = g_keys[SDLK_DOWN];
  bool pageUp = g_keys[SDLK_PAGEUP], pageDown = g_keys[SDLK_PAGEDOWN];
  // Each held key waits once more, so holding two keys slows the pass twice as much.
  int held = up + down + pageUp + pageDown;
  if (held) selected = 3;
  for (int i = 0; i < held; i++) wait(MENU_REPEAT_MS);
  g_levelCursor = stepLevelCursor(g_levelCursor, g_levelCount, up, down, pageUp, pageDown);
}

int Menu::handleInput() {
  // If the repeat time lies more than one repeat ahead, the clock was set back (runMenus does
  // this); clearing it keeps the arrows from being blocked until the clock catches up.
  if (g_menuRepeatAt - g_ticks > MENU_REPEAT_MS) g_menuRepeatAt = 0;
  if ((g_keys[SDLK_UP] || g_keys[SDLK_LEFT]) && g_menuRepeatAt < g_ticks) {
    selected = selectPrevious();
    playCue(SAMPLE_KNOCK);
    g_menuRepeatAt = g_ticks + MENU_REPEAT_MS;
  }
  // With up and down both held, up has just set the repeat time, so this check fails and up wins.
  if ((g_keys[SDLK_DOWN] || g_keys[SDLK_RIGHT]) && g_menuRepeatAt < g_ticks) {
    selected = selectNext();
    playCue(SAMPLE_KNOCK);
    g_menuRepeatAt = g_ticks + MENU_REPEAT_MS;
  }
  bool moved = g_mouseX != g_lastMouseX || g_mouseY != g_lastMouseY;
  g_lastMouseX = g_mouseX;
  g_lastMouseY = g_mouseY;
  // Menus of type 1 ignore the pointer.
  if (moved && type != 1) {
    int slot = buttonAt(g_mouseX, g_mouseY);
    if (slot && slot != selected) {
      playCue(SAMPLE_KNOCK);
      selected = slot;
    }
  }
  if (id == MENU_SELECTLEVEL) handleLevelKeys();
  // A click, Escape or Return hands the choice to dispatchAction, whose result runMenus acts on.
  if (g_mouseLeft || g_keys[SDLK_ESCAPE] || g_keys[SDLK_RETURN]) return dispatchAction();
  return 0;
}
