// The on-disk layout of a packed archive ("game.dat", "patch.dat"), shared by
// the game's reader and the `pak` tool that writes archives.
//
// All integers are little-endian; offsets are relative to the archive's base.
//   header     16 bytes: tag, entryCount, directoryOffset, headerChecksum
//   directory  at directoryOffset, entryCount entries of
//              nameLength u16, name (scrambled, zero-terminated), size u32
//              (first two bytes scrambled), offset u32 (of the block table)
//   block table ceil(size / 32768) records of 12 bytes:
//              blockOffset u32, reserved u32, packedSize u16, reserved u16
//   blocks     LZO1X data of packedSize bytes, or (packedSize 0) exactly
//              32768 stored bytes; both scrambled with BLOCK_START_KEY.
#pragma once
#include <cstddef>
#include <cstdint>

#include "archive/little_endian.h"

constexpr uint32_t ARCHIVE_TAG = 0x4B504D42;  // "BMPK" in file order; not checked
constexpr size_t ARCHIVE_HEADER_SIZE = 16;
constexpr size_t HEADER_CHECKED_BYTES = 12;  // the checksum covers tag..directoryOffset
constexpr size_t ENTRY_FIXED_SIZE = 2 + 8;   // nameLength, size and offset around the name
constexpr size_t BLOCK_RECORD_SIZE = 12;
constexpr uint32_t BLOCK_SIZE = 32768;
constexpr int BLOCK_SHIFT = 15;
constexpr uint32_t MAX_PACKED_BLOCK = 32772;      // largest compressed block a reader accepts
constexpr uint32_t MAX_BLOCKS_PER_FILE = 0xFFFF;  // blockCount is a u16; 0xFFFF is never a block number
constexpr int MAX_ARCHIVES = 15;
constexpr int MAX_PATH_CHARS = 259;  // longest name a lookup compares

// Scrambling keys. The key stream for a start key k is k, k + A, k + 2A, ...
// (mod 2^32). A is the golden-ratio constant, which spreads consecutive keys
// over all bits; entry keys follow each other by multiplication with an odd
// number (Knuth's LCG multiplier), so a non-zero directoryOffset never walks
// into a zero key; every block starts from the same fixed value.
constexpr uint32_t SCRAMBLE_ADDEND = 0x9E3779B9u;
constexpr uint32_t ENTRY_KEY_MULTIPLIER = 0x0019660Du;
constexpr uint32_t BLOCK_START_KEY = 0x6D2B79F5u;

// XORs `length` bytes with the key stream starting at `key`: whole words in
// groups of four words each take a key; of the last (words mod 4) words only
// one byte each takes the low byte of a key; the tail bytes stay as they are.
// The same call scrambles and unscrambles.
void scrambleBytes(uint8_t* data, size_t length, uint32_t key);

// Scrambles the first two bytes of a directory entry's size field.
void scrambleSizeField(uint8_t* sizeField, uint32_t entryKey);

// Adler-32 of `length` bytes started from 0 (both sums 0) instead of 1.
uint32_t adler32Zero(const uint8_t* data, size_t length);

// The number of blocks a file of `size` bytes takes, and the length of block b.
uint32_t blockCountFor(uint32_t size);
uint32_t blockLengthFor(uint32_t size, uint32_t block);
