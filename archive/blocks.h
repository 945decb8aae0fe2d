// Reading a packed file's block table and its blocks out of an archive file.
// The lock makes each seek of a shared archive file and the read that
// follows it one step; unscrambling and decompressing happen outside it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <mutex>

// One record of a file's block table (the reserved fields are not kept).
struct BlockRecord {
  uint32_t blockOffset;  // relative to the archive's base
  uint16_t packedSize;   // 0: stored, exactly 32768 bytes
};

extern std::mutex g_archiveLock;

// Results of readBlock.
constexpr int BLOCK_OK = 0;
constexpr int BLOCK_READ_FAILED = 1;  // seek or read failed, or the record is impossible
constexpr int BLOCK_BAD_DATA = 2;     // does not decompress to the block's length

// Reads `count` 12-byte records at absolute file offset `offset`. False when
// the seek or the read fails (a table past the end of the file reads short).
bool readBlockTable(FILE* file, uint64_t offset, uint32_t count, BlockRecord* records);

// Reads block `record` of an archive based at `base` and unpacks it into `out`
// (room for MAX_PACKED_BLOCK bytes), which must then hold exactly
// `expectedLength` bytes. A stored block is read whole (32768 bytes) even when
// the file's last block is shorter; only `expectedLength` of them count.
int readBlock(FILE* file, uint64_t base, const BlockRecord& record, uint32_t expectedLength, uint8_t* out);

// Unscrambles `packedSize` stored bytes in place and decompresses them into
// `out` (at most 32768 bytes); true when exactly `expectedLength` came out.
bool unpackCompressedBlock(uint8_t* stored, uint32_t packedSize, uint8_t* out, uint32_t expectedLength);
