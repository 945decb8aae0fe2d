// Entry point: options of the test seam, the surroundings, diagnostic files, the game.
#include <cstdio>

#include "platform/script.h"
#include "platform/stdio_redirect.h"
#include "platform/surroundings.h"
#include "shell/main_loop.h"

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
  int result = runGame();
  finishStdio();
  // A game that could not start has said why on the terminal.
  return result == 0 ? 0 : 1;
}
