// libFuzzer target: parseWav on arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sound/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that a read past the end is caught.
  unsigned char* bytes = static_cast<unsigned char*>(malloc(size ? size : 1));
  if (size) memcpy(bytes, data, size);
  WavData wav;
  if (parseWav(bytes, size, &wav) == 0 && (wav.size <= 0 || size_t(wav.size) > size)) abort();
  freeWav(&wav);
  free(bytes);
  return 0;
}
