// The test seam: a virtual clock and scripted input that stand in for the
// real clock and SDL's events when the game is started with --script FILE,
// plus --level FILE to start straight into a level. Without those options
// the game runs on the real clock and real input.
#pragma once
#include <SDL/SDL.h>
#include <string>

// Parses the command line. Returns false (after printing a message naming the
// file and line) when a script cannot be read or holds a malformed line.
bool parseCommandLine(int argc, char** argv);

bool scriptActive();           // --script was given
const char* startLevelFile();  // --level FILE, or nullptr
const char* editLevelFile();   // --edit FILE, or nullptr
unsigned randomSeed();         // time(nullptr), or the script's seed

// The platform clock in milliseconds: SDL_GetTicks() or the virtual clock.
Uint32 platformTicks();
// True when platformTicks() is virtual: under --script, or while paced.
bool virtualClockInUse();
// A virtual clock that moves one frame a pass and holds each pass to real
// time (the editor's play-test); without --script only.
void startPacedClock();
void stopPacedClock();

// Recording the player's input as script lines ("at T press left"), with T
// counted from the start of the recording, for the editor's play-test.
void startRecording();
void recordEvent(const SDL_Event& event);  // called for every input event pumped
void recordMark(const char* command);      // a line of the caller's at the present time
std::string stopRecording();
// Advances the virtual clock by ms (no effect on the real clock).
void advanceVirtualClock(Uint32 ms);

// One pass of a frame loop pumps input: on the virtual clock this advances the
// clock by the frame length and queues every scripted event that is due into
// SDL's own event queue, so the game reads them exactly as real events.
void scriptBeforePump();

// Called by flipScreen() before and after SDL_Flip: takes due screenshots and
// writes due state files.
void scriptBeforeFlip(SDL_Surface* screen);
void scriptAfterFlip();

// The shell sets this to write the state file's level part (Level::save's
// output for the current level) into an open stream.
typedef void (*StateWriter)(const char* path);
void setStateWriter(StateWriter writer);
