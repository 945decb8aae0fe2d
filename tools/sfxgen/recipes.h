// The game's sound effects: one recipe per sample number, in the order of
// "data/sound.txt".
#pragma once
#include "tools/sfxgen/synth.h"

struct Recipe {
  const char* file;         // file name below data/sound/
  const char* description;  // what it sounds like
  void (*build)(Sound& out);
  double seconds;
  double loudness;  // RMS of the loudest 50 ms; 0 for a silent placeholder
  bool loops;       // made to repeat seamlessly (no fade-out)
};

extern const Recipe RECIPES[];
extern const int RECIPE_COUNT;
