// The MIDI stream service on Linux: a thread per open stream plays the queued
// records into the synthesizer at the song's tempo and streams the rendered
// samples through OpenAL, on a second context of the sound effects' device so
// that the effects' listener gain never touches the music.
#include "music/midi_stream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "audio/audio_device.h"
#include "music/midi_synth.h"

namespace {

constexpr int OUTPUT_BUFFERS = 4;
constexpr int BLOCK_FRAMES = 1024;  // about 23 ms at 44.1 kHz
constexpr int DEFAULT_RATE = 44100;
constexpr uint32_t DEFAULT_TEMPO = 500000;  // microseconds per quarter note

PFNALCSETTHREADCONTEXTPROC g_setThreadContext = nullptr;
bool g_unavailable = false;  // an open failed once: the music stays off for the run
int g_sampleRate = DEFAULT_RATE;

bool prepareService(ALCdevice* device) {
  if (!device) {
    printf("No audio device: the game plays without music\n");
    return false;
  }
  if (!alcIsExtensionPresent(device, "ALC_EXT_thread_local_context")) {
    printf("OpenAL lacks thread-local contexts: the game plays without music\n");
    return false;
  }
  g_setThreadContext = (PFNALCSETTHREADCONTEXTPROC)alcGetProcAddress(device, "alcSetThreadContext");
  if (!g_setThreadContext) return false;
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  if (rate > 0) g_sampleRate = rate;
  return openMidiSynth(g_sampleRate);
}

}  // namespace

struct MidiStream {
  std::mutex lock;
  std::condition_variable wake;
  MidiStreamCallback callback = nullptr;
  ALCcontext* context = nullptr;
  std::thread thread;
  bool stopping = false;

  // Playback position, guarded by `lock`.
  MidiStreamPiece* piece = nullptr;
  int next = 0;            // the next record of the piece
  bool nextTimed = false;  // its delta is already counted in untilNext
  double untilNext = 0;    // samples until it is due
  uint16_t division = 96;
  uint32_t tempo = DEFAULT_TEMPO;
  // The piece whose callback-flagged record went into the block being rendered.
  MidiStreamPiece* flaggedPiece = nullptr;

  double samplesPerTick() const;
  void playDueRecords(std::unique_lock<std::mutex>& held);
  MidiStreamPiece* renderBlock(int16_t* frames, int count);
  void fillBuffer(ALuint buffer, MidiStreamPiece** heardReport);
  void run();
};

double MidiStream::samplesPerTick() const {
  if (division & 0x8000) {  // SMPTE: frames per second and ticks per frame
    int framesPerSecond = -(int8_t)(division >> 8);
    int ticksPerFrame = division & 0xFF;
    if (framesPerSecond <= 0 || ticksPerFrame == 0) return 0;
    return (double)g_sampleRate / (framesPerSecond * ticksPerFrame);
  }
  if (division == 0) return 0;
  return (double)tempo * g_sampleRate / (1000000.0 * division);
}

// Plays every record due now. A finished piece is reported at once, with the
// lock released, since the player's callback queues the next piece from it;
// the flagged record is reported later, once its block has been heard.
void MidiStream::playDueRecords(std::unique_lock<std::mutex>& held) {
  while (piece && !stopping) {
    const MidiStreamRecord& record = piece->records[next];
    if (!nextTimed) {
      untilNext += record.deltaTime * samplesPerTick();
      nextTimed = true;
    }
    if (untilNext > 0) return;
    uint32_t kind = record.event & MIDI_RECORD_KIND_MASK;
    if (kind == MIDI_RECORD_SHORT)
      sendMidiMessage(record.event & MIDI_RECORD_PARAM_MASK);
    else if (kind == MIDI_RECORD_TEMPO)
      tempo = record.event & MIDI_RECORD_PARAM_MASK;
    if (record.event & MIDI_RECORD_CALLBACK) flaggedPiece = piece;
    next++;
    nextTimed = false;
    if (next * (int)sizeof(MidiStreamRecord) < piece->bytes) continue;
    MidiStreamPiece* finished = piece;
    piece = nullptr;
    held.unlock();
    callback(this, MIDI_STREAM_PIECE_DONE, finished);
    held.lock();
  }
}

