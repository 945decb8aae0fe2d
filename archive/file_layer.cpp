// The stdio look-alike: a handle holds a real C stream or one of 32 slots
// that read a packed file block by block, holding one unpacked block.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "archive/archive_format.h"
#include "archive/blocks.h"
#include "archive/directory.h"
#include "archive/pak.h"

constexpr int SLOT_COUNT = 32;
constexpr uint16_t NO_BLOCK = 0xFFFF;

struct StreamSlot {
  FILE* file = nullptr;
  uint32_t base = 0;
  uint32_t pos = 0;
  uint32_t size = 0;
  uint16_t blockCount = 0;
  uint16_t cachedBlock = NO_BLOCK;
  uint16_t blockLength = 0;
  BlockRecord* blockTable = nullptr;
  uint8_t* buffer = nullptr;  // null while the slot is free

  void release() {
    free(blockTable);
    free(buffer);
    blockTable = nullptr;
    buffer = nullptr;
    pos = 0;
    size = 0;
  }
};

// The slots free what they still hold when the program ends.
struct SlotTable {
  StreamSlot slots[SLOT_COUNT];
  int firstFree = 0;  // SLOT_COUNT: none free
  ~SlotTable() {
    for (StreamSlot& s : slots) s.release();
  }
};
static SlotTable s_table;

// An open file: a loose file's stream, or the slot of a packed file.
struct PakFile {
  FILE* loose;
  StreamSlot* slot;
};

static StreamSlot* packedSlot(PakFile* handle) { return handle->slot; }

// A packed file's handle belongs to its slot, so freeing every slot (an
// unmount) leaves no handle behind; only a loose file's handle is allocated.
static PakFile s_packedHandles[SLOT_COUNT];

// A handle for a loose stream; the stream is closed when no handle can be had.
static PakFile* looseHandle(FILE* stream) {
  if (!stream) return nullptr;
  PakFile* handle = new (std::nothrow) PakFile{stream, nullptr};
  if (!handle) fclose(stream);
  return handle;
}

PakFile* pak_fromStream(FILE* stream) { return looseHandle(stream); }

static void findFirstFreeSlot() {
  int i = 0;
  while (i < SLOT_COUNT && s_table.slots[i].buffer) ++i;
  s_table.firstFree = i;
}

void closeAllStreamSlots() {
  for (StreamSlot& s : s_table.slots) s.release();
  s_table.firstFree = 0;
}

static bool opensForReading(const char* mode) { return strchr(mode, 'r') || strchr(mode, 'R'); }

// A loose file. Data is read from regular files only: a folder's "size" (the
// largest offset) would have readers allocate exabytes, a device such as
// /dev/zero never ends and a FIFO blocks until someone writes to it.
static FILE* openLoose(const char* name, const char* mode) {
  return opensForReading(mode) ? openRegularFile(name) : fopen(name, mode);
}

bool skipRestOfLine(PakFile* file) {
  unsigned char byte;
  for (int skipped = 0; skipped < MAX_LINE_LENGTH; skipped++) {
    if (pak_fread(&byte, 1, 1, file) != 1 || byte == '\n') return true;
  }
  return false;
}

PakFile* pak_fopen(const char* name, const char* mode) {
  if (!g_archiveEntries || !opensForReading(mode)) return looseHandle(openLoose(name, mode));
  const ArchiveEntry* entry = findArchiveEntry(name);
  if (!entry) return looseHandle(openLoose(name, mode));
  if (s_table.firstFree >= SLOT_COUNT) return nullptr;
  uint32_t blockCount = blockCountFor(entry->size);
  // A u16 block count cannot number more blocks; such a size is a damaged entry.
  if (blockCount > MAX_BLOCKS_PER_FILE) return nullptr;

  PakFile* handle = &s_packedHandles[s_table.firstFree];
  *handle = PakFile{nullptr, &s_table.slots[s_table.firstFree]};
  StreamSlot& slot = *handle->slot;
  slot.blockTable = static_cast<BlockRecord*>(malloc((blockCount ? blockCount : 1) * sizeof(BlockRecord)));
  slot.buffer = static_cast<uint8_t*>(malloc(MAX_PACKED_BLOCK));
  if (!slot.blockTable || !slot.buffer ||
      !readBlockTable(entry->file, entry->offset, blockCount, slot.blockTable)) {
    slot.release();
    return nullptr;
  }
  slot.file = entry->file;
  slot.base = entry->base;
  slot.pos = 0;
  slot.size = entry->size;
  slot.blockCount = uint16_t(blockCount);
  slot.cachedBlock = NO_BLOCK;
  slot.blockLength = 0;
  findFirstFreeSlot();
  return handle;
}

int pak_fclose(PakFile* handle) {
  if (!handle) return 0;
  StreamSlot* slot = packedSlot(handle);
  int result = 0;
  if (slot) {
    slot->release();
    findFirstFreeSlot();
  } else {
    result = fclose(handle->loose);
    delete handle;
  }
  return result;
}

