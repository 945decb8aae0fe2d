// Menus: the screens that carry the game flow. A menu is read from a .mnu
// file each time it is opened; open menus form a chain headed by g_menu and
// only the first takes input.
#pragma once
#include <cstdint>

#include "platform/video.h"

typedef int MenuId;
constexpr MenuId MENU_MAIN = 1;
constexpr MenuId MENU_QUIT = 2;
constexpr MenuId MENU_GAMEOVER = 3;
constexpr MenuId MENU_PLAYER = 4;
constexpr MenuId MENU_SELECTSCENARIO = 5;
constexpr MenuId MENU_NEWGAME = 6;
constexpr MenuId MENU_GAME = 7;
constexpr MenuId MENU_ENDOFLEVEL = 8;
constexpr MenuId MENU_ENDOFGAME = 9;
constexpr MenuId MENU_TOPTEN = 10;
constexpr MenuId MENU_LEVELCODE = 11;
constexpr MenuId MENU_HELP = 12;
constexpr MenuId MENU_NEWTOPSCORE = 13;
constexpr MenuId MENU_ABOUT = 14;
constexpr MenuId MENU_SELECTLEVEL = 15;
constexpr MenuId MENU_OPTION = 16;
constexpr MenuId MENU_GAMEHELP = 18;

constexpr int MENU_BUTTONS = 10;
constexpr int MENU_BACKGROUNDS = 15;
constexpr int MENU_LABEL_SIZE = 80;
constexpr int MENU_LINE_SIZE = 80;
constexpr int MENU_REPEAT_MS = 160;
constexpr int LEVEL_PAGE_STEP = 6;
constexpr int MARKER_WOBBLE_PX = 4;

struct MenuButton {
  int x, y;
  int width, height;
  int cell;
  bool declared;
  char label[MENU_LABEL_SIZE];
  int font;
};

struct MenuBackground {
  int cell;
  int x, y;
  int width, height;
};

class Menu {
 public:
  MenuId id;
  int type;
  int x, y;
  MenuButton buttons[MENU_BUTTONS];
  int selected;
  MenuBackground backgrounds[MENU_BACKGROUNDS];
  int backgroundCount;
  Menu* next;

  Menu();
  void load(const char* path);
  int firstSelectable();
  int lastSelectable();
  void freeFollowers();
  int handleInput();
  int selectNext();
  int selectPrevious();
  int dispatchAction();

  // Helpers of the reader, the input step and the actions.
  void setLabel(int slot, const char* text);
  void setOptionLabels();  // labels 1..3 of the options menu from the settings
  int buttonAt(int px, int py);
  void handleLevelKeys();
};

extern Menu* g_menu;
extern int g_quit;  // 1 ends the main loop after the current pass
extern int g_menuOpenedTicks;
extern int g_menuRepeatAt;
extern int g_lastMouseX, g_lastMouseY;
extern int g_levelCursor;

void openMenu(MenuId id);
void runMenus();
void drawMenus(Menu* first);
void deleteMenuChain();              // frees every open menu; g_menu becomes null
extern const char* const SAVE_FILE;  // "data/save.dat"

// Settings of game.cfg that the options change; the video is handed them.
extern int g_fullscreen;
extern int g_colorDepth;
// The video settings as they stand.
VideoSettings videoSettings();
// Switches to full screen (1) or a window (0); a switch that fails leaves
// g_fullscreen at the mode still in use.
void setFullscreen(int fullscreen);

// A short notice drawn at the top left for NOTICE_MS of real time ("GAME
// SAVED"): the game clock stands still in menus, the notice must not.
constexpr int NOTICE_MS = 1500;
constexpr int NOTICE_SIZE = 32;
extern char g_noticeText[NOTICE_SIZE];
extern Uint32 g_noticeUntil;  // platform ticks; 0 = no notice
void showNotice(const char* text);

// Replaces level and player by the saved game. With no saved game nothing
// changes and the result is false.
bool loadSavedGame();
// Writes the running level to the saved game and tells the player how it went.
void saveGame();

// The .mnu file of a menu id (the game-over file for an unknown id).
const char* menuFile(MenuId id);
// Where the level selection's cursor starts: the first unsolved entry.
int firstUnsolvedEntry();
// One input step of the level selection's cursor, wrapped into 0..count-1.
int stepLevelCursor(int cursor, int count, bool up, bool down, bool pageUp, bool pageDown);
// The selection marker's sideways swing in pixels at the current game time.
int markerWobble();
// The list symbol of entry e: '<' solved, '>' next to play, '=' other.
char levelSymbol(int entry);
