// Runs the game binary in a private runtime copy (see game_runner.h).
#include "tests/support/game_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

std::string runtimeDir() { return BRINDLEMOOR_RUNTIME_DIR; }
std::string sourceDir() { return BRINDLEMOOR_SOURCE_DIR; }

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeWholeFile(const std::string& path, const std::string& contents) {
  std::string dir = path.substr(0, path.find_last_of('/'));
  if (dir != path) {
    std::string cmd = "mkdir -p '" + dir + "'";
    if (system(cmd.c_str()) != 0) return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  return static_cast<bool>(out);
}

std::string makeTempDir(const std::string& prefix) {
  std::string base = std::string(BRINDLEMOOR_BINARY_DIR) + "/test-tmp";
  mkdir(base.c_str(), 0755);
  std::string templ = base + "/" + prefix + "-XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return "";
  return buf.data();
}

std::string GameRun::file(const std::string& relativePath) const {
  return readWholeFile(dir + "/" + relativePath);
}

bool GameRun::exists(const std::string& relativePath) const {
  struct stat st;
  return stat((dir + "/" + relativePath).c_str(), &st) == 0;
}

static bool shell(const std::string& cmd) { return system(cmd.c_str()) == 0; }

// In the game's child process of a read-only run: standard output and error
// go to files beside the folder, and root gives up its rights to write anywhere.
static bool becomeReader(const std::string& dir) {
  const uid_t NOBODY = 65534;
  int out = open((dir + ".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open((dir + ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) return false;
  if (getuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
}

GameRun runGame(const std::string& script, const GameSetup& setup) {
  GameRun run;
  run.dir = makeTempDir("game");
  const std::string rt = runtimeDir();
  if (setup.copyRuntime) {
    shell("cp -a '" + rt + "/.' '" + run.dir + "/'");
    // A stale settings file or saved game from a developer's own play must not leak in.
    shell("rm -f '" + run.dir + "/game.cfg' '" + run.dir + "/stdout.txt' '" + run.dir + "/stderr.txt' '" +
          run.dir + "/data/save.dat'");
  } else {
    shell("cp -a '" + rt + "/brindlemoor' '" + run.dir + "/'");
  }
  if (setup.allLoose) {
    shell("cp -a '" + std::string(BRINDLEMOOR_BINARY_DIR) + "/pack/.' '" + run.dir + "/'");
    shell("rm -f '" + run.dir + "/game.dat'");
  }
  for (const std::string& r : setup.removed) shell("rm -rf '" + run.dir + "/" + r + "'");
  for (const auto& f : setup.files) writeWholeFile(run.dir + "/" + f.first, f.second);
  writeWholeFile(run.dir + "/script.txt", script);
  if (setup.readOnly) shell("chmod -R a+rX,a-w '" + run.dir + "'");

  pid_t pid = fork();
  if (pid == 0) {
    if (setup.readOnly && !becomeReader(run.dir)) _exit(127);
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
    // A hung game is a failure, not a wait: the real-time alarm only guards the suite.
    alarm(300);
    execv("./brindlemoor", argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.stdoutText = run.file("stdout.txt");
  run.stderrText = run.file("stderr.txt");
  if (setup.readOnly) {
    shell("chmod -R u+w '" + run.dir + "'");
    run.stdoutText = readWholeFile(run.dir + ".stdout");
    run.stderrText = readWholeFile(run.dir + ".stderr");
  }
  return run;
}
