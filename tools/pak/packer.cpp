// The archive writer used by `pak create`, the tests and the benchmarks.
#include "tools/pak/packer.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/archive_format.h"

namespace fs = std::filesystem;

// Turns each '/' into '\' and each ASCII small letter into a capital, leaving every other byte as
// it is: "data/cells.txt" becomes "DATA\CELLS.TXT".
std::string storedName(const std::string& relativePath) {
  std::string name = relativePath;
  for (char& c : name) {
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return name;
}

// Reads the whole file; an empty file gives empty data and true. False only when the file cannot
// be opened or the stream reports a hard error.
static bool readFile(const fs::path& path, std::vector<uint8_t>* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool collectFolder(const std::string& dir, std::vector<PackedFile>* files, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    *error = "not a folder: " + dir;
    return false;
  }
  files->clear();
  // With an error_code, a listing error ends the loop instead of throwing; it is reported after
  // the loop. Directories and other entries that are not regular files are skipped.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    PackedFile file;
    file.name = storedName(fs::relative(it->path(), dir, ec).generic_string());
    if (!readFile(it->path(), &file.data)) {
      *error = "cannot read " + it->path().string();
      return false;
    }
    files->push_back(std::move(file));
  }
  if (ec) {
    *error = "cannot list " + dir + ": " + ec.message();
    return false;
  }
  // Sorting by stored name makes the archive's order independent of the order the folder is listed
  // in.
  std::sort(files->begin(), files->end(),
            [](const PackedFile& a, const PackedFile& b) { return a.name < b.name; });
  return true;
}

// Appends one block (compressed when that is smaller than the 32768 stored
// bytes, else stored and zero-padded to 32768), scrambled; returns packedSize.
static uint16_t appendBlock(const uint8_t* data, uint32_t length, std::vector<uint8_t>* out) {
  // Kept static, so the compressor's work memory is allocated once and reused for every block.
  static std::vector<uint8_t> workMemory(LZO1X_999_MEM_COMPRESS);
  // Sized to LZO1X's worst-case output for a block of up to BLOCK_SIZE input bytes (input +
  // input/16 + 64 + 3).
  uint8_t compressed[BLOCK_SIZE + BLOCK_SIZE / 16 + 64 + 3];
  lzo_uint compressedLength = sizeof compressed;
  // Compression is kept only when it is strictly shorter than BLOCK_SIZE. Otherwise the block is
  // stored, and its returned packedSize of 0 marks it as stored.
  bool packed = lzo1x_999_compress(data, length, compressed, &compressedLength, workMemory.data()) ==
                    LZO_E_OK &&
                compressedLength < BLOCK_SIZE;
  size_t start = out->size();
  if (packed) {
    out->insert(out->end(), compressed, compressed + compressedLength);
  } else {
    out->insert(out->end(), data, data + length);
    // A stored block always fills BLOCK_SIZE bytes: a 1000-byte last block is followed by 31768
    // zero bytes, which is what packedLength counts for a record of size 0.
    out->resize(start + BLOCK_SIZE, 0);
  }
  // Everything just appended, padding included, is scrambled with the same fixed key.
  scrambleBytes(out->data() + start, out->size() - start, BLOCK_START_KEY);
  return packed ? uint16_t(compressedLength) : 0;
}

