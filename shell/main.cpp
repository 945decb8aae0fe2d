// Entry point: options of the test seam, diagnostic files, the game.
#include "platform/script.h"
#include "platform/stdio_redirect.h"
#include "shell/main_loop.h"

int main(int argc, char** argv) {
  // A broken script is reported on the terminal, before anything starts.
  if (!parseCommandLine(argc, argv)) return 1;
  redirectStdio();
  runGame();
  finishStdio();
  // The process ends with status 0 whatever the game returned: a quit, a
  // signal and a finished script all count as a normal end.
  return 0;
}
