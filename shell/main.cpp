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
  runGame();
  finishStdio();
  // The process ends with status 0 whatever the game returned: a video start
  // that failed has said why in stdout.txt.
  return 0;
}
