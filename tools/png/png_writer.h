// A minimal PNG writer: 8-bit RGBA, the image data compressed by zlib.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes: red, green, blue, alpha, row by row
};

// Writes the image to path. Returns false (after a message) when the file cannot be written.
bool writePng(const std::string& path, const RgbaImage& image);
