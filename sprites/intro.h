// The optional start-up intro: a fading logo with "PRESENTS", then a picture.
// It runs in the main loop's frames: startIntro once, then one drawIntroFrame
// a frame until it has ended or a skip key is held.
#pragma once

// Starts the sequence on the game clock (at most once a run); false when it
// has been shown already.
bool startIntro();
// True from startIntro until stopIntro.
bool introPlaying();
// Draws the frame of the sequence due at the game clock; true once the
// sequence has run to its end.
bool drawIntroFrame();
// Escape, Space or F10 held: the sequence is skipped. The keys are left set.
bool introSkipKeyHeld();
void stopIntro();
