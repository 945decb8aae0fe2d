// Trying to open the display again (see display_retry.h).
#include "platform/display_retry.h"

#include <unistd.h>

int openWithRetries(int (*openOnce)()) {
  int result = openOnce();
  for (int tries = 1; result != 0 && tries < DISPLAY_TRIES; tries++) {
    usleep(DISPLAY_RETRY_MS * 1000);
    result = openOnce();
  }
  return result;
}
