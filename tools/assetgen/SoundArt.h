#pragma once

#include "OutputFolder.h"

namespace assetgen {

// The eight sound effects at the top of the resource folder, as 16-bit mono WAV files:
// "click", "knock", "win", "loose", "draw", "error", "check", "select".
void WriteSoundEffects(const OutputFolder& out);

// The background music "fon_game.mp3": a calm stereo loop of a little over a minute.
void WriteMusic(const OutputFolder& out);

}  // namespace assetgen
