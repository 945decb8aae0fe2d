// A stand-in of the MIDI stream service for the player's tests: it plays
// records on a thread of its own, but only as far as the test advances its
// manual clock, and logs what it was given and what it played.
#pragma once
#include <cstdint>
#include <vector>

struct StandInLog {
  int opens = 0;
  int closes = 0;
  std::vector<int> piecesQueued;  // records in each queued piece, in order
  std::vector<uint32_t> played;   // event words of the played records, in order
};

void standInReset();
void standInFailOpen(bool fail);
// Lets `ticks` of stream time pass on the open stream and returns once the
// stream's thread has played every record due by then (with its callbacks).
void standInAdvance(uint32_t ticks);
StandInLog standInLog();