// Appends a file's block table followed by its blocks; false when the file
// is too large for the format.
static bool appendFileData(const PackedFile& file, std::vector<uint8_t>* out, std::string* error) {
  // The size is checked before the casts to uint32_t below.
  if (file.data.size() > UINT32_MAX || blockCountFor(uint32_t(file.data.size())) > MAX_BLOCKS_PER_FILE) {
    *error = "file too large for an archive: " + file.name;
    return false;
  }
  uint32_t size = uint32_t(file.data.size());
  uint32_t blocks = blockCountFor(size);
  size_t table = out->size();
  // The block table is reserved zero-filled ahead of the blocks and filled in as each block is
  // appended, since a block's offset is only known then. A record holds the offset at byte 0 and
  // the packed size at byte 8; its other bytes stay zero.
  out->resize(table + size_t(blocks) * BLOCK_RECORD_SIZE, 0);
  for (uint32_t b = 0; b < blocks; ++b) {
    uint32_t blockOffset = uint32_t(out->size());
    uint16_t packedSize = appendBlock(file.data.data() + (size_t(b) << BLOCK_SHIFT), blockLengthFor(size, b),
                                      out);
    uint8_t* record = out->data() + table + size_t(b) * BLOCK_RECORD_SIZE;
    writeU32(record, blockOffset);
    writeU16(record + 8, packedSize);
  }
  return true;
}

// An entry is a u16 name length that counts a trailing zero byte, the name and that zero scrambled
// with the key, the size scrambled with scrambleSizeField, then the block-table offset
// unscrambled.
static void appendEntry(const PackedFile& file, uint32_t tableOffset, uint32_t key,
                        std::vector<uint8_t>* out) {
  uint16_t nameLength = uint16_t(file.name.size() + 1);
  size_t start = out->size();
  out->resize(start + 2 + nameLength + 8, 0);
  uint8_t* p = out->data() + start;
  writeU16(p, nameLength);
  std::copy(file.name.begin(), file.name.end(), p + 2);
  scrambleBytes(p + 2, nameLength, key);
  uint8_t* fields = p + 2 + nameLength;
  writeU32(fields, uint32_t(file.data.size()));
  scrambleSizeField(fields, key);
  writeU32(fields + 4, tableOffset);
}

bool buildArchive(const std::vector<PackedFile>& files, std::vector<uint8_t>* archive, std::string* error) {
  static const bool lzoReady = lzo_init() == LZO_E_OK;
  if (!lzoReady) {
    *error = "the LZO library did not initialise";
    return false;
  }
  std::vector<uint8_t>& out = *archive;
  // The header is reserved as zeros and written last, because the directory offset and the
  // checksum are only known once everything else is laid out.
  out.assign(ARCHIVE_HEADER_SIZE, 0);
  std::vector<uint32_t> tableOffsets;
  for (const PackedFile& file : files) {
    if (file.name.empty() || file.name.size() + 1 > UINT16_MAX) {
      *error = "unusable file name: " + file.name;
      return false;
    }
    tableOffsets.push_back(uint32_t(out.size()));
    if (!appendFileData(file, &out, error)) return false;
    if (out.size() > UINT32_MAX) {
      *error = "archive too large";
      return false;
    }
  }
  uint32_t directoryOffset = uint32_t(out.size());
  // The first entry's key is the directory offset. Each following key is the previous one times
  // ENTRY_KEY_MULTIPLIER, wrapping modulo 2^32.
  uint32_t key = directoryOffset;
  for (size_t i = 0; i < files.size(); ++i) {
    appendEntry(files[i], tableOffsets[i], key, &out);
    key *= ENTRY_KEY_MULTIPLIER;
  }
  writeU32(out.data(), ARCHIVE_TAG);
  writeU32(out.data() + 4, uint32_t(files.size()));
  writeU32(out.data() + 8, directoryOffset);
  // The checksum covers the first HEADER_CHECKED_BYTES of the header, so it is written after the
  // fields before it.
  writeU32(out.data() + 12, adler32Zero(out.data(), HEADER_CHECKED_BYTES));
  return true;
}

bool writeArchive(const std::string& path, const std::vector<PackedFile>& files, std::string* error) {
  std::vector<uint8_t> archive;
  if (!buildArchive(files, &archive, error)) return false;
  FILE* f = fopen(path.c_str(), "wb");
  // A failed open, a short write and a failed close all give the same error message.
  bool written = f && fwrite(archive.data(), 1, archive.size(), f) == archive.size();
  if (f && fclose(f) != 0) written = false;
  if (!written) *error = "cannot write " + path;
  return written;
}
