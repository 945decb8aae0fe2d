// Scratch folders and a stand-in desktop opener for the menu tests.
#include "tests/menu/menu_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "tests/support/game_runner.h"

// Makes a fresh folder and switches into it. The earlier working directory, or "." when getcwd
// fails, is kept so the destructor can switch back.
ScratchDir::ScratchDir() {
  dir_ = makeTempDir("menu-unit");
  char cwd[PATH_MAX];
  previous_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (chdir(dir_.c_str()) != 0) perror("chdir");
}

// Switching back can fail; the failure is only printed, never thrown.
ScratchDir::~ScratchDir() {
  if (chdir(previous_.c_str()) != 0) perror("chdir");
}

void ScratchDir::write(const std::string& relativePath, const std::string& contents) const {
  writeWholeFile(dir_ + "/" + relativePath, contents);
}

std::string ScratchDir::read(const std::string& relativePath) const {
  return readWholeFile(dir_ + "/" + relativePath);
}

bool ScratchDir::exists(const std::string& relativePath) const {
  struct stat st;
  return stat((dir_ + "/" + relativePath).c_str(), &st) == 0;
}

// `bin` is static, so the opener folder is made once per process and later calls reuse it. The
// script appends its first argument to opened.txt in the run's current directory. PATH also keeps
// /usr/bin and /bin so the script's shell still resolves.
GameSetup withFakeOpener() {
  static std::string bin;
  if (bin.empty()) {
    bin = makeSharedTempDir("fake-opener");
    writeWholeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> opened.txt\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
  }
  GameSetup setup;
  setup.env.push_back("PATH=" + bin + ":/usr/bin:/bin");
  return setup;
}
