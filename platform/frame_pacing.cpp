// Frame pacing on the real clock: fixed frame slots, slept out with the
// operating system's monotonic clock.
#include "platform/frame_pacing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/script.h"

typedef std::chrono::steady_clock PacingClock;

static const char* const MAX_FPS_VARIABLE = "BRINDLEMOOR_MAX_FPS";
static const long MAX_FPS_LIMIT = 10000;  // beyond this a slot is shorter than a sleep can be

static PacingClock::duration s_slot{0};  // zero: no limit
static PacingClock::time_point s_slotEnd;
static bool s_started = false;
static unsigned long s_frames = 0;  // 64 bits: no overflow however long the game runs
static unsigned long s_sleeps = 0;

// The limit from the environment; a value that is not a whole number in
// 0..MAX_FPS_LIMIT is reported and the default kept.
static int maxFpsFromEnvironment() {
  const char* text = getenv(MAX_FPS_VARIABLE);
  if (!text || !*text) return DEFAULT_MAX_FPS;
  char* end = nullptr;
  long value = strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > MAX_FPS_LIMIT) {
    printf("Ignoring %s=%s (frames per second 0..%ld, 0 = no limit)\n", MAX_FPS_VARIABLE, text,
           MAX_FPS_LIMIT);
    return DEFAULT_MAX_FPS;
  }
  return static_cast<int>(value);
}

void initFramePacing() {
  int maxFps = maxFpsFromEnvironment();
  s_slot = maxFps > 0 ? std::chrono::duration_cast<PacingClock::duration>(std::chrono::seconds(1)) / maxFps
                      : PacingClock::duration::zero();
  s_started = false;
  s_frames = 0;
  s_sleeps = 0;
  if (scriptActive()) {
    printf("Frame limit: none (scripted run)\n");
  } else if (maxFps > 0) {
    printf("Frame limit: %d per second\n", maxFps);
  } else {
    printf("Frame limit: none\n");
  }
}

void paceFrame() {
  s_frames++;
  if (scriptActive() || s_slot == PacingClock::duration::zero()) return;
  PacingClock::time_point now = PacingClock::now();
  if (!s_started || now >= s_slotEnd) {
    // The first frame, or one that ran late: the next slot starts now rather
    // than letting later frames hurry to catch up.
    s_started = true;
    s_slotEnd = now + s_slot;
    return;
  }
  std::this_thread::sleep_until(s_slotEnd);
  s_sleeps++;
  s_slotEnd += s_slot;
}

void reportFramePacing() { printf("Frame pacing: %lu frames, %lu slept\n", s_frames, s_sleeps); }
