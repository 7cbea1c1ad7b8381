#pragma once

#include "Canvas.h"

namespace assetgen {

// Small symbols for the round buttons, drawn centred on `centre` within about `size` pixels.

// A loudspeaker with sound waves, or with a cross when the sound is off.
void DrawSpeaker(Canvas& canvas, PointF centre, float size, Color colour, bool soundOn);

// A chevron pointing up or down.
void DrawChevron(Canvas& canvas, PointF centre, float size, Color colour, bool up);

// Two arrows chasing each other round: swap sides.
void DrawSwapArrows(Canvas& canvas, PointF centre, float size, Color colour);

// Four rounded tiles: a list of applications.
void DrawTiles(Canvas& canvas, PointF centre, float size, Color colour);

}  // namespace assetgen
