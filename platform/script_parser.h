// Reading a test script: "frame", "seed" and "at TIME COMMAND ..." lines.
#pragma once
#include <SDL/SDL.h>

#include <string>
#include <vector>

enum ScriptCommand {
  SCRIPT_PRESS,
  SCRIPT_RELEASE,
  SCRIPT_TAP,
  SCRIPT_MOUSE,
  SCRIPT_CLICK,
  SCRIPT_SCREENSHOT,
  SCRIPT_STATE,
  SCRIPT_QUIT,
  SCRIPT_SIGNAL  // raises SIGINT or SIGTERM in the game (x holds the signal)
};

struct ScriptEvent {
  Uint32 at;  // virtual ms
  ScriptCommand command;
  SDLKey key;
  int x, y;
  std::string path;
  bool delivered;
};

struct Script {
  Uint32 frameMs = 20;
  unsigned seed = 1;
  bool hasQuit = false;
  std::vector<ScriptEvent> events;
};

// Looks up a script key name ("up", "return", "kp_plus", "a".."z", ...).
bool scriptKeyByName(const std::string& name, SDLKey* key);
// The script name of a key, or "" for a key scripts cannot name.
std::string scriptKeyName(SDLKey key);

// Reads the script file. On a malformed line prints "FILE:LINE: problem"
// to standard error and returns false.
bool parseScript(const char* path, Script* script);
