// The optional start-up intro: a fading logo with "PRESENTS", then a picture.
#pragma once

void playIntro();
