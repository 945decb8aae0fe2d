// Writes the state file a test script asks for (see state_file.h).
#include "shell/state_file.h"

#include <cstdio>

#include "level/level.h"
#include "menu/menu.h"
#include "objects/player.h"
#include "platform/input.h"

void writeStateFile(const char* path) {
  // With a level loaded, Level::save writes the file first and the lines below are appended to it;
  // without one, they start a new file.
  if (g_currentLevel) g_currentLevel->save(path);
  FILE* file = fopen(path, g_currentLevel ? "ab" : "wb");
  if (!file) {
    printf("Cannot write state file %s\n", path);
    return;
  }
  if (g_player) {
    fprintf(file, "PLAYER %d %d %d %d %d\n", g_player->x, g_player->y, g_player->col, g_player->row,
            g_player->dead);
  } else {
    fprintf(file, "PLAYER 0 0 0 0 0\n");
  }
  // 0 when no menu is open, otherwise the id of the first open menu.
  fprintf(file, "MENU %d\n", g_menu ? g_menu->id : 0);
  fprintf(file, "TICKS %d\n", g_ticks);
  if (g_noticeUntil != 0) fprintf(file, "NOTICE %s\n", g_noticeText);
  fclose(file);
}
