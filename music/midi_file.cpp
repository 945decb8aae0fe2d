// Standard MIDI File reader: file chunks, track events, the time-ordered merge
// and the stream record buffer. Every read of the file's bytes is bounded by
// the chunk it belongs to: an event that would run past its track ends the track.
#include "music/midi_file.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "archive/pak.h"

namespace {

constexpr uint8_t META_EVENT = 0xFF;
constexpr uint8_t META_END_OF_TRACK = 0x2F;
constexpr uint8_t META_TEMPO = 0x51;
// Events at or after this tick are never merged.
constexpr uint32_t MERGE_TIME_LIMIT = 0x7FFFFFFF;

// Reads 1 to 4 bytes most significant first; the bytes 0x00 0x06, for example, give 6. On a short
// read the value is left untouched and false is returned.
bool readBigEndian(FILE* in, int bytes, uint32_t* value) {
  uint8_t buf[4];
  if (fread(buf, 1, bytes, in) != (size_t)bytes) return false;
  *value = 0;
  for (int i = 0; i < bytes; i++) *value = (*value << 8) | buf[i];
  return true;
}

// Bytes between the read position and the end of the file, or -1 when unknown.
long bytesLeft(FILE* in) {
  // The read position is restored before returning, so the caller can go on reading where it was.
  long here = ftell(in);
  if (here < 0 || fseek(in, 0, SEEK_END) != 0) return -1;
  long end = ftell(in);
  if (fseek(in, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}

// Reads one chunk into `track`. A chunk cut short by the end of the file keeps
// what could be read; its declared length never sizes more than the file holds.
bool readTrackChunk(FILE* in, MidiTrackData* track) {
  uint32_t id, length;
  // A chunk header that cannot be read leaves the track zeroed, so a file that declares more
  // tracks than it holds still loads, with empty tracks. The chunk id is not compared, so any
  // chunk fills the next track.
  if (!readBigEndian(in, 4, &id) || !readBigEndian(in, 4, &length)) return true;
  long left = bytesLeft(in);
  // If a chunk declares 1000 bytes but only 200 are left in the file, only 200 are allocated.
  if (left >= 0 && (uint64_t)length > (uint64_t)left) length = (uint32_t)left;
  if (length > (uint32_t)INT_MAX) length = INT_MAX;
  if (length == 0) return true;
  track->data = (uint8_t*)malloc(length);
  if (!track->data) {
    printf("Out of memory");
    return false;
  }
  // The track length is what was actually read, which can be less than was allocated.
  track->length = (int)fread(track->data, 1, length, in);
  return true;
}

// Keeps a tail pointer so each append takes constant time and events stay in the order they were
// read.
struct EventListBuilder {
  MidiEventNode* head = nullptr;
  MidiEventNode* tail = nullptr;

  void append(MidiEventNode* node) {
    node->next = nullptr;
    if (tail)
      tail->next = node;
    else
      head = node;
    tail = node;
  }
};

bool isChannelMessage(uint8_t status) { return status >= 0x80 && status < 0xF0; }

// Running types 8, 9, A, B and E carry two data bytes. C and D carry one, so their second stays 0.
bool hasSecondDataByte(uint8_t runningType) {
  return runningType == 0x8 || runningType == 0x9 || runningType == 0xA || runningType == 0xB ||
         runningType == 0xE;
}

// A meta or system event, read after its status byte. One that would run
// past the track is dropped and ends the track.
enum SystemResult { SYSTEM_APPENDED, SYSTEM_TRACK_END, SYSTEM_NO_MEMORY };

// A 0xFF status reads a type byte before its length; other system statuses go straight to the
// length. The payload is copied, so the event does not point into the track. If that copy fails,
// the event is still appended with no data.
SystemResult parseSystemEvent(const MidiTrackData* track, int* pos, uint32_t time, uint8_t status,
                              EventListBuilder* list) {
  uint8_t metaType = 0;
  if (status == META_EVENT) {
    if (*pos >= track->length) return SYSTEM_TRACK_END;
    metaType = track->data[(*pos)++];
  }
  uint32_t length;
  if (!readVarLen(track, pos, &length)) return SYSTEM_TRACK_END;
  // With a track length of 20, a position of 15 and a declared length of 8, only 5 bytes remain,
  // so the track ends.
  if (length > (uint32_t)(track->length - *pos)) return SYSTEM_TRACK_END;
  MidiEventNode* node = newMidiEvent(time, status, metaType, 0);
  if (!node) return SYSTEM_NO_MEMORY;
  if (length != 0) {
    node->data = (uint8_t*)malloc(length);
    if (node->data) {
      memcpy(node->data, track->data + *pos, length);
      node->length = length;
    } else {
      printf("Out of memory");
    }
  }
  *pos += (int)length;
  list->append(node);
  if (status == META_EVENT && metaType == META_END_OF_TRACK) return SYSTEM_TRACK_END;
  return SYSTEM_APPENDED;
}

}  // namespace

// Accepts format 0 or 1 with a 6-byte header. On failure the tracks read so far stay allocated for
// freeMidiFile.
bool readMidiFile(MidiFileData* file, FILE* in) {
  uint8_t id[4];
  if (fread(id, 1, 4, in) != 4 || memcmp(id, "MThd", 4) != 0) return false;
  uint32_t headerLength, format, trackCount, division;
  if (!readBigEndian(in, 4, &headerLength) || headerLength != 6) return false;
  if (!readBigEndian(in, 2, &format) || format > 1) return false;
  if (!readBigEndian(in, 2, &trackCount) || !readBigEndian(in, 2, &division)) return false;
  file->division = (uint16_t)division;
  file->trackCount = (int)trackCount;
  // At least one entry is allocated, so a file with no tracks still gets a non-null array.
  file->tracks = (MidiTrackData*)calloc(trackCount ? trackCount : 1, sizeof(MidiTrackData));
  if (!file->tracks) {
    printf("Out of memory");
    file->trackCount = 0;
    return false;
  }
  for (int i = 0; i < file->trackCount; i++) {
    if (!readTrackChunk(in, &file->tracks[i])) return false;
  }
  return true;
}

void freeMidiFile(MidiFileData* file) {
  for (int i = 0; file->tracks && i < file->trackCount; i++) free(file->tracks[i].data);
  free(file->tracks);
  file->tracks = nullptr;
  file->trackCount = 0;
}

// Each byte adds 7 bits, and a set high bit means more follow. For example, 0x81 0x00 gives 1,
// then 128, then 128 + 0 = 128. If the track ends in the middle, the result is false.
bool readVarLen(const MidiTrackData* track, int* position, uint32_t* value) {
  *value = 0;
  while (*position < track->length) {
    uint8_t b = track->data[(*position)++];
    *value += b & 0x7F;
    if (b < 0x80) return true;
    *value *= 128;
  }
  return false;
}

MidiEventNode* newMidiEvent(uint32_t time, uint8_t status, uint8_t data1, uint8_t data2) {
  MidiEventNode* node = (MidiEventNode*)calloc(1, sizeof(MidiEventNode));
  if (!node) {
    printf("Out of memory");
    return nullptr;
  }
  node->time = time;
  node->status = status;
  node->data1 = data1;
  node->data2 = data2;
  return node;
}

MidiEventNode* parseTrack(const MidiTrackData* track) {
  EventListBuilder list;
  int pos = 0;
  uint32_t time = 0;
  uint8_t runningType = 0, runningChannel = 0;
  while (pos < track->length) {
    uint32_t delta;
    // A delta time must be followed by at least one byte, or the track is finished.
    if (!readVarLen(track, &pos, &delta) || pos >= track->length) break;
    time += delta;
    uint8_t b = track->data[pos++];
    if (b >= 0xF0) {
      SystemResult result = parseSystemEvent(track, &pos, time, b, &list);
      if (result == SYSTEM_NO_MEMORY) {
        freeEventList(list.head);
        return nullptr;
      }
      if (result == SYSTEM_TRACK_END) break;
      continue;
    }
    uint8_t first = b;
    // A status byte sets the running type and channel for later data-only events, then the first
    // data byte follows it.
    if (b >= 0x80) {
      runningType = b >> 4;
      runningChannel = b & 0x0F;
      if (pos >= track->length) break;
      first = track->data[pos++] & 0x7F;
    }
    if (runningType == 0) continue;  // a data byte before any status byte
    uint8_t second = 0;
    if (hasSecondDataByte(runningType)) {
      if (pos >= track->length) break;
      second = track->data[pos++] & 0x7F;
    }
    // The status is rebuilt from the running type and channel, so running-status events get a full
    // status byte.
    MidiEventNode* node = newMidiEvent(time, (uint8_t)(runningType << 4 | runningChannel), first, second);
    if (!node) {
      freeEventList(list.head);
      return nullptr;
    }
    list.append(node);
  }
  return list.head;
}

MidiEventNode* mergeTracks(const MidiFileData* file) {
  if (file->trackCount == 0) return nullptr;
  MidiEventNode** heads = (MidiEventNode**)calloc(file->trackCount, sizeof(MidiEventNode*));
  if (!heads) {
    printf("Out of memory");
    return nullptr;
  }
  // Only tracks that still hold events are scanned; they stay in track order.
  int active = 0;
  for (int i = 0; i < file->trackCount; i++) {
    // Tracks that parse to nothing are not kept. The next track overwrites the same slot.
    heads[active] = parseTrack(&file->tracks[i]);
    if (heads[active]) active++;
  }
  EventListBuilder merged;
  for (;;) {
    int best = -1;
    uint32_t bestTime = MERGE_TIME_LIMIT;
    for (int i = 0; i < active; i++) {
      // The strict comparison sends ties to the lowest slot, so of events at the same tick, the
      // one from the earlier track comes first.
      if (heads[i]->time < bestTime) {
        best = i;
        bestTime = heads[i]->time;
      }
    }
    if (best < 0) break;
    MidiEventNode* node = heads[best];
    heads[best] = node->next;
    merged.append(node);
    if (!heads[best]) {
      // Shifting the later heads down keeps the active slots packed and in track order.
      memmove(heads + best, heads + best + 1, (active - best - 1) * sizeof(MidiEventNode*));
      active--;
    }
  }
  for (int i = 0; i < active; i++) freeEventList(heads[i]);  // events past the time limit
  free(heads);
  return merged.head;
}

void freeEventList(MidiEventNode* list) {
  while (list) {
    MidiEventNode* next = list->next;
    free(list->data);
    free(list);
    list = next;
  }
}

MidiEventNode* readMidiEvents(FILE* in, uint16_t* divisionOut) {
  MidiFileData file = {};
  if (!readMidiFile(&file, in)) {
    freeMidiFile(&file);
    return nullptr;
  }
  if (divisionOut) *divisionOut = file.division;
  MidiEventNode* list = mergeTracks(&file);
  // The merged events own their data, so the file's track bytes can be freed here.
  freeMidiFile(&file);
  return list;
}

MidiEventNode* loadMidiEvents(const char* path, uint16_t* divisionOut) {
  FILE* in = openRegularFile(path);  // a FIFO named as a tune would block the game
  if (!in) return nullptr;
  MidiEventNode* list = readMidiEvents(in, divisionOut);
  fclose(in);
  return list;
}

MidiStreamRecord* buildStreamBuffer(const MidiEventNode* list, int* sizeOut) {
  *sizeOut = 0;
  size_t nodes = 0;
  for (const MidiEventNode* n = list; n; n = n->next) nodes++;
  // This keeps the byte size reported in sizeOut within an int.
  if (nodes > (size_t)INT_MAX / sizeof(MidiStreamRecord)) {
    printf("Out of memory");
    return nullptr;
  }
  // At least one record is allocated, so an empty list still returns a buffer, with size 0.
  MidiStreamRecord* records = (MidiStreamRecord*)calloc(nodes ? nodes : 1, sizeof(MidiStreamRecord));
  if (!records) {
    printf("Out of memory");
    return nullptr;
  }
  int count = 0;
  for (const MidiEventNode* n = list; n; n = n->next) {
    uint32_t event;
    if (isChannelMessage(n->status)) {
      event = MIDI_RECORD_SHORT | (n->status | 0x80u) | (uint32_t)n->data1 << 8 | (uint32_t)n->data2 << 16;
    } else if (n->status == META_EVENT && n->data1 == META_TEMPO && n->data && n->length >= 3) {
      // The three tempo bytes are packed most significant first below the tempo flag. All other
      // meta and system events are skipped.
      event = MIDI_RECORD_TEMPO | (uint32_t)n->data[0] << 16 | (uint32_t)n->data[1] << 8 | n->data[2];
    } else {
      continue;
    }
    records[count].deltaTime = n->time;
    records[count].event = event;
    count++;
  }
  // Absolute ticks become ticks since the record before.
  uint32_t previous = 0;
  // Records first hold absolute ticks, then each becomes the difference from the one before. Ticks
  // 0, 96 and 96 become 0, 96 and 0.
  for (int i = 0; i < count; i++) {
    uint32_t time = records[i].deltaTime;
    records[i].deltaTime = time - previous;
    previous = time;
  }
  // Only the last record carries the callback flag.
  if (count > 0) records[count - 1].event |= MIDI_RECORD_CALLBACK;
  *sizeOut = count * (int)sizeof(MidiStreamRecord);
  return records;
}
