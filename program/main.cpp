// The brindlemoor program: the options of the test seam, the surroundings,
// the diagnostic files, and the loop that runs the game or, with --edit, the
// level editor, one pass a frame. It sits above every layer of the game.
#include <cstdio>

#include "editor/editor.h"
#include "menu/menu.h"
#include "platform/frame_pacing.h"
#include "platform/script.h"
#include "platform/stdio_redirect.h"
#include "platform/surroundings.h"
#include "shell/main_loop.h"

namespace {

// Returns 0 after a normal shutdown, -1 when the game could not start (the
// display could not be opened, or --level names no readable file; the
// terminal has been told).
int runProgram() {
  if (startGame() != 0) return -1;
  if (editLevelFile()) startEditor(editLevelFile());
  while (!g_quit) {
    if (editorShown()) {
      editorPass();
    } else {
      mainLoopPass();
      watchPlayTest();
    }
    paceFrame();  // the editor's frames as the game's
  }
  stopEditor();
  shutDown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A broken script or a missing display is reported on the terminal,
  // before anything is read or written.
  if (!parseCommandLine(argc, argv)) return 1;
  if (!displayAvailable()) {
    fprintf(stderr, "no display: set DISPLAY or SDL_VIDEODRIVER\n");
    return 1;
  }
  enterGameFolder();
  fflush(stdout);
  redirectStdio();
  int result = runProgram();
  finishStdio();
  // A game that could not start has said why on the terminal.
  return result == 0 ? 0 : 1;
}
