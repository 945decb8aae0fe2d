// Opening the display: now and then it refuses a new window right after the
// previous run has closed its own, so opening is tried three times over a
// second before the game gives up.
#pragma once

constexpr int DISPLAY_TRIES = 3;
constexpr unsigned DISPLAY_RETRY_MS = 500;  // between tries: three tries over a second

// Calls openOnce until it returns 0, at most DISPLAY_TRIES times, waiting
// DISPLAY_RETRY_MS of real time between tries. 0 when it opened, else the
// last try's result.
int openWithRetries(int (*openOnce)());
