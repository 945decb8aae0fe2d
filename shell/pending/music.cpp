// Placeholder until the music player arrives: silence.
#include "music/music.h"

void playMusic(const char*) {}
void stopMusic() {}
int isMusicPlaying() { return 0; }
