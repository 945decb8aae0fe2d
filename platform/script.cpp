// The test seam at run time: command-line options, the virtual clock and
// the delivery of scripted events as SDL events.
#include "platform/script.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/script_parser.h"

// Set only by a successful --script parse. From then on the clock stays virtual, randomSeed
// returns the script's seed, and scriptBeforePump delivers scripted events.
static bool s_active = false;
static const char* s_levelFile = nullptr;
static const char* s_editFile = nullptr;
// A play-test in the editor runs on a virtual clock paced to real time, so
// that the play it records replays exactly under --script.
static bool s_paced = false;
// Real ticks at startPacedClock. The paced frame sleeps until real time since this moment has
// caught up with s_virtualNow.
static Uint32 s_pacedRealStart = 0;
static bool s_recording = false;
// Virtual time at startRecording. Recorded "at" times are offsets from it: an event at virtual
// 1240 after a start at 1000 is written as "at 240 ...".
static Uint32 s_recordOrigin = 0;
static std::string s_recorded;
static Script s_script;
// Starts at 0 and moves by frameMs each pass, and by advanceVirtualClock when wait() runs on the
// virtual clock.
static Uint32 s_virtualNow = 0;
// The latest "at" time in the script, which the automatic quit counts from.
static Uint32 s_lastEventAt = 0;
// Keeps F10 from being pushed more than once, whether it came from a "quit" line or the automatic
// quit.
static bool s_quitSent = false;
static std::vector<SDL_Event> s_releaseNextPass;  // second halves of "tap" and "click"
static std::vector<std::string> s_screenshotsDue;
static std::vector<std::string> s_statesDue;
static StateWriter s_stateWriter = nullptr;

// An option missing its value falls through to the unknown-option message. A second --script adds
// its lines to the same Script, and s_lastEventAt keeps the maximum. A script that fails to parse
// ends the loop at once with false.
bool parseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    bool hasValue = i + 1 < argc;
    if (strcmp(argv[i], "--script") == 0 && hasValue) {
      const char* path = argv[++i];
      if (!parseScript(path, &s_script)) return false;
      s_active = true;
      for (const ScriptEvent& e : s_script.events) {
        if (e.at > s_lastEventAt) s_lastEventAt = e.at;
      }
    } else if (strcmp(argv[i], "--level") == 0 && hasValue) {
      s_levelFile = argv[++i];
    } else if (strcmp(argv[i], "--edit") == 0 && hasValue) {
      s_editFile = argv[++i];
    } else {
      fprintf(stderr, "Ignoring unknown option %s (options: --script FILE, --level FILE, --edit FILE)\n",
              argv[i]);
    }
  }
  return true;
}

bool scriptActive() { return s_active; }
const char* startLevelFile() { return s_levelFile; }
const char* editLevelFile() { return s_editFile; }
unsigned randomSeed() { return s_active ? s_script.seed : static_cast<unsigned>(time(nullptr)); }

bool virtualClockInUse() { return s_active || s_paced; }

Uint32 platformTicks() { return virtualClockInUse() ? s_virtualNow : SDL_GetTicks(); }

void advanceVirtualClock(Uint32 ms) {
  if (virtualClockInUse()) s_virtualNow += ms;
}

void startPacedClock() {
  if (s_active || s_paced) return;  // a script's clock is virtual already
  s_paced = true;
  s_pacedRealStart = SDL_GetTicks();
  s_virtualNow = 0;
}

void stopPacedClock() { s_paced = false; }

// One frame of the paced clock: the virtual clock moves on by a frame and the
// pass waits until real time has caught up with it.
static void paceFrame() {
  // Without --script, frameMs keeps the Script default of 20. After three passes the virtual clock
  // is at 60, so due is start+60; if only 45 real ms have passed, the pass sleeps 15. When real
  // time is ahead, there is no sleep and the virtual clock still moves by whole frames.
  s_virtualNow += s_script.frameMs;
  Uint32 due = s_pacedRealStart + s_virtualNow;
  Uint32 now = SDL_GetTicks();
  if (due > now) SDL_Delay(due - now);
}

void startRecording() {
  s_recording = true;
  s_recordOrigin = s_virtualNow;
  s_recorded.clear();
}

static void recordLine(const std::string& command) {
  s_recorded += "at " + std::to_string(s_virtualNow - s_recordOrigin) + " " + command + "\n";
}

