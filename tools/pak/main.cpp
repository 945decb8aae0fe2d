// pak: makes and inspects the game's data archives.
//   pak create ARCHIVE DIR    packs every file under DIR
//   pak list ARCHIVE          name, size and packed size of every file
//   pak extract ARCHIVE DIR   unpacks every file into DIR
//   pak verify ARCHIVE        checks the header, the directory and every block
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/pak.h"
#include "tools/pak/packer.h"
#include "tools/pak/unpacker.h"

namespace fs = std::filesystem;

static int usage() {
  printf("usage: pak create ARCHIVE DIR | pak list ARCHIVE | pak extract ARCHIVE DIR | pak verify ARCHIVE\n");
  return 2;
}

static int fail(const std::string& message) {
  printf("pak: %s\n", message.c_str());
  return 1;
}

static int create(const char* archive, const char* dir) {
  std::vector<PackedFile> files;
  std::string error;
  if (!collectFolder(dir, &files, &error) || !writeArchive(archive, files, &error)) return fail(error);
  printf("packed %zu files into %s\n", files.size(), archive);
  return 0;
}

// Mounts the archive on its own; false with a message when that fails.
static bool mountOnly(const char* archive) {
  int result = mountArchive(archive, 0);
  if (result == 0) return true;
  fail(std::string(archive) + ": " + mountFailureText(result));
  return false;
}

static int list(const char* archive) {
  if (!mountOnly(archive)) return 1;
  for (int i = 0; i < g_archiveEntryCount; ++i) {
    const ArchiveEntry& entry = g_archiveEntries[i];
    std::vector<BlockRecord> table;
    std::string fault;
    if (!readEntryTable(entry, &table, &fault)) return fail(fault);
    printf("%-40s %10u %10llu\n", entry.name, entry.size, (unsigned long long)packedLength(table));
  }
  return 0;
}

// The path an entry is extracted to, or "" when the name would leave the
// target folder (absolute, a drive, or a ".." part). Names come out in small
// letters, the way the game asks for its files.
static std::string extractPath(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return "";
  std::string path;
  std::string part;
  for (size_t i = 0; i <= name.size(); ++i) {
    char c = i < name.size() ? name[i] : '\\';
    if (c != '\\' && c != '/') {
      part += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
      continue;
    }
    if (part.empty() || part == "." || part == "..") return "";
    path += (path.empty() ? "" : "/") + part;
    part.clear();
  }
  return path;
}

// Unpacks one entry into `path` block by block.
static bool extractEntry(const ArchiveEntry& entry, const fs::path& path, std::string* fault) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    *fault = "cannot write " + path.string();
    return false;
  }
  bool ok = forEachBlock(
      entry, [f](const uint8_t* bytes, uint32_t length) { return fwrite(bytes, 1, length, f) == length; },
      fault);
  if (fclose(f) != 0 && ok) {
    *fault = "cannot write " + path.string();
    ok = false;
  }
  return ok;
}

static int extract(const char* archive, const char* dir) {
  if (!mountOnly(archive)) return 1;
  for (int i = 0; i < g_archiveEntryCount; ++i) {
    const ArchiveEntry& entry = g_archiveEntries[i];
    std::string relative = extractPath(entry.name);
    if (relative.empty())
      return fail(std::string("refusing to extract ") + entry.name + ": it would leave " + dir);
    std::string fault;
    if (!extractEntry(entry, fs::path(dir) / relative, &fault)) return fail(fault);
  }
  printf("extracted %d files into %s\n", g_archiveEntryCount, dir);
  return 0;
}

static int verify(const char* archive) {
  if (!fs::exists(archive)) return fail(std::string(archive) + ": no such file");
  if (!headerChecksumMatches(archive)) return fail(std::string(archive) + ": header checksum does not match");
  if (!mountOnly(archive)) return 1;
  for (int i = 0; i < g_archiveEntryCount; ++i) {
    std::string fault;
    if (!forEachBlock(
            g_archiveEntries[i], [](const uint8_t*, uint32_t) { return true; }, &fault))
      return fail(fault);
  }
  printf("%s: %d files, all blocks sound\n", archive, g_archiveEntryCount);
  return 0;
}

static int run(int argc, char** argv) {
  if (argc < 3) return usage();
  const char* command = argv[1];
  if (strcmp(command, "create") == 0 && argc == 4) return create(argv[2], argv[3]);
  if (strcmp(command, "list") == 0 && argc == 3) return list(argv[2]);
  if (strcmp(command, "extract") == 0 && argc == 4) return extract(argv[2], argv[3]);
  if (strcmp(command, "verify") == 0 && argc == 3) return verify(argv[2]);
  return usage();
}

int main(int argc, char** argv) {
  int result = run(argc, argv);
  unmountArchives();
  return result;
}
