// The test seam at run time: command-line options, the virtual clock and
// the delivery of scripted events as SDL events.
#include "platform/script.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/script_parser.h"

static bool s_active = false;
static const char* s_levelFile = nullptr;
static Script s_script;
static Uint32 s_virtualNow = 0;
static Uint32 s_lastEventAt = 0;
static bool s_quitSent = false;
static std::vector<SDL_Event> s_releaseNextPass;  // second halves of "tap" and "click"
static std::vector<std::string> s_screenshotsDue;
static std::vector<std::string> s_statesDue;
static StateWriter s_stateWriter = nullptr;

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
    } else {
      fprintf(stderr, "Ignoring unknown option %s (options: --script FILE, --level FILE)\n", argv[i]);
    }
  }
  return true;
}

bool scriptActive() { return s_active; }
const char* startLevelFile() { return s_levelFile; }
unsigned randomSeed() { return s_active ? s_script.seed : static_cast<unsigned>(time(nullptr)); }

Uint32 platformTicks() { return s_active ? s_virtualNow : SDL_GetTicks(); }

void advanceVirtualClock(Uint32 ms) {
  if (s_active) s_virtualNow += ms;
}

void setStateWriter(StateWriter writer) { s_stateWriter = writer; }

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

static void deliver(ScriptEvent& event) {
  switch (event.command) {
    case SCRIPT_PRESS:
      pushKey(event.key, true);
      break;
    case SCRIPT_RELEASE:
      pushKey(event.key, false);
      break;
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
    case SCRIPT_SCREENSHOT:
      s_screenshotsDue.push_back(event.path);
      break;
    case SCRIPT_STATE:
      s_statesDue.push_back(event.path);
      break;
    case SCRIPT_QUIT:
      pushKey(SDLK_F10, true);
      s_quitSent = true;
      break;
    case SCRIPT_SIGNAL:
      raise(event.x);
      break;
  }
  event.delivered = true;
}

void scriptBeforePump() {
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

void scriptBeforeFlip(SDL_Surface* screen) {
  for (const std::string& path : s_screenshotsDue) {
    if (SDL_SaveBMP(screen, path.c_str()) != 0) fprintf(stderr, "Cannot write %s\n", path.c_str());
  }
  s_screenshotsDue.clear();
}

void scriptAfterFlip() {
  for (const std::string& path : s_statesDue) {
    if (s_stateWriter) s_stateWriter(path.c_str());
  }
  s_statesDue.clear();
}