// Renders `count` frames, splitting the block wherever a record falls due.
// Returns the piece whose flagged record played in the block, or null.
MidiStreamPiece* MidiStream::renderBlock(int16_t* frames, int count) {
  int done = 0;
  while (done < count) {
    int step = count - done;
    {
      std::unique_lock<std::mutex> held(lock);
      playDueRecords(held);
      if (piece && nextTimed && untilNext < step) step = std::max(1, (int)std::ceil(untilNext));
      if (piece) untilNext -= step;
    }
    renderMidiSynth(frames + 2 * done, step);
    done += step;
  }
  std::lock_guard<std::mutex> held(lock);
  MidiStreamPiece* flagged = flaggedPiece;
  flaggedPiece = nullptr;
  return flagged;
}

void MidiStream::fillBuffer(ALuint buffer, MidiStreamPiece** heardReport) {
  int16_t block[BLOCK_FRAMES * 2];
  *heardReport = renderBlock(block, BLOCK_FRAMES);
  alBufferData(buffer, AL_FORMAT_STEREO16, block, sizeof(block), g_sampleRate);
}

void MidiStream::run() {
  g_setThreadContext(context);
  ALuint source = 0, buffers[OUTPUT_BUFFERS] = {};
  MidiStreamPiece* heardReports[OUTPUT_BUFFERS] = {};  // to report once each buffer has played
  alGenSources(1, &source);
  alGenBuffers(OUTPUT_BUFFERS, buffers);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  for (int i = 0; i < OUTPUT_BUFFERS; i++) fillBuffer(buffers[i], &heardReports[i]);
  alSourceQueueBuffers(source, OUTPUT_BUFFERS, buffers);
  alSourcePlay(source);
  auto blockTime = std::chrono::milliseconds(1000 * BLOCK_FRAMES / g_sampleRate / 2 + 1);
  std::unique_lock<std::mutex> held(lock);
  while (!stopping) {
    wake.wait_for(held, blockTime);
    if (stopping) break;
    held.unlock();
    ALint processed = 0, state = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      int slot = (int)(std::find(buffers, buffers + OUTPUT_BUFFERS, buffer) - buffers);
      if (slot == OUTPUT_BUFFERS) continue;
      if (heardReports[slot]) callback(this, MIDI_STREAM_CALLBACK_PLAYED, heardReports[slot]);
      fillBuffer(buffer, &heardReports[slot]);
      alSourceQueueBuffers(source, 1, &buffer);
    }
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source);  // it ran dry: go on
    held.lock();
  }
  held.unlock();
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  alDeleteBuffers(OUTPUT_BUFFERS, buffers);
  g_setThreadContext(nullptr);
}

MidiStream* openMidiStream(MidiStreamCallback callback) {
  if (g_unavailable) return nullptr;
  ALCdevice* device = audioDevice();
  ALCcontext* context = prepareService(device) ? alcCreateContext(device, nullptr) : nullptr;
  if (!context) {
    g_unavailable = true;
    return nullptr;
  }
  resetMidiSynth();
  MidiStream* stream = new MidiStream;
  stream->callback = callback;
  stream->context = context;
  return stream;
}

void setMidiStreamDivision(MidiStream* stream, uint16_t division) {
  std::lock_guard<std::mutex> held(stream->lock);
  stream->division = division;
}

bool queueMidiStreamPiece(MidiStream* stream, MidiStreamPiece* piece) {
  std::lock_guard<std::mutex> held(stream->lock);
  // A report that comes in while the stream stops queues nothing.
  if (stream->stopping || stream->piece || piece->bytes < (int)sizeof(MidiStreamRecord)) return false;
  stream->piece = piece;
  stream->next = 0;
  stream->nextTimed = false;
  return true;
}

void startMidiStream(MidiStream* stream) {
  if (!stream->thread.joinable()) stream->thread = std::thread(&MidiStream::run, stream);
}

void stopMidiStream(MidiStream* stream) {
  {
    std::lock_guard<std::mutex> held(stream->lock);
    stream->stopping = true;
    stream->piece = nullptr;
  }
  stream->wake.notify_all();
  if (stream->thread.joinable()) stream->thread.join();
  resetMidiSynth();
}

void closeMidiStream(MidiStream* stream) {
  stopMidiStream(stream);
  alcDestroyContext(stream->context);
  delete stream;
}
