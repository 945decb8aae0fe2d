// Runs the game binary in a private runtime folder (see game_runner.h), and
// removes each test's temporary folders once the test has passed.
#include "tests/support/game_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string runtimeDir() { return BRINDLEMOOR_RUNTIME_DIR; }
std::string sourceDir() { return BRINDLEMOOR_SOURCE_DIR; }

namespace {

// The temporary folders (and files) made so far, by owner.
struct TemporaryPaths {
  std::vector<std::string> ofTest;     // made by the running test
  std::vector<std::string> ofProgram;  // made outside a test, or shared by tests
};

TemporaryPaths& temporaryPaths() {
  static TemporaryPaths paths;
  return paths;
}

void own(const std::string& path, bool shared = false) {
  bool inTest = ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
  (inTest && !shared ? temporaryPaths().ofTest : temporaryPaths().ofProgram).push_back(path);
}

// Removes the paths of a passed owner; a failed owner's are kept and named.
void finish(std::vector<std::string>* paths, bool passed) {
  for (const std::string& path : *paths) {
    std::error_code ignored;
    if (passed) {
      fs::remove_all(path, ignored);
    } else if (fs::exists(path, ignored)) {
      printf("Kept for inspection: %s\n", path.c_str());
    }
  }
  paths->clear();
}

class TemporaryPathCleaner : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    finish(&temporaryPaths().ofTest, !test.result()->Failed());
  }
  void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
    finish(&temporaryPaths().ofProgram, unit.Passed());
  }
};

// Every test program that makes temporary folders links this file, and so
// has the cleaner listen from its start.
const bool s_cleanerListens = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TemporaryPathCleaner);
  return true;
}();

std::string newTempDir(const std::string& prefix) {
  std::string base = std::string(BRINDLEMOOR_BINARY_DIR) + "/test-tmp";
  mkdir(base.c_str(), 0755);
  std::string templ = base + "/" + prefix + "-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return "";
  return buf.data();
}

// Makes `to` a tree of real folders whose files are symbolic links to the
// files of `from`; whatever stood at a file's place is replaced.
void linkTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    fs::path target = to / entry.path().filename();
    if (entry.is_directory()) {
      linkTree(entry.path(), target);
      continue;
    }
    std::error_code ignored;
    fs::remove(target, ignored);
    fs::create_symlink(entry.path(), target);
  }
}

// The program as a hard link: the game takes the folder it was started from
// as its own, which a symbolic link would not give. A copy where no link can be made.
void placeProgram(const std::string& dir, bool copy) {
  std::string from = runtimeDir() + "/brindlemoor", to = dir + "/brindlemoor";
  std::error_code ignored;
  fs::remove(to, ignored);
  if (copy || link(from.c_str(), to.c_str()) != 0) fs::copy_file(from, to);
}

// What a player's own play leaves in build/runtime, which a run must not inherit.
bool isPlayersOwn(const std::string& relativePath) {
  for (const char* own : {"game.cfg", "stdout.txt", "stderr.txt", "data/save.dat"})
    if (relativePath == own) return true;
  return false;
}

}  // namespace

void linkRuntime(const std::string& dir) {
  fs::create_directories(dir);
  for (const fs::directory_entry& entry : fs::directory_iterator(runtimeDir())) {
    std::string name = entry.path().filename().string();
    fs::path target = fs::path(dir) / name;
    if (name == "brindlemoor" || isPlayersOwn(name)) continue;
    if (name == "data") {
      fs::copy(entry.path(), target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    } else if (entry.is_directory()) {
      linkTree(entry.path(), target);
    } else {
      fs::create_symlink(entry.path(), target);
    }
  }
  std::error_code ignored;
  fs::remove(fs::path(dir) / "data/save.dat", ignored);
  placeProgram(dir, false);
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int temporaryFilesBeside(const std::string& path) {
  fs::path target(path);
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string prefix = target.filename().string() + ".tmp-";
  std::error_code error;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder, error))
    count += entry.path().filename().string().compare(0, prefix.size(), prefix) == 0;
  return count;
}