// Makes the slot's buffer hold the block that contains `pos`: 0 done,
// 1 seek/read failure, 2 damaged data. After a failure no block is held.
static int loadBlock(StreamSlot& slot) {
  uint32_t block = slot.pos >> BLOCK_SHIFT;
  if (block == slot.cachedBlock) return 0;
  slot.cachedBlock = NO_BLOCK;
  if (block >= slot.blockCount) return 1;
  // Every block must unpack to exactly its share of the file, so a read can
  // never run past the valid bytes; a stored last block's padding is not read.
  uint32_t expected = blockLengthFor(slot.size, block);
  int result = readBlock(slot.file, slot.base, slot.blockTable[block], expected, slot.buffer);
  if (result != BLOCK_OK) return result;
  slot.blockLength = uint16_t(expected);
  slot.cachedBlock = uint16_t(block);
  return 0;
}

// Bytes left in the held block from `pos` on, loading the next block when the
// held one is used up; 0 at the end of the file or when a block fails.
static uint32_t bytesAvailable(StreamSlot& slot, bool* failed) {
  uint32_t offset = slot.pos & (BLOCK_SIZE - 1);
  if (slot.cachedBlock == (slot.pos >> BLOCK_SHIFT) && offset < slot.blockLength)
    return slot.blockLength - offset;
  if (slot.pos >= slot.size) return 0;
  if (loadBlock(slot) != 0) {
    *failed = true;
    return 0;
  }
  return slot.blockLength - offset;
}

static size_t readPacked(StreamSlot& slot, void* buffer, size_t size, size_t count) {
  if (slot.pos >= slot.size) return 0;
  if (loadBlock(slot) != 0) return 0;
  size_t wanted = 0;
  if (__builtin_mul_overflow(size, count, &wanted)) wanted = SIZE_MAX;
  if (wanted == 0) return 0;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  size_t copied = 0;
  bool failed = false;
  while (copied < wanted) {
    uint32_t available = bytesAvailable(slot, &failed);
    if (failed) return 0;
    if (available == 0) break;
    size_t take = wanted - copied < available ? wanted - copied : available;
    memcpy(out + copied, slot.buffer + (slot.pos & (BLOCK_SIZE - 1)), take);
    copied += take;
    slot.pos += uint32_t(take);
  }
  return copied / size;
}

size_t pak_fread(void* buffer, size_t size, size_t count, PakFile* handle) {
  StreamSlot* slot = packedSlot(handle);
  return slot ? readPacked(*slot, buffer, size, count) : fread(buffer, size, count, handle->loose);
}

// Reads one text line like fgets in text mode: a carriage return is dropped.
static char* getsPacked(StreamSlot& slot, char* buffer, int size) {
  if (slot.pos >= slot.size) return nullptr;
  if (loadBlock(slot) != 0) return nullptr;
  int stored = 0;
  bool failed = false;
  while (stored < size - 1) {
    if (bytesAvailable(slot, &failed) == 0) break;
    char c = char(slot.buffer[slot.pos & (BLOCK_SIZE - 1)]);
    ++slot.pos;
    if (c == '\r') continue;
    buffer[stored++] = c;
    if (c == '\n') break;
  }
  if (failed || stored == 0) return nullptr;
  buffer[stored] = 0;
  return buffer;
}

// Reads one text line from a loose file exactly as getsPacked reads a packed
// one, so a file written with CR LF line ends reads the same in both places.
static char* getsLoose(FILE* file, char* buffer, int size) {
  int stored = 0;
  while (stored < size - 1) {
    int c = getc(file);
    if (c == EOF) break;
    if (c == '\r') continue;
    buffer[stored++] = char(c);
    if (c == '\n') break;
  }
  if (stored == 0 || ferror(file)) return nullptr;
  buffer[stored] = 0;
  return buffer;
}

char* pak_fgets(char* buffer, int size, PakFile* handle) {
  StreamSlot* slot = packedSlot(handle);
  return slot ? getsPacked(*slot, buffer, size) : getsLoose(handle->loose, buffer, size);
}

static int seekPacked(StreamSlot& slot, long offset, int whence) {
  int64_t from;
  if (whence == SEEK_SET) {
    from = 0;
  } else if (whence == SEEK_CUR) {
    from = slot.pos;
  } else if (whence == SEEK_END) {
    if (offset > 0) return 1;
    from = slot.size;
  } else {
    return 2;
  }
  // An offset larger than the file lands outside it from anywhere; refusing
  // it before the addition keeps huge offsets from overflowing.
  int64_t size = slot.size;
  if (offset > size || offset < -size) return 1;
  int64_t target = from + offset;
  if (target < 0 || target > size) return 1;
  slot.pos = uint32_t(target);
  return 0;
}

int pak_fseek(PakFile* handle, long offset, int whence) {
  StreamSlot* slot = packedSlot(handle);
  return slot ? seekPacked(*slot, offset, whence) : fseek(handle->loose, offset, whence);
}

long pak_ftell(PakFile* handle) {
  StreamSlot* slot = packedSlot(handle);
  return slot ? long(slot->pos) : ftell(handle->loose);
}

size_t pak_fwrite(const void* buffer, size_t size, size_t count, PakFile* handle) {
  StreamSlot* slot = packedSlot(handle);
  return slot ? 0 : fwrite(buffer, size, count, handle->loose);
}
