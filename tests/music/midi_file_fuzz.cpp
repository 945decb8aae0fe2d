// libFuzzer target for the MIDI file reader: any bytes must parse or be
// rejected without reading outside the file or leaking.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "music/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!in) return 0;
  uint16_t division = 0;
  MidiEventNode* list = readMidiEvents(in, &division);
  fclose(in);
  int bytes = 0;
  MidiStreamRecord* records = buildStreamBuffer(list, &bytes);
  freeEventList(list);
  free(records);
  return 0;
}
