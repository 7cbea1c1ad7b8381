#pragma once

#include <string>

#include "engine/CVector2.h"

// What a sprite folder's "shiftCenter.xml" says about the two images of one language: each
// shift is canvas pixels from the canvas centre to the image centre, x positive to the
// left, y positive upwards. Shifts that no entry gives are 0 (the image is centred).
struct SpriteLayout {
  CVector2 firstShift;
  CVector2 secondShift;
  bool hasSecondImage = false;
};

// Reads the layout file at `path` for the images "<language>_1.png" and "<language>_2.png".
// A missing, oversized or malformed file is reported on the console and gives the centred
// layout of a one-image sprite; a file that cannot be read is set aside as NAME.bad.
SpriteLayout ReadSpriteLayout(const std::string& path, const std::string& language);
