// Scrambling, the header checksum and block arithmetic of the archive format.
#include "archive/archive_format.h"

void scrambleBytes(uint8_t* data, size_t length, uint32_t key) {
  size_t words = length / 4;
  size_t wholeWords = words - words % 4;
  for (size_t i = 0; i < wholeWords; ++i) {
    uint8_t* p = data + 4 * i;
    writeU32(p, readU32(p) ^ key);
    key += SCRAMBLE_ADDEND;
  }
  // One byte each for the leftover words, moving on one byte at a time.
  uint8_t* p = data + 4 * wholeWords;
  for (size_t i = 0; i < words % 4; ++i) {
    p[i] ^= uint8_t(key);
    key += SCRAMBLE_ADDEND;
  }
}

void scrambleSizeField(uint8_t* sizeField, uint32_t entryKey) {
  sizeField[0] ^= uint8_t(entryKey);
  sizeField[1] ^= uint8_t(entryKey + SCRAMBLE_ADDEND);
}

uint32_t adler32Zero(const uint8_t* data, size_t length) {
  const uint32_t MOD = 65521;
  const size_t FOLD_EVERY = 5552;  // the largest run whose sums cannot overflow 32 bits
  uint32_t a = 0;
  uint32_t b = 0;
  while (length > 0) {
    size_t run = length < FOLD_EVERY ? length : FOLD_EVERY;
    length -= run;
    while (run-- > 0) {
      a += *data++;
      b += a;
    }
    a %= MOD;
    b %= MOD;
  }
  return (b << 16) | a;
}

uint32_t blockCountFor(uint32_t size) { return uint32_t((uint64_t(size) + BLOCK_SIZE - 1) >> BLOCK_SHIFT); }

uint32_t blockLengthFor(uint32_t size, uint32_t block) {
  uint64_t start = uint64_t(block) << BLOCK_SHIFT;
  if (start >= size) return 0;
  uint64_t rest = size - start;
  return rest < BLOCK_SIZE ? uint32_t(rest) : BLOCK_SIZE;
}
