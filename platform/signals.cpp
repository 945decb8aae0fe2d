// SIGINT (Ctrl+C in a terminal) and SIGTERM become an orderly quit request.
// SDL turns them into a quit event that the game ignores, so the game sets
// its own handlers after SDL has started.
#include "platform/signals.h"

#include <csignal>

static volatile sig_atomic_t s_quitRequested = 0;

static void onQuitSignal(int) { s_quitRequested = 1; }

void installQuitSignals() {
  struct sigaction action = {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalReceived() { return s_quitRequested != 0; }
