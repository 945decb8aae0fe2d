// The test runner: a passed test's game folders are removed and a failed
// one's kept; a run's folder links the runtime's read-only parts instead of
// copying them, and what a test writes there never reaches the runtime.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/support/game_runner.h"

namespace {

namespace fs = std::filesystem;

// Runs the probe program; returns the folders it says it made.
std::vector<std::string> runProbe(bool fail, int* status) {
  std::string command = std::string(fail ? "RUNNER_PROBE_FAIL=1 " : "") + RUNNER_PROBE + " 2>&1";
  FILE* out = popen(command.c_str(), "r");
  std::vector<std::string> made;
  char line[4096];
  while (out && fgets(line, sizeof line, out)) {
    std::string text = line;
    if (text.rfind("MADE ", 0) == 0) made.push_back(text.substr(5, text.size() - 6));
  }
  *status = out ? pclose(out) : -1;
  return made;
}

TEST(Runner, PassedTestsLeaveNothingFailedOnesKeepTheirFolders) {
  int status = 0;
  std::vector<std::string> passed = runProbe(false, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(passed.size(), 2u);
  for (const std::string& dir : passed) {
    EXPECT_FALSE(fs::exists(dir)) << dir;
    EXPECT_FALSE(fs::exists(dir + ".stdout")) << dir;
  }

  std::vector<std::string> failed = runProbe(true, &status);
  EXPECT_NE(status, 0);
  ASSERT_EQ(failed.size(), 2u);
  for (const std::string& dir : failed) {
    EXPECT_TRUE(fs::is_directory(dir)) << dir;
    fs::remove_all(dir);
    fs::remove(dir + ".stdout");
    fs::remove(dir + ".stderr");
  }
}

ino_t inodeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(Runner, TheRuntimeIsLinkedAndTheTestsFilesAreItsOwn) {
  const std::string rt = runtimeDir();
  const std::string manual = readWholeFile(rt + "/doc/index.html");
  GameSetup setup;
  setup.files = {{"doc/index.html", "a test's own manual"}};
  setup.removed = {"music/hub.mid"};
  GameRun run = runGame("at 200 quit\n", setup);
  EXPECT_EQ(run.exitCode, 0);

  EXPECT_EQ(inodeOf(run.dir + "/brindlemoor"), inodeOf(rt + "/brindlemoor"));
  EXPECT_TRUE(fs::is_symlink(run.dir + "/game.dat"));
  EXPECT_TRUE(fs::is_symlink(run.dir + "/music/easy.mid"));
  EXPECT_FALSE(fs::is_symlink(run.dir + "/music"));
  // The level lists are the run's own: the game writes progress into them.
  EXPECT_FALSE(fs::is_symlink(run.dir + "/data/levels_easy.txt"));
  EXPECT_TRUE(fs::is_regular_file(run.dir + "/data/levels_easy.txt"));

  EXPECT_EQ(run.file("doc/index.html"), "a test's own manual");
  EXPECT_EQ(readWholeFile(rt + "/doc/index.html"), manual);
  EXPECT_FALSE(run.exists("music/hub.mid"));
  EXPECT_TRUE(fs::exists(rt + "/music/hub.mid"));
}

}  // namespace
