// The music player and the music control of music/music.h.
//
// The stream's callback runs on the stream's thread and takes no lock. It
// works only on what it is handed: the song is the owner of the piece it
// reports and the next piece goes on the stream it is handed, never through
// g_streamSong or g_midiStream, which the main thread sets and clears. The
// stream reports no more once stopMidiStream returns, and a song's stream
// is stopped before the song is freed, so the piece's song is alive in every
// report; `playing` is atomic, and only one piece is queued at a time, so the
// callback alone touches `header` and `position` while the stream plays.
#include "music/music_player.h"

#include <cstdlib>
#include <new>

#include "audio/audio_device.h"
#include "music/music.h"

MidiSong* g_song = nullptr;
std::atomic<MidiSong*> g_streamSong{nullptr};
MidiStream* g_midiStream = nullptr;

MidiSong* loadSong(const char* path) {
  MidiSong* song = new (std::nothrow) MidiSong();
  if (!song) return nullptr;
  MidiEventNode* list = loadMidiEvents(path, &song->timeDivision);
  if (!list) {
    delete song;
    return nullptr;
  }
  song->events = buildStreamBuffer(list, &song->size);
  song->position = 0;
  song->ready = song->events != nullptr;
  freeEventList(list);
  return song;
}

void freeSong(MidiSong* song) {
  stopStream();
  free(song->events);
  delete song;
}

void feedNextChunk(MidiSong* song, MidiStream* stream) {
  if (!song->ready || !song->events) return;
  int remaining = song->size - song->position;
  if (remaining <= 0) return;
  int piece = remaining < MIDI_CHUNK_BYTES ? remaining : MIDI_CHUNK_BYTES;
  song->header.records = song->events + song->position / (int)sizeof(MidiStreamRecord);
  song->header.bytes = piece;
  song->header.owner = song;
  song->position += piece;
  queueMidiStreamPiece(stream, &song->header);
}

void midiStreamCallback(MidiStream* stream, MidiStreamMessage message, MidiStreamPiece* piece) {
  MidiSong* song = piece ? static_cast<MidiSong*>(piece->owner) : nullptr;
  if (!song || !song->ready || piece != &song->header) return;
  if (message == MIDI_STREAM_PIECE_DONE)
    feedNextChunk(song, stream);
  else if (message == MIDI_STREAM_CALLBACK_PLAYED)
    song->playing = 0;
}

void startSong(MidiSong* song) {
  stopStream();
  g_midiStream = openMidiStream(midiStreamCallback);
  if (!g_midiStream) return;
  song->position = 0;
  song->playing = 1;
  g_streamSong = song;
  setMidiStreamDivision(g_midiStream, song->timeDivision);
  feedNextChunk(song, g_midiStream);
  startMidiStream(g_midiStream);
}

void stopStream() {
  if (!g_midiStream) return;
  g_streamSong = nullptr;
  stopMidiStream(g_midiStream);
  closeMidiStream(g_midiStream);
  g_midiStream = nullptr;
}

// The music plays on its own audio context at full volume: the effect volume
// never reaches it, so there is nothing to set here.
void playMusic(const char* file) {
  setAudioDeviceUser(stopMusic);  // the device stops the music before it closes
  if (file) {
    if (g_song) freeSong(g_song);
    g_song = loadSong(file);
  }
  if (g_song) startSong(g_song);
}

void stopMusic() {
  if (!g_song) return;
  stopStream();
  freeSong(g_song);
  g_song = nullptr;
}

int isMusicPlaying() {
  MidiSong* song = g_streamSong.load();
  return song ? song->playing.load() : 0;
}