bool writeWholeFile(const std::string& path, const std::string& contents) {
  std::error_code ignored;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ignored);
  // A new file: a link standing there (into the shared runtime) is replaced, not written through.
  if (!fs::is_directory(fs::symlink_status(path, ignored))) fs::remove(path, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  return static_cast<bool>(out);
}

std::string makeTempDir(const std::string& prefix) {
  std::string dir = newTempDir(prefix);
  if (!dir.empty()) own(dir);
  return dir;
}

std::string makeSharedTempDir(const std::string& prefix) {
  std::string dir = newTempDir(prefix);
  if (!dir.empty()) own(dir, true);
  return dir;
}

std::string GameRun::file(const std::string& relativePath) const {
  return readWholeFile(dir + "/" + relativePath);
}

bool GameRun::exists(const std::string& relativePath) const {
  struct stat st;
  return stat((dir + "/" + relativePath).c_str(), &st) == 0;
}

static bool shell(const std::string& cmd) { return system(cmd.c_str()) == 0; }

// In the game's child process: its own standard output and error go to files
// beside the folder (the terminal's part of the run).
static bool captureTerminal(const std::string& dir) {
  int out = open((dir + ".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open((dir + ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  return out >= 0 && err >= 0 && dup2(out, STDOUT_FILENO) >= 0 && dup2(err, STDERR_FILENO) >= 0;
}

// In the game's child process of a run with read-only parts: root gives up
// its rights to write anywhere.
static bool becomeUnprivileged() {
  const uid_t NOBODY = 65534;
  if (getuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
}

GameRun runGame(const std::string& script, const GameSetup& setup) {
  GameRun run;
  run.dir = makeTempDir("game");
  own(run.dir + ".stdout");
  own(run.dir + ".stderr");
  if (setup.copyRuntime) {
    linkRuntime(run.dir);
  } else {
    placeProgram(run.dir, false);
  }
  // A run with read-only parts changes the modes of the folder's files: the program must be its own.
  bool modesChanged = setup.readOnly || !setup.readOnlyFolders.empty();
  if (modesChanged) placeProgram(run.dir, true);
  if (setup.allLoose) {
    linkTree(std::string(BRINDLEMOOR_BINARY_DIR) + "/pack", run.dir);
    std::error_code ignored;
    fs::remove(run.dir + "/game.dat", ignored);
  }
  for (const std::string& r : setup.removed) {
    std::error_code ignored;
    fs::remove_all(run.dir + "/" + r, ignored);
  }
  for (const auto& f : setup.files) writeWholeFile(run.dir + "/" + f.first, f.second);
  writeWholeFile(run.dir + "/script.txt", script);
  if (setup.readOnly) shell("chmod -R a+rX,a-w '" + run.dir + "'");
  if (!setup.readOnlyFolders.empty()) {
    shell("chmod -R a+rwX '" + run.dir + "'");
    for (const std::string& folder : setup.readOnlyFolders)
      shell("chmod a-w '" + run.dir + "/" + folder + "'");
  }

  pid_t pid = fork();
  if (pid == 0) {
    if (!captureTerminal(run.dir)) _exit(127);
    if (modesChanged && !becomeUnprivileged()) _exit(127);
    if (chdir(run.dir.c_str()) != 0) _exit(127);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No sound hardware is probed (a test asks for a back end through setup.env).
    setenv("ALSOFT_DRIVERS", "none", 1);
    for (const std::string& e : setup.env) putenv(strdup(e.c_str()));
    std::vector<std::string> args = {"./brindlemoor", "--script", "script.txt"};
    args.insert(args.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (setup.beforeStart) setup.beforeStart();
    // A hung game is a failure, not a wait: the real-time alarm only guards the suite.
    alarm(setup.timeLimitSeconds);
    execv("./brindlemoor", argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.stdoutText = run.file("stdout.txt");
  run.stderrText = run.file("stderr.txt");
  std::string terminalOut = readWholeFile(run.dir + ".stdout");
  std::string terminalErr = readWholeFile(run.dir + ".stderr");
  run.terminalText = terminalOut + terminalErr;
  if (modesChanged) shell("chmod -R u+w '" + run.dir + "'");
  if (setup.readOnly) {
    // No log files can be made there: the messages stay on the terminal.
    run.stdoutText = terminalOut;
    run.stderrText = terminalErr;
  }
  return run;
}
