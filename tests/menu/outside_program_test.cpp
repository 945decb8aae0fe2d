// Opening the manual and home page: only safe web addresses are handed to
// the opener, and a missing opener is reported, not run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menu/outside_program.h"
#include "tests/menu/menu_test_support.h"
#include "tests/support/game_runner.h"

namespace {

// Each case is one isSafeWebAddress call. Rejected cases: a leading dash, file: and javascript:
// schemes, a space, tab or escape byte inside, the empty string, and a host with no scheme. An
// uppercase scheme is accepted.
TEST(OutsideProgram, OnlyPlainWebAddressesAreSafe) {
  struct Case {
    const char* url;
    bool safe;
  } cases[] = {
      {"https://brindlemoor.example.org/", true},
      {"http://example.org/a?b=c", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"-https://example.org/", false},
      {"--help", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/ x", false},
      {"https://example.org/\tx", false},
      {"https://example.org/\x1b", false},
      {"", false},
      {"example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSafeWebAddress(c.url), c.safe) << c.url;
}

// ScratchDir makes these relative names resolve in its folder. good.url uses CRLF line ends and
// still yields the bare address. bad.url's address starts with a dash and is refused, and a file
// that does not exist also gives false. Captured output is thrown away so any messages from the
// refused reads stay out of the log.
TEST(OutsideProgram, ShortcutAddressIsReadAndChecked) {
  ScratchDir dir;
  char url[256];
  dir.write("good.url", "[InternetShortcut]\r\nURL=https://brindlemoor.example.org/\r\n");
  ASSERT_TRUE(readShortcutAddress("good.url", url, sizeof url));
  EXPECT_STREQ(url, "https://brindlemoor.example.org/");
  dir.write("bad.url", "[InternetShortcut]\nURL=-oProxyCommand=x\n");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(readShortcutAddress("bad.url", url, sizeof url));
  EXPECT_FALSE(readShortcutAddress("none.url", url, sizeof url));
  testing::internal::GetCapturedStdout();
}

// PATH is pointed at the empty scratch folder, so the opener cannot be found. startOpener must
// then print exactly one line and return false instead of starting anything. The previous PATH is
// put back at the end.
TEST(OutsideProgram, MissingOpenerIsReportedInOneLine) {
  ScratchDir dir;
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", dir.path().c_str(), 1);
  EXPECT_FALSE(programOnPath(OPENER_PROGRAM));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(startOpener("https://brindlemoor.example.org/"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "xdg-open is not installed; I cannot open https://brindlemoor.example.org/\n");
  dir.write("xdg-open", "#!/bin/sh\n");
  EXPECT_FALSE(programOnPath(OPENER_PROGRAM));  // not executable
  setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace

namespace {

// Reads the shipped manual from runtimeDir(). Each src="..." value is cut from after its opening
// quote (at + 5 skips the five characters src=") to the next quote. The named file must be
// non-empty beside the manual. `at++` steps past the current match so find moves on. At least 16
// pictures are required, and the shortcut must match byte for byte, CRLF included.
TEST(OutsideProgram, ManualAndShortcutAreNextToTheGame) {
  std::string manual = readWholeFile(runtimeDir() + "/doc/index.html");
  ASSERT_NE(manual.find("<title>Brindlemoor"), std::string::npos);
  int pictures = 0;
  for (size_t at = 0; (at = manual.find("src=\"", at)) != std::string::npos; at++) {
    std::string src = manual.substr(at + 5, manual.find('"', at + 5) - at - 5);
    EXPECT_FALSE(readWholeFile(runtimeDir() + "/doc/" + src).empty()) << src;
    pictures++;
  }
  EXPECT_GT(pictures, 15);
  EXPECT_EQ(readWholeFile(runtimeDir() + "/doc/homepage.url"),
            "[InternetShortcut]\r\nURL=https://brindlemoor.example.org/\r\n");
}

}  // namespace
