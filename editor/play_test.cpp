// The editor's play-test (F5): the level is started exactly as --level
// starts it, on a clock that replays exactly, while the player's input is
// recorded as script lines. Esc returns to the editor with the level as it
// was; a solved level with the player alive offers to keep the play as the
// level's solution file.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "level/level.h"
#include "level/level_list.h"
#include "menu/menu.h"
#include "music/music.h"
#include "objects/player.h"
#include "platform/input.h"
#include "platform/script.h"
#include "shell/main_loop.h"

namespace {

// The seed of a fresh scripted run (a script's default), so the level draws
// the same random numbers in the test as in the replay.
constexpr unsigned REPLAY_SEED = 1;

void endPlayTest() {
  stopRecording();
  stopPacedClock();
  deleteMenuChain();
  stopMusic();
  dropGame();
  memset(g_keys, 0, sizeof g_keys);
  g_editor.playing = false;
  refreshPreview();
}

}  // namespace

void startPlayTest() {
  deleteMenuChain();
  dropGame();
  memset(g_keys, 0, sizeof g_keys);
  startPacedClock();
  g_ticks = 0;
  resumeClock();
  g_crystals = 0;
  g_scenario = 0;
  srand(REPLAY_SEED);
  startRecording();
  startIntoLevel(g_editor.previewPath.c_str());
  g_editor.playing = true;
  g_editor.played.clear();
  setStatus("");
}

void watchPlayTest() {
  if (!g_editor.playing || !g_menu) return;
  bool dead = g_player && g_player->dead;
  if (g_menu->id == MENU_GAME) {  // Esc during play
    endPlayTest();
    setStatus("PLAY-TEST LEFT");
  } else if (g_menu->id == MENU_GAMEOVER || dead) {
    endPlayTest();
    setStatus("THE PLAYER DIED");
  } else if (g_menu->id == MENU_ENDOFGAME || g_menu->id == MENU_ENDOFLEVEL) {
    recordMark("release f5");  // marks the moment the level was solved
    std::string played = stopRecording();
    endPlayTest();
    g_editor.played = "# A play-test of " + g_editor.document.name + ", kept by the level editor\n" + played;
    g_editor.panel = PANEL_KEEP_PLAY;
    setStatus("SOLVED!");
  }
}

void keepPlay(bool keep) {
  g_editor.panel = PANEL_NONE;
  if (!keep) {
    setStatus("PLAY DROPPED");
    return;
  }
  std::string failure = "ERROR: I cannot write to " + g_editor.solutionPath + "\n";
  bool written = writeTextSafely(g_editor.solutionPath, g_editor.played, failure);
  setStatus(written ? "SOLUTION KEPT" : "CANNOT WRITE THE SOLUTION");
  printf("%s %s\n", written ? "Solution written to" : "Could not write", g_editor.solutionPath.c_str());
}
