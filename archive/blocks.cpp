// Block tables and blocks: seek-and-read under the lock, then unscramble and
// decompress with LZO1X (always the bounds-checked decompressor).
#include "archive/blocks.h"

#include <lzo/lzo1x.h>

#include <climits>

#include "archive/archive_format.h"

// Held by seekAndRead only across one seek and its read, so two threads sharing an archive FILE
// never mix one thread's seek with another's read.
std::mutex g_archiveLock;

static bool seekAndRead(FILE* file, uint64_t offset, void* into, size_t length) {
  // fseek takes a long, so a larger offset is refused rather than cast into a wrong position.
  if (offset > uint64_t(LONG_MAX)) return false;
  std::lock_guard<std::mutex> hold(g_archiveLock);
  if (fseek(file, long(offset), SEEK_SET) != 0) return false;
  return fread(into, 1, length, file) == length;
}

bool readBlockTable(FILE* file, uint64_t offset, uint32_t count, BlockRecord* records) {
  if (count == 0) return true;
  uint8_t raw[BLOCK_RECORD_SIZE * 64];
  for (uint32_t done = 0; done < count;) {
    // Records come in batches of at most 64 (768 bytes of stack); a count of 130 reads 64, 64,
    // then 2.
    uint32_t batch = count - done < 64 ? count - done : 64;
    if (!seekAndRead(file, offset + uint64_t(done) * BLOCK_RECORD_SIZE, raw, batch * BLOCK_RECORD_SIZE))
      return false;
    for (uint32_t i = 0; i < batch; ++i) {
      const uint8_t* r = raw + i * BLOCK_RECORD_SIZE;
      records[done + i].blockOffset = readU32(r);
      // Bytes 4 to 7 and 10 to 11 are the reserved fields and are skipped.
      records[done + i].packedSize = readU16(r + 8);
    }
    done += batch;
  }
  return true;
}

bool unpackCompressedBlock(uint8_t* stored, uint32_t packedSize, uint8_t* out, uint32_t expectedLength) {
  scrambleBytes(stored, packedSize, BLOCK_START_KEY);
  // Starts as the room in `out`; the safe decompressor stops short of it and leaves the number of
  // bytes produced here.
  lzo_uint outLength = BLOCK_SIZE;
  int rc = lzo1x_decompress_safe(stored, packedSize, out, &outLength, nullptr);
  return rc == LZO_E_OK && outLength == expectedLength;
}

int readBlock(FILE* file, uint64_t base, const BlockRecord& record, uint32_t expectedLength, uint8_t* out) {
  uint64_t offset = base + record.blockOffset;
  if (record.packedSize == 0) {
    if (!seekAndRead(file, offset, out, BLOCK_SIZE)) return BLOCK_READ_FAILED;
    scrambleBytes(out, BLOCK_SIZE, BLOCK_START_KEY);
    return BLOCK_OK;
  }
  // A u16 can reach 65535, more than the scratch buffer holds, so larger sizes are refused before
  // any read.
  if (record.packedSize > MAX_PACKED_BLOCK) return BLOCK_READ_FAILED;
  // Each thread unpacks into its own scratch space once the lock is released.
  static thread_local uint8_t scratch[MAX_PACKED_BLOCK];
  if (!seekAndRead(file, offset, scratch, record.packedSize)) return BLOCK_READ_FAILED;
  return unpackCompressedBlock(scratch, record.packedSize, out, expectedLength) ? BLOCK_OK : BLOCK_BAD_DATA;
}
