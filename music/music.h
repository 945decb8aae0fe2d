// Level music control: one song at a time, played from a loose MIDI file.
#pragma once

// With a file name: frees the current song, loads that file and starts it.
// With nullptr: starts the current song again from its beginning.
void playMusic(const char* file);
// Stops playback and frees the current song.
void stopMusic();
// 1 while the streaming song has not yet played its last event, else 0.
int isMusicPlaying();
