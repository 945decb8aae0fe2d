// A weak stopMusic for builds where the music player is not linked in yet:
// the sound bank stops the music when it closes the device. The music
// player's own definition replaces it.
#include "music/music.h"

__attribute__((weak)) void stopMusic() {}
