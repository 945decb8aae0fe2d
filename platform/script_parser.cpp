// Parser of the test-script format (see script_parser.h).
#include "platform/script_parser.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

// One table serves both directions: scriptKeyByName and scriptKeyName look here first, then fall
// back to single letters and digits.
struct KeyName {
  const char* name;
  SDLKey key;
};

static const KeyName KEY_NAMES[] = {
    {"up", SDLK_UP},
    {"down", SDLK_DOWN},
    {"left", SDLK_LEFT},
    {"right", SDLK_RIGHT},
    {"return", SDLK_RETURN},
    {"escape", SDLK_ESCAPE},
    {"space", SDLK_SPACE},
    {"lctrl", SDLK_LCTRL},
    {"rctrl", SDLK_RCTRL},
    {"lalt", SDLK_LALT},
    {"ralt", SDLK_RALT},
    {"f4", SDLK_F4},
    {"f10", SDLK_F10},
    {"pageup", SDLK_PAGEUP},
    {"pagedown", SDLK_PAGEDOWN},
    {"kp_plus", SDLK_KP_PLUS},
    {"kp_minus", SDLK_KP_MINUS},
    {"tab", SDLK_TAB},
    {"backspace", SDLK_BACKSPACE},
    {"delete", SDLK_DELETE},
    {"lshift", SDLK_LSHIFT},
    {"f1", SDLK_F1},
    {"f2", SDLK_F2},
    {"f5", SDLK_F5},
};

// Matching is exact and case-sensitive, so "Up" is unknown. "q" gives SDLK_a + 16, which is
// SDLK_q, and "7" gives SDLK_0 + 7.
bool scriptKeyByName(const std::string& name, SDLKey* key) {
  for (const KeyName& k : KEY_NAMES) {
    if (name == k.name) {
      *key = k.key;
      return true;
    }
  }
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    *key = static_cast<SDLKey>(SDLK_a + (name[0] - 'a'));
    return true;
  }
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    *key = static_cast<SDLKey>(SDLK_0 + (name[0] - '0'));
    return true;
  }
  return false;
}

// The inverse of scriptKeyByName, used when recording. A key that returns "" here leaves no line
// in the recording.
std::string scriptKeyName(SDLKey key) {
  for (const KeyName& k : KEY_NAMES)
    if (k.key == key) return k.name;
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  return "";
}

// Reads into a long long, so that values far past the allowed ranges still reach the callers'
// range checks. Text that is not a number makes the stream fail and returns false.
static bool readNumber(std::istringstream& in, long long* value) {
  in >> *value;
  return static_cast<bool>(in);
}

// True when only whitespace remains. Every line form calls this, so any trailing word rejects the
// line.
static bool atEnd(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

// Parses the command part of an "at" line into event; returns an error text or "".
static std::string parseCommand(std::istringstream& in, ScriptEvent* event) {
  std::string word;
  if (!(in >> word)) return "missing command";
  // These three commands share the key parsing and differ only in the command they set.
  if (word == "press" || word == "release" || word == "tap") {
    std::string keyName;
    if (!(in >> keyName)) return "missing key name";
    if (!scriptKeyByName(keyName, &event->key)) return "unknown key '" + keyName + "'";
    event->command = word == "press" ? SCRIPT_PRESS : word == "release" ? SCRIPT_RELEASE : SCRIPT_TAP;
  } else if (word == "mouse") {
    long long x, y;
    if (!readNumber(in, &x) || !readNumber(in, &y)) return "mouse needs two numbers";
    // This bound keeps the Uint16 casts in deliver from changing the position.
    if (x < 0 || y < 0 || x > 65535 || y > 65535) return "mouse position out of range";
    event->command = SCRIPT_MOUSE;
    event->x = static_cast<int>(x);
    event->y = static_cast<int>(y);
  } else if (word == "click") {
    event->command = SCRIPT_CLICK;
  } else if (word == "screenshot" || word == "state") {
    if (!(in >> event->path)) return word + " needs a file name";
    event->command = word == "screenshot" ? SCRIPT_SCREENSHOT : SCRIPT_STATE;
  } else if (word == "quit") {
    event->command = SCRIPT_QUIT;
  } else if (word == "signal") {
    std::string name;
    if (!(in >> name) || (name != "int" && name != "term")) return "signal needs int or term";
    event->command = SCRIPT_SIGNAL;
    event->x = name == "int" ? SIGINT : SIGTERM;
  } else {
    return "unknown command '" + word + "'";
  }
  if (!atEnd(in)) return "unexpected text after the command";
  return "";
}

// "frame" and "seed" apply to the whole script wherever they stand in the file, and a later line
// of the same kind replaces an earlier one.
static std::string parseLine(const std::string& text, Script* script) {
  std::istringstream in(text);
  std::string word;
  if (!(in >> word)) return "";  // blank or comment-only line
  long long value;
  if (word == "frame" || word == "seed") {
    if (!readNumber(in, &value) || !atEnd(in)) return word + " needs one number";
    if (word == "frame") {
      if (value < 1 || value > 60000) return "frame must be 1..60000 ms";
      script->frameMs = static_cast<Uint32>(value);
    } else {
      if (value < 0 || value > 0xFFFFFFFFLL) return "seed out of range";
      script->seed = static_cast<unsigned>(value);
    }
    return "";
  }
  if (word != "at") return "unknown line '" + word + "'";
  // The upper bound keeps any time within Uint32 without wrapping.
  if (!readNumber(in, &value) || value < 0 || value > 0x7FFFFFFF) return "at needs a time in ms";
  // Zeroing the event starts delivered at false and leaves unused fields empty.
  ScriptEvent event = {};
  event.at = static_cast<Uint32>(value);
  std::string problem = parseCommand(in, &event);
  if (!problem.empty()) return problem;
  // A "quit" line turns off the automatic quit that follows the last event.
  if (event.command == SCRIPT_QUIT) script->hasQuit = true;
  script->events.push_back(event);
  return "";
}

// Stops at the first bad line. Events parsed before that line stay in the script, but the false
// return makes parseCommandLine give up.
bool parseScript(const char* path, Script* script) {
  std::ifstream in(path);
  if (!in) {
    fprintf(stderr, "%s: cannot read the script\n", path);
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    number++;
    // Everything from the first '#' onward is cut, so a file name in a script cannot contain '#'.
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::string problem = parseLine(line, script);
    if (!problem.empty()) {
      fprintf(stderr, "%s:%d: %s\n", path, number, problem.c_str());
      return false;
    }
  }
  return true;
}
