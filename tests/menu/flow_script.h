// Builds game scripts step by step for the menu flow tests: every step
// happens a fixed time after the previous one, so the menus' own waits
// never swallow a key.
#pragma once
#include <string>
#include <utility>
#include <vector>

// A rock drops on the player at once.
const char* const DEADLY_LEVEL =
    "DEADLY\n"
    "++++++++++++++++++++\n"
    "+    *             +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+    S  0  0       +\n"
    "++++++++++++++++++++\n++++++++++++++++++++\n"
    "CRYSTALS 2\n";

// A level list of the easy pack holding only DEADLY_LEVEL (file, contents pairs).
inline std::vector<std::pair<std::string, std::string>> deadlyPack() {
  return {{"data/level/test/deadly.dat", DEADLY_LEVEL}, {"data/levels_easy.txt", "0 data/level/test/deadly.dat 0\nEND\n"}};
}

class FlowScript {
 public:
  FlowScript& tap(const std::string& key, int times = 1) {
    for (int i = 0; i < times; i++) step("tap " + key);
    return *this;
  }
  FlowScript& hold(const std::string& key, int ms) {
    step("press " + key);
    at_ += ms;
    return line("release " + key);
  }
  // Ctrl+N: the level counts as solved.
  FlowScript& solveLevel() {
    step("press lctrl");
    line("tap n");
    return step("release lctrl");
  }
  FlowScript& state(const std::string& file) { return step("state " + file); }
  FlowScript& screenshot(const std::string& file) { return step("screenshot " + file); }
  FlowScript& pause(int ms) {
    at_ += ms;
    return *this;
  }
  // Any script command, one step after the previous one.
  FlowScript& step(const std::string& what) {
    at_ += STEP_MS;
    return line(what);
  }
  std::string text() const { return text_ + "at " + std::to_string(at_ + 500) + " quit\n"; }

 private:
  static const int STEP_MS = 400;
  FlowScript& line(const std::string& what) {
    text_ += "at " + std::to_string(at_) + " " + what + "\n";
    return *this;
  }
  int at_ = 0;
  std::string text_;
};
