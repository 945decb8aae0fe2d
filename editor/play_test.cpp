// The editor's play-test (F5): the level is started exactly as --level
// starts it, on a clock that replays exactly, while the player's input is
// recorded as script lines. Esc returns to the editor with the level as it
// was; a solved level with the player alive offers to keep the play as the
// level's solution file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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
  startIntoLevelText(levelDocumentText(g_editor.document), g_editor.path.c_str());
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
    g_editor.played = solutionHeaderFor(g_editor.path) + "# A play-test of " + g_editor.document.name +
                      ", kept by the level editor\n" + played;
    g_editor.panel = PANEL_KEEP_PLAY;
    setStatus("SOLVED!");
  }
}

// True when the solution file is missing or is a solution the editor kept
// for this level (its first line names the level): it may be replaced unasked.
static bool solutionFileIsThisLevels() {
  struct stat st;
  if (lstat(g_editor.solutionPath.c_str(), &st) != 0) return errno == ENOENT;
  FILE* file = S_ISREG(st.st_mode) ? openRegularFile(g_editor.solutionPath.c_str()) : nullptr;
  if (!file) return false;
  std::string header = solutionHeaderFor(g_editor.path);
  std::vector<char> first(header.size() + 1, '\0');
  bool same = fgets(first.data(), static_cast<int>(first.size()), file) && header == first.data();
  fclose(file);
  return same;
}

static void writeSolution() {
  std::string failure = "ERROR: I cannot write to " + g_editor.solutionPath + "\n";
  if (writeTextSafely(g_editor.solutionPath, g_editor.played, failure)) {
    setStatus("SOLUTION KEPT");
    printf("Solution written to %s\n", g_editor.solutionPath.c_str());
  } else {
    setStatus("CANNOT WRITE THE SOLUTION: " + failureReason(errno));
    printf("Could not write %s\n", g_editor.solutionPath.c_str());
  }
}

void keepPlay(bool keep) {
  g_editor.panel = PANEL_NONE;
  if (!keep) {
    setStatus("PLAY DROPPED");
  } else if (!solutionFileIsThisLevels()) {
    g_editor.panel = PANEL_REPLACE_SOLUTION;  // another file is there: asked first
  } else {
    writeSolution();
  }
}

void replaceSolution(bool replace) {
  g_editor.panel = PANEL_NONE;
  if (replace) {
    writeSolution();
  } else {
    setStatus("PLAY DROPPED, THE FILE KEPT");
  }
}