// Keys the script format cannot name are dropped. Only a left button press is recorded, as
// "click", because a replayed click sends its own release one pass later; button releases and the
// right button leave no line.
void recordEvent(const SDL_Event& event) {
  if (!s_recording) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::string name = scriptKeyName(event.key.keysym.sym);
      if (!name.empty()) recordLine((event.type == SDL_KEYDOWN ? "press " : "release ") + name);
      break;
    }
    case SDL_MOUSEMOTION:
      recordLine("mouse " + std::to_string(event.motion.x) + " " + std::to_string(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) recordLine("click");
      break;
    default: break;
  }
}

void recordMark(const char* command) {
  if (s_recording) recordLine(command);
}

std::string stopRecording() {
  s_recording = false;
  return s_recorded;
}

void setStateWriter(StateWriter writer) { s_stateWriter = writer; }

// The event starts zeroed, so only type, state and key are set and the modifiers stay empty.
static SDL_Event keyEvent(SDLKey key, bool down) {
  SDL_Event e = {};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  return e;
}

static void pushKey(SDLKey key, bool down) {
  SDL_Event e = keyEvent(key, down);
  SDL_PushEvent(&e);
}

static SDL_Event buttonEvent(bool down) {
  SDL_Event e = {};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// The press of a tap or click goes out now, and its release is held back until the next pass, so
// the game sees the key or button down for one whole pass. Screenshots and state files are only
// queued here for the flip hooks. A raised signal reaches the quit flag that pumpEvents checks.
static void deliver(ScriptEvent& event) {
  switch (event.command) {
    case SCRIPT_PRESS: pushKey(event.key, true); break;
    case SCRIPT_RELEASE: pushKey(event.key, false); break;
    case SCRIPT_TAP:
      pushKey(event.key, true);
      s_releaseNextPass.push_back(keyEvent(event.key, false));
      break;
    case SCRIPT_MOUSE: {
      SDL_Event e = {};
      e.type = SDL_MOUSEMOTION;
      e.motion.x = static_cast<Uint16>(event.x);
      e.motion.y = static_cast<Uint16>(event.y);
      SDL_PushEvent(&e);
      break;
    }
    case SCRIPT_CLICK: {
      SDL_Event down = buttonEvent(true);
      SDL_PushEvent(&down);
      s_releaseNextPass.push_back(buttonEvent(false));
      break;
    }
    case SCRIPT_SCREENSHOT: s_screenshotsDue.push_back(event.path); break;
    case SCRIPT_STATE: s_statesDue.push_back(event.path); break;
    case SCRIPT_QUIT:
      pushKey(SDLK_F10, true);
      s_quitSent = true;
      break;
    case SCRIPT_SIGNAL: raise(event.x); break;
  }
  // Marks the event as done, so that each event is delivered exactly once.
  event.delivered = true;
}

// The order of steps is: last pass's releases first, then the clock moves, then every due event
// goes out. With frameMs 20, an event at 30 goes out on the second pass, when the clock reads 40.
// The scan covers all events, so lines in the file need not be in time order.
void scriptBeforePump() {
  if (s_paced) paceFrame();
  if (!s_active) return;
  for (SDL_Event& e : s_releaseNextPass) SDL_PushEvent(&e);
  s_releaseNextPass.clear();
  s_virtualNow += s_script.frameMs;
  for (ScriptEvent& event : s_script.events) {
    if (!event.delivered && event.at <= s_virtualNow) deliver(event);
  }
  // A script without "quit" ends one second after its last event.
  if (!s_script.hasQuit && !s_quitSent && s_virtualNow >= s_lastEventAt + 1000) {
    pushKey(SDLK_F10, true);
    s_quitSent = true;
  }
}

// Runs before SDL_Flip, so each screenshot holds the frame drawn during this pass.
void scriptBeforeFlip(SDL_Surface* screen) {
  for (const std::string& path : s_screenshotsDue) {
    if (SDL_SaveBMP(screen, path.c_str()) != 0) fprintf(stderr, "Cannot write %s\n", path.c_str());
  }
  s_screenshotsDue.clear();
}

// When no writer has been set, the due paths are dropped without any file being written.
void scriptAfterFlip() {
  for (const std::string& path : s_statesDue) {
    if (s_stateWriter) s_stateWriter(path.c_str());
  }
  s_statesDue.clear();
}
