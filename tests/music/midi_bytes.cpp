// File helpers for the music tests: parse bytes from memory, write temp files.
#include "tests/music/midi_bytes.h"

#include <cstdio>
#include <cstdlib>

// Wraps the in-memory bytes in a FILE with fmemopen and parses them with readMidiEvents.
// buildStreamBuffer then flattens the list; its size is returned in bytes, so it is divided by the
// record size. *ok reports only whether a list came back, not whether any records did.
std::vector<MidiStreamRecord> recordsOf(const std::string& file, bool* ok, uint16_t* division) {
  std::vector<MidiStreamRecord> out;
  // An empty input is given one zero byte as its buffer; the fgetc below consumes it, so the
  // reader starts at end of stream.
  std::string copy = file.empty() ? std::string(1, '\0') : file;
  FILE* in = fmemopen(&copy[0], file.size() ? file.size() : 1, "rb");
  if (file.empty()) fgetc(in);  // an empty stream: fmemopen refuses size 0
  MidiEventNode* list = readMidiEvents(in, division);
  fclose(in);
  if (ok) *ok = list != nullptr;
  int size = 0;
  MidiStreamRecord* records = buildStreamBuffer(list, &size);
  // The list is freed once flattened, and the records are copied into the vector before their
  // buffer is freed.
  freeEventList(list);
  if (records) out.assign(records, records + size / sizeof(MidiStreamRecord));
  free(records);
  return out;
}

namespace {
// Files written by writeTempFile, removed with their folders when the test ends.
std::vector<std::string> g_tempFiles;

// Each file sits alone in its own mkdtemp folder, so removing the file first leaves the folder
// empty and removable.
void removeTempFiles() {
  for (const std::string& path : g_tempFiles) {
    remove(path.c_str());
    remove(path.substr(0, path.rfind('/')).c_str());
  }
}
}  // namespace

std::string writeTempFile(const std::string& name, const std::string& contents) {
  char dir[] = "/tmp/brindlemoor-music-XXXXXX";
  if (!mkdtemp(dir)) return "";
  std::string path = std::string(dir) + "/" + name;
  // atexit is registered only with the first file, so removeTempFiles runs once at exit.
  if (g_tempFiles.empty()) atexit(removeTempFiles);
  g_tempFiles.push_back(path);
  FILE* out = fopen(path.c_str(), "wb");
  // The path is already registered for removal; an fopen failure still returns "".
  if (!out) return "";
  fwrite(contents.data(), 1, contents.size(), out);
  fclose(out);
  return path;
}

// Reads in 64 KiB blocks until fread returns 0.
std::string readBack(const std::string& path) {
  std::string out;
  FILE* in = fopen(path.c_str(), "rb");
  if (!in) return out;
  char buf[65536];
  size_t got;
  while ((got = fread(buf, 1, sizeof(buf), in)) > 0) out.append(buf, got);
  fclose(in);
  return out;
}
