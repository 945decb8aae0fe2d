// Placeholder until the menus arrive: no menu ever opens.
#include "menu/menu.h"

void openMenu(MenuId) {}
void runMenus() {}
void drawMenus(Menu*) {}
void deleteMenuChain() {}
void loadSavedGame() {}
