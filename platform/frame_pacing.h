// Frame pacing: on the real clock a frame that finishes early sleeps until
// its slot ends, so the game does not redraw identical frames as fast as the
// machine allows. Game time still comes only from the clock (input.h); pacing
// changes how often a frame is drawn, never how the game advances.
#pragma once

constexpr int DEFAULT_MAX_FPS = 125;

// Reads BRINDLEMOOR_MAX_FPS (frames per second, 0 = no limit; default
// DEFAULT_MAX_FPS) and prints the limit in use. Scripted runs never sleep.
void initFramePacing();
// Called once at the end of every frame: sleeps until the next frame slot
// when the frame finished early. Returns at once under --script or without a limit.
void paceFrame();

// Prints how many frames there were and how many of them slept.
void reportFramePacing();
