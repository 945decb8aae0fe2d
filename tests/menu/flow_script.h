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
  return {{"data/level/test/deadly.dat", DEADLY_LEVEL},
          {"data/levels_easy.txt", "0 data/level/test/deadly.dat 0\nEND\n"}};
}

// Two small levels, the first with a hint page, and an easy pack listing
// them: the menu tests play these, whatever the shipped packs hold.
const char* const FIRST_STEPS_LEVEL =
    "FIRST STEPS\n"
    "++++++++++++++++++++\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+             1    +\n+             ++   +\n+  S  0     0   1  +\n"
    "++++++++++++++++++++\n++++++++++++++++++++\n"
    "MUSIC music/easy.mid\n"
    "HELP PUSH A CRYSTAL AGAINST ITS TWIN\nHELP AND BOTH WILL VANISH.\nHELP CLEAR EVERY CRYSTAL.\n"
    "CRYSTALS 4\n";
const char* const TWO_BY_TWO_LEVEL =
    "TWO BY TWO\n"
    "++++++++++++++++++++\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+                  +\n+                  +\n+                  +\n"
    "+                  +\n+   S   2          +\n+  +++++++         +\n+          2  3  3 +\n"
    "++++++++++++++++++++\n++++++++++++++++++++\n"
    "MUSIC music/easy.mid\n"
    "CRYSTALS 4\n";

// The easy pack's list of the two levels with their completion check values.
inline std::string twoLevelList(int firstCheck, int secondCheck) {
  return std::to_string(firstCheck) + " data/level/test/first_steps.dat 0\n" + std::to_string(secondCheck) +
         " data/level/test/two_by_two.dat 0\nEND\n";
}

// The two levels and their list (file, contents pairs).
inline std::vector<std::pair<std::string, std::string>> twoLevelPack(int firstCheck = 0,
                                                                     int secondCheck = 0) {
  return {{"data/level/test/first_steps.dat", FIRST_STEPS_LEVEL},
          {"data/level/test/two_by_two.dat", TWO_BY_TWO_LEVEL},
          {"data/levels_easy.txt", twoLevelList(firstCheck, secondCheck)}};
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
