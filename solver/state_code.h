// Compact, time-relative codes of world states for the solver: a state is
// coded as its differences from a reference world, so that identical codes
// mean identical futures and a code can put its world back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/world_snapshot.h"

class StateCodec {
 public:
  void setReference(const WorldSnapshot& reference);
  const WorldSnapshot& reference() const { return reference_; }
  // The code of the running world.
  void encode(std::string* out) const;
  // Puts the world of a code back, with the game clock where the reference had it.
  bool restore(const char* code, size_t length);
  bool restore(const std::string& code) { return restore(code.data(), code.size()); }

 private:
  // Whether a cell of the running world holds what it held in the reference.
  bool matchesReference(int index) const;
  void encodeCell(int index, std::string* out) const;
  WorldSnapshot reference_;
  WorldSnapshot scratch_;
};

// 64-bit hash of a state code.
uint64_t hashCode(const char* data, size_t length);
inline uint64_t hashCode(const std::string& code) { return hashCode(code.data(), code.size()); }
