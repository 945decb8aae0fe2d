// Reading whole files back out of a mounted archive, for `pak list`,
// `pak extract` and `pak verify`, with a clear message on the first fault.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/blocks.h"
#include "archive/directory.h"

// The entry's block table; false (with `fault` set) when it cannot be read.
bool readEntryTable(const ArchiveEntry& entry, std::vector<BlockRecord>* table, std::string* fault);

// Bytes the entry's blocks take in the archive (a stored block takes 32768).
uint64_t packedLength(const std::vector<BlockRecord>& table);

// Unpacks the entry's blocks in order and hands each one's bytes to `use`,
// which returns false to stop; no more than one block is held at a time.
bool forEachBlock(const ArchiveEntry& entry, const std::function<bool(const uint8_t*, uint32_t)>& use,
                  std::string* fault);

// Whether the header at the start of `path` carries a matching checksum.
bool headerChecksumMatches(const std::string& path);

// The message for a mountArchive result.
const char* mountFailureText(int result);
