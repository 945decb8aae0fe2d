// PNG chunks around the image data, compressed and check-summed by zlib.
#include "tools/png/png_writer.h"

#include <zlib.h>

#include <cstdio>

static const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Appends the value most significant byte first, the order PNG uses for lengths and CRCs; 300
// becomes 00 00 01 2C.
static void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

static void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the four type letters and the data but not the length, so the two are joined
  // here and check-summed together.
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  putBigEndian(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// The zlib stream of the raw scanlines; empty when zlib fails.
static std::vector<uint8_t> compressed(const std::vector<uint8_t>& raw) {
  // compressBound gives zlib's worst-case size; compress2 overwrites size with the real length,
  // which the resize below keeps.
  uLongf size = compressBound(raw.size());
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK) return {};
  out.resize(size);
  return out;
}

bool writePng(const std::string& path, const RgbaImage& image) {
  std::vector<uint8_t> header;
  putBigEndian(header, static_cast<uint32_t>(image.width));
  putBigEndian(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, no interlace

  std::vector<uint8_t> raw;
  // Each scanline gets one filter-type byte before its pixels, so a 3-pixel-wide image takes 13
  // raw bytes a row.
  size_t rowBytes = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; y++) {
    raw.push_back(0);  // no filter
    const uint8_t* row = image.pixels.data() + y * rowBytes;
    raw.insert(raw.end(), row, row + rowBytes);
  }

  std::vector<uint8_t> data = compressed(raw);
  if (data.empty()) {
    fprintf(stderr, "png writer: cannot compress the picture for %s\n", path.c_str());
    return false;
  }
  // PNG needs the signature first, then IHDR, image data and IEND in this order.
  std::vector<uint8_t> png(PNG_SIGNATURE, PNG_SIGNATURE + sizeof PNG_SIGNATURE);
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", data);
  putChunk(png, "IEND", {});

  FILE* file = fopen(path.c_str(), "wb");
  bool ok = file && fwrite(png.data(), 1, png.size(), file) == png.size();
  // Buffered bytes may only reach the file at fclose, so its failure also counts as a failed
  // write.
  if (file && fclose(file) != 0) ok = false;
  if (!ok) fprintf(stderr, "png writer: cannot write %s\n", path.c_str());
  return ok;
}
