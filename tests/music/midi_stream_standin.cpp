// The stand-in MIDI stream service (see midi_stream_standin.h).
#include "tests/music/midi_stream_standin.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "music/midi_stream.h"

// State shared by the test's thread (open, queue, start, stop, advance) and the stream's own
// thread in run(). Every field below is read and written under `lock`. `wake` carries both
// signals: that work is waiting (busy or stopping is set) and that it is finished (busy is
// cleared).
struct MidiStream {
  std::mutex lock;
  std::condition_variable wake;
  MidiStreamCallback callback = nullptr;
  MidiStreamPiece* piece = nullptr;  // the queued piece
  int next = 0;                      // its next record
  uint32_t waited = 0;               // ticks already waited for that record
  uint64_t budget = 0;               // ticks the test has let pass and not yet used
  bool started = false;
  bool busy = false;  // the thread is using up the budget
  bool stopping = false;
  std::thread thread;

  void run();
  void playDue(std::unique_lock<std::mutex>& held);
};

namespace {
std::mutex g_logLock;
StandInLog g_log;
bool g_failOpen = false;
MidiStream* g_open = nullptr;  // touched by the test's thread only
}  // namespace

// Plays queued records for as long as the budget covers them. Example: budget 5 and a record with
// delta 3 when nothing was waited yet: due is 3, the budget drops to 2 and the record plays. If
// the next delta is 4, due is 4, which is more than 2, so waited becomes 2 and the call returns;
// that record then needs only 2 more ticks. The caller must hold `held`, and it is held again on
// return.
void MidiStream::playDue(std::unique_lock<std::mutex>& held) {
  while (piece && started) {
    const MidiStreamRecord& record = piece->records[next];
    // waited only grows by a budget smaller than due, so it stays below deltaTime and this
    // subtraction cannot wrap.
    uint32_t due = record.deltaTime - waited;
    if (budget < due) {
      waited += (uint32_t)budget;
      budget = 0;
      return;
    }
    budget -= due;
    waited = 0;
    next++;
    {
      std::lock_guard<std::mutex> log(g_logLock);
      g_log.played.push_back(record.event);
    }
    MidiStreamPiece* current = piece;
    // The piece is done once the records played cover its byte size. `piece` is cleared before the
    // unlock because queueMidiStreamPiece refuses while a piece is set, and the callback has to
    // queue the next one.
    bool done = next * (int)sizeof(MidiStreamRecord) >= piece->bytes;
    if (done) piece = nullptr;
    // Callbacks run without the lock: they queue the next piece.
    held.unlock();
    // For the same record the PLAYED report comes before PIECE_DONE. Both pass the pointer saved
    // before `piece` was cleared.
    if (record.event & MIDI_RECORD_CALLBACK) callback(this, MIDI_STREAM_CALLBACK_PLAYED, current);
    if (done) callback(this, MIDI_STREAM_PIECE_DONE, current);
    held.lock();
  }
  budget = 0;  // with nothing queued the time passes unused
}

// The stream's thread sleeps until standInAdvance sets busy or stopMidiStream sets stopping. After
// each pass it clears busy and notifies, which releases the standInAdvance call waiting for it.
void MidiStream::run() {
  std::unique_lock<std::mutex> held(lock);
  for (;;) {
    // The predicate covers spurious wakeups and a notify sent before this wait began.
    wake.wait(held, [this] { return stopping || busy; });
    if (stopping) return;
    playDue(held);
    busy = false;
    wake.notify_all();
  }
}

// With standInFailOpen(true) this returns nullptr and logs no open. Otherwise the new stream
// becomes the one standInAdvance drives, in place of any earlier one.
MidiStream* openMidiStream(MidiStreamCallback callback) {
  if (g_failOpen) return nullptr;
  MidiStream* stream = new MidiStream;
  stream->callback = callback;
  stream->thread = std::thread(&MidiStream::run, stream);
  g_open = stream;
  std::lock_guard<std::mutex> log(g_logLock);
  g_log.opens++;
  return stream;
}

void setMidiStreamDivision(MidiStream*, uint16_t) {}

bool queueMidiStreamPiece(MidiStream* stream, MidiStreamPiece* piece) {
  std::lock_guard<std::mutex> held(stream->lock);
  // Refuses a second piece while one is queued, a piece with no bytes, and any piece after stop.
  if (stream->stopping || stream->piece || piece->bytes <= 0) return false;
  stream->piece = piece;
  stream->next = 0;
  std::lock_guard<std::mutex> log(g_logLock);
  // Logs the piece's size in records; for example a piece of 3000 records' bytes logs 3000.
  g_log.piecesQueued.push_back(piece->bytes / (int)sizeof(MidiStreamRecord));
  return true;
}

void startMidiStream(MidiStream* stream) {
  std::lock_guard<std::mutex> held(stream->lock);
  stream->started = true;
}

// Sets stopping and drops the piece under the lock, then joins outside it, since run() needs the
// lock to see stopping. Later queue calls are refused.
void stopMidiStream(MidiStream* stream) {
  {
    std::lock_guard<std::mutex> held(stream->lock);
    stream->stopping = true;
    stream->piece = nullptr;
  }
  stream->wake.notify_all();
  if (stream->thread.joinable()) stream->thread.join();
}

// Deletes only after stopMidiStream has joined the thread, so run() no longer touches the object.
void closeMidiStream(MidiStream* stream) {
  stopMidiStream(stream);
  if (g_open == stream) g_open = nullptr;
  delete stream;
  std::lock_guard<std::mutex> log(g_logLock);
  g_log.closes++;
}

void standInReset() {
  std::lock_guard<std::mutex> log(g_logLock);
  g_log = StandInLog();
  g_failOpen = false;
}

void standInFailOpen(bool fail) { g_failOpen = fail; }

// Blocks the test's thread until run() has used the budget and cleared busy. With no open stream
// the ticks are dropped. Unused budget does not carry over, because playDue zeroes it when nothing
// is queued.
void standInAdvance(uint32_t ticks) {
  MidiStream* stream = g_open;
  if (!stream) return;
  std::unique_lock<std::mutex> held(stream->lock);
  stream->budget += ticks;
  stream->busy = true;
  stream->wake.notify_all();
  stream->wake.wait(held, [stream] { return !stream->busy; });
}

StandInLog standInLog() {
  std::lock_guard<std::mutex> log(g_logLock);
  return g_log;
}
