// Sound cues of the game rules. The sound bank may be missing (no audio
// device, unit tests), so every cue checks for it.
#pragma once
#include "shell/game_state.h"
#include "sound/sound_bank.h"

// Plays a sample, never looping.
inline void playCue(int sample) {
  if (g_soundBank) g_soundBank->playSample(sample, false);
}

// Plays a sample unless it still sounds from an earlier cue.
inline void playCueUnique(int sample) {
  if (g_soundBank) g_soundBank->playSampleUnique(sample, false);
}
