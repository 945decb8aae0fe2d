// "game.cfg": the seven settings kept between runs.
#pragma once

// Reads the settings (before any archive is mounted). A missing file prints
// a message and leaves the initial values; each line is matched as fscanf
// matches it, so a missing or misplaced line may leave later ones unread.
void readConfig();
// Writes all seven settings back, replacing the file only once the new one
// is complete.
void writeConfig();
