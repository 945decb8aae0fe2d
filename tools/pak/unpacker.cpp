// The reading side of the `pak` tool, built on the game's own block reader.
#include "tools/pak/unpacker.h"

#include <cstdio>

#include "archive/archive_format.h"
#include "archive/blocks.h"

bool readEntryTable(const ArchiveEntry& entry, std::vector<BlockRecord>* table, std::string* fault) {
  // The count is checked before the resize, so a corrupt size cannot ask for a huge table.
  uint32_t blocks = blockCountFor(entry.size);
  if (blocks > MAX_BLOCKS_PER_FILE) {
    *fault = std::string(entry.name) + ": size " + std::to_string(entry.size) + " is too large";
    return false;
  }
  table->resize(blocks);
  if (!readBlockTable(entry.file, entry.offset, blocks, table->data())) {
    *fault = std::string(entry.name) + ": block table lies outside the archive";
    return false;
  }
  return true;
}

uint64_t packedLength(const std::vector<BlockRecord>& table) {
  uint64_t total = 0;
  // A packed size of 0 marks a stored block, which always takes a full BLOCK_SIZE in the archive.
  for (const BlockRecord& r : table) total += r.packedSize ? r.packedSize : BLOCK_SIZE;
  return total;
}

bool forEachBlock(const ArchiveEntry& entry, const std::function<bool(const uint8_t*, uint32_t)>& use,
                  std::string* fault) {
  std::vector<BlockRecord> table;
  if (!readEntryTable(entry, &table, fault)) return false;
  // One buffer of MAX_PACKED_BLOCK bytes is reused for every block. `use` sees only the block's
  // expected length, and a false return from it stops the walk.
  std::vector<uint8_t> block(MAX_PACKED_BLOCK);
  for (uint32_t b = 0; b < table.size(); ++b) {
    uint32_t expected = blockLengthFor(entry.size, b);
    int result = readBlock(entry.file, entry.base, table[b], expected, block.data());
    if (result != BLOCK_OK) {
      *fault = std::string(entry.name) + ": block " + std::to_string(b) +
               (result == BLOCK_READ_FAILED ? " cannot be read" : " does not unpack to its length");
      return false;
    }
    if (!use(block.data(), expected)) {
      *fault = std::string(entry.name) + ": cannot write its contents";
      return false;
    }
  }
  return true;
}

// False when the file holds fewer than ARCHIVE_HEADER_SIZE bytes. The stored checksum is read from
// byte 12.
bool headerChecksumMatches(const std::string& path) {
  uint8_t header[ARCHIVE_HEADER_SIZE];
  FILE* f = fopen(path.c_str(), "rb");
  bool read = f && fread(header, 1, sizeof header, f) == sizeof header;
  if (f) fclose(f);
  return read && adler32Zero(header, HEADER_CHECKED_BYTES) == readU32(header + 12);
}

// Maps a mountArchive result code to a message; any code not listed gets the generic text.
const char* mountFailureText(int result) {
  switch (result) {
    case 1: return "cannot open the archive";
    case 2: return "the header or the directory is damaged";
    case 3: return "out of memory";
    case 666: return "the LZO library did not initialise";
    default: return "cannot mount the archive";
  }
}
