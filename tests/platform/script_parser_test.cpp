// The test-script parser: every command, defaults, and malformed lines.
#include "platform/script_parser.h"

#include <gtest/gtest.h>

#include "tests/support/game_runner.h"

namespace {

// Writes the text as s.txt in a new temporary folder and returns what parseScript makes of that
// file.
bool parseText(const std::string& text, Script* script) {
  std::string dir = makeTempDir("script");
  std::string path = dir + "/s.txt";
  writeWholeFile(path, text);
  return parseScript(path.c_str(), script);
}

TEST(ScriptParser, ReadsEveryCommand) {
  Script s;
  ASSERT_TRUE(
      parseText("# a comment\nframe 10\nseed 7\n\nat 500 press down   # held\nat 900 release down\n"
                "at 1000 tap return\nat 1200 mouse 400 300\nat 1300 click\nat 2000 screenshot a.bmp\n"
                "at 2500 state s.state\nat 2600 press kp_minus\nat 2700 tap z\nat 9000 quit\n",
                &s));
  EXPECT_EQ(s.frameMs, 10u);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_TRUE(s.hasQuit);
  // Ten "at" lines give ten events, the quit line included; the frame, seed, comment and blank
  // lines add none, and the trailing "# held" does not spoil the press line.
  ASSERT_EQ(s.events.size(), 10u);
  EXPECT_EQ(s.events[0].command, SCRIPT_PRESS);
  EXPECT_EQ(s.events[0].key, SDLK_DOWN);
  EXPECT_EQ(s.events[0].at, 500u);
  EXPECT_EQ(s.events[3].command, SCRIPT_MOUSE);
  EXPECT_EQ(s.events[3].x, 400);
  EXPECT_EQ(s.events[3].y, 300);
  EXPECT_EQ(s.events[5].path, "a.bmp");
  EXPECT_EQ(s.events[6].command, SCRIPT_STATE);
  EXPECT_EQ(s.events[7].key, SDLK_KP_MINUS);
  EXPECT_EQ(s.events[8].key, SDLK_z);
}

// A script with no frame, seed or quit line gets 20 ms frames, seed 1 and no quit.
TEST(ScriptParser, Defaults) {
  Script s;
  ASSERT_TRUE(parseText("at 10 tap a\n", &s));
  EXPECT_EQ(s.frameMs, 20u);
  EXPECT_EQ(s.seed, 1u);
  EXPECT_FALSE(s.hasQuit);
}

TEST(ScriptParser, RejectsMalformedLines) {
  const char* bad[] = {"at 10 press\n",    "at 10 press shift\n", "at x press up\n", "at -5 quit\n",
                       "at 10 mouse 4\n",  "at 10 jump\n",        "frame 0\n",       "wait 10\n",
                       "at 10 quit now\n", "at 10 screenshot\n",  "seed\n",          "at 10 signal hup\n"};
  for (const char* text : bad) {
    Script s;
    // A valid "frame 20" line comes first, so any rejection is caused by the bad line alone; each
    // case starts from a fresh Script.
    EXPECT_FALSE(parseText(std::string("frame 20\n") + text, &s)) << text;
  }
}

}  // namespace
