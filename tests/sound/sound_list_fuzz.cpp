// Fuzz target for the sound list reader: any "data/sound.txt" is read into a
// bank without a device without a fault, and never fills more than the
// bank's 32 samples.
#include <cstdint>
#include <cstdlib>

#include "sound/sound_bank.h"
#include "tests/support/fuzz_scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzScratchFolder("sound_list_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFuzzInput("sound.txt", data, size);
  SoundBank* bank = new SoundBank(nullptr, nullptr);
  bank->loadSoundBank("sound.txt");
  if (bank->sampleCount < 0 || bank->sampleCount > SOUND_BUFFERS) abort();
  delete bank;
  return 0;
}
