// The mounted directory: every entry of every mounted archive, in mount
// order, so that the first match of a lookup comes from the archive mounted
// first ("patch.dat" before "game.dat").
#pragma once
#include <cstdint>
#include <cstdio>

struct ArchiveEntry {
  char* name;       // unscrambled, zero-terminated, backslash separators; owned
  FILE* file;       // the archive file it lies in (shared)
  uint32_t base;    // the archive's base offset
  uint32_t size;    // unpacked length
  uint64_t offset;  // absolute file offset of the block table
};

// Null while no archive is mounted.
extern ArchiveEntry* g_archiveEntries;
extern int g_archiveEntryCount;

// The first entry whose name equals `name` ignoring case, after the request
// is turned to capitals with '/' read as '\'; null when none.
const ArchiveEntry* findArchiveEntry(const char* name);

// Frees every stream slot of the file layer (unmounting closes open handles).
void closeAllStreamSlots();
