// Mounting and unmounting archives: the header check, the unscrambling of
// the directory and the merging of directories in mount order.
#include "archive/directory.h"

#include <lzo/lzo1x.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "archive/archive_format.h"
#include "archive/blocks.h"
#include "archive/pak.h"

ArchiveEntry* g_archiveEntries = nullptr;
int g_archiveEntryCount = 0;

static FILE* s_archiveFiles[MAX_ARCHIVES];
static int s_archiveFileCount = 0;

// The smallest directory entry: nameLength, a name of only its zero, size, offset.
constexpr uint64_t SMALLEST_ENTRY = ENTRY_FIXED_SIZE + 1;

static void freeEntries(ArchiveEntry* entries, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) free(entries[i].name);
  free(entries);
}

static bool readExactly(FILE* file, void* into, size_t length) {
  return fread(into, 1, length, file) == length;
}

static uint64_t fileLength(FILE* file) {
  if (fseek(file, 0, SEEK_END) != 0) return 0;
  long end = ftell(file);
  return end < 0 ? 0 : uint64_t(end);
}

// Reads one directory entry at the file's position and unscrambles it with
// `key`. The name must fit in what is left of the file and end in its zero.
static bool readEntry(FILE* file, uint32_t key, uint64_t fileLength, ArchiveEntry* entry) {
  uint8_t lengthField[2];
  if (!readExactly(file, lengthField, 2)) return false;
  uint16_t nameLength = readU16(lengthField);
  long here = ftell(file);
  if (nameLength == 0 || here < 0 || uint64_t(here) + nameLength + 8 > fileLength) return false;
  entry->name = static_cast<char*>(malloc(nameLength));
  if (!entry->name) return false;
  uint8_t* name = reinterpret_cast<uint8_t*>(entry->name);
  if (!readExactly(file, name, nameLength)) return false;
  scrambleBytes(name, nameLength, key);
  if (name[nameLength - 1] != 0) return false;
  uint8_t fields[8];
  if (!readExactly(file, fields, 8)) return false;
  scrambleSizeField(fields, key);
  entry->size = readU32(fields);
  entry->offset = readU32(fields + 4);
  return true;
}

// Reads the header and directory of the archive at `base`; the entries are
// allocated here and handed back only when all of them are sound.
static int readDirectory(FILE* file, uint32_t base, ArchiveEntry** entriesOut, uint32_t* countOut) {
  uint64_t length = fileLength(file);
  uint8_t header[ARCHIVE_HEADER_SIZE];
  if (fseek(file, long(base), SEEK_SET) != 0 || !readExactly(file, header, sizeof header))
    return MOUNT_BAD_ARCHIVE;
  if (adler32Zero(header, HEADER_CHECKED_BYTES) != readU32(header + 12)) return MOUNT_BAD_ARCHIVE;
  uint32_t entryCount = readU32(header + 4);
  uint32_t directoryOffset = readU32(header + 8);
  // A count or offset the file cannot hold is refused before anything is allocated.
  uint64_t directoryStart = uint64_t(base) + directoryOffset;
  if (directoryStart > length || entryCount > (length - directoryStart) / SMALLEST_ENTRY)
    return MOUNT_BAD_ARCHIVE;

  ArchiveEntry* entries = static_cast<ArchiveEntry*>(
      calloc(entryCount ? entryCount : 1, sizeof(ArchiveEntry)));
  if (!entries) return MOUNT_NO_MEMORY;
  if (fseek(file, long(directoryStart), SEEK_SET) != 0) {
    free(entries);
    return MOUNT_BAD_ARCHIVE;
  }
  uint32_t key = directoryOffset;
  for (uint32_t i = 0; i < entryCount; ++i) {
    if (!readEntry(file, key, length, &entries[i])) {
      freeEntries(entries, i + 1);
      return MOUNT_BAD_ARCHIVE;
    }
    entries[i].file = file;
    entries[i].base = base;
    entries[i].offset += base;
    key *= ENTRY_KEY_MULTIPLIER;
  }
  *entriesOut = entries;
  *countOut = entryCount;
  return MOUNT_OK;
}

// Appends `count` new entries after the mounted ones (the first mount also
// starts the LZO library).
static int mergeDirectory(ArchiveEntry* entries, uint32_t count) {
  if (!g_archiveEntries) {
    static bool lzoReady = lzo_init() == LZO_E_OK;
    if (!lzoReady) {
      freeEntries(entries, count);
      return MOUNT_NO_LZO;
    }
    g_archiveEntries = entries;
    g_archiveEntryCount = int(count);
    return MOUNT_OK;
  }
  size_t total = size_t(g_archiveEntryCount) + count;
  ArchiveEntry* merged = static_cast<ArchiveEntry*>(malloc(total * sizeof(ArchiveEntry)));
  if (!merged) {
    freeEntries(entries, count);
    return MOUNT_NO_MEMORY;
  }
  memcpy(merged, g_archiveEntries, size_t(g_archiveEntryCount) * sizeof(ArchiveEntry));
  memcpy(merged + g_archiveEntryCount, entries, count * sizeof(ArchiveEntry));
  free(g_archiveEntries);
  free(entries);
  g_archiveEntries = merged;
  g_archiveEntryCount = int(total);
  return MOUNT_OK;
}

int mountArchive(const char* fileName, long base) {
  if (base == -1) base = 0;
  // Checked before opening, so that a refused file is not left open.
  if (s_archiveFileCount >= MAX_ARCHIVES) return MOUNT_CANNOT_OPEN;
  FILE* file = openRegularFile(fileName);  // a FIFO or device named game.dat is no archive
  if (!file) return MOUNT_CANNOT_OPEN;
  // Recorded now: the file stays open until unmountArchives even if it is refused below.
  s_archiveFiles[s_archiveFileCount++] = file;
  if (base < 0 || uint64_t(base) > UINT32_MAX) return MOUNT_BAD_ARCHIVE;

  ArchiveEntry* entries = nullptr;
  uint32_t count = 0;
  int result = readDirectory(file, uint32_t(base), &entries, &count);
  if (result != MOUNT_OK) return result;
  return mergeDirectory(entries, count);
}

void unmountArchives() {
  if (g_archiveEntries) {
    closeAllStreamSlots();
    freeEntries(g_archiveEntries, uint32_t(g_archiveEntryCount));
    g_archiveEntries = nullptr;
    g_archiveEntryCount = 0;
  }
  for (int i = 0; i < s_archiveFileCount; ++i) fclose(s_archiveFiles[i]);
  s_archiveFileCount = 0;
}

const ArchiveEntry* findArchiveEntry(const char* name) {
  char wanted[MAX_PATH_CHARS + 1];
  size_t n = 0;
  for (; name[n] && n < size_t(MAX_PATH_CHARS); ++n) {
    char c = name[n] == '/' ? '\\' : name[n];
    wanted[n] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  wanted[n] = 0;
  for (int i = 0; i < g_archiveEntryCount; ++i) {
    if (strcasecmp(g_archiveEntries[i].name, wanted) == 0) return &g_archiveEntries[i];
  }
  return nullptr;
}
