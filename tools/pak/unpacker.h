// Reading whole files back out of a mounted archive, for `pak list`,
// `pak extract` and `pak verify`, with a clear message on the first fault.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archive/blocks.h"
#include "archive/directory.h"

// The entry's block table; false (with `fault` set) when it cannot be read.
bool readEntryTable(const ArchiveEntry& entry, std::vector<BlockRecord>* table, std::string* fault);

// Bytes the entry's blocks take in the archive (a stored block takes 32768).
uint64_t packedLength(const std::vector<BlockRecord>& table);

// Every block of the entry unpacked, one after another.
bool readEntryData(const ArchiveEntry& entry, std::vector<uint8_t>* data, std::string* fault);

// Whether the header at the start of `path` carries a matching checksum.
bool headerChecksumMatches(const std::string& path);

// The message for a mountArchive result.
const char* mountFailureText(int result);
