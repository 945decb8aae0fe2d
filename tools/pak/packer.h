// Writing archives: packs files into the game's archive format (LZO1X-999
// blocks where that is smaller, stored blocks otherwise).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PackedFile {
  std::string name;           // as stored, e.g. "DATA\\CELLS.TXT"
  std::vector<uint8_t> data;  // unpacked bytes
};

// The stored form of a path relative to the packed folder: capitals, '\' separators.
std::string storedName(const std::string& relativePath);

// Every regular file under `dir`, named by storedName and sorted by that name,
// so the same folder always packs to the same archive.
bool collectFolder(const std::string& dir, std::vector<PackedFile>* files, std::string* error);

// Lays out a whole archive (header, each file's block table and blocks, then
// the directory) in the order given.
bool buildArchive(const std::vector<PackedFile>& files, std::vector<uint8_t>* archive, std::string* error);

// buildArchive, written to `path`.
bool writeArchive(const std::string& path, const std::vector<PackedFile>& files, std::string* error);
