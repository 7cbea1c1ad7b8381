#pragma once

#include "Canvas.h"
#include "Typesetter.h"

namespace assetgen {

// The game's piece types, in the order of its piece image sets.
enum class Figure { Pawn = 0, King, Queen, Rook, Knight, Bishop };
inline constexpr int kFigureCount = 6;

enum class Side { White, Black };

// Draws a chess figure from the DejaVu chess glyphs, the pawn and the bishop from shapes of the
// same weight (DrawnFigures.h): white figures in ivory with dark lines and a dark rim, black
// figures in ebony with light lines and a light rim, so that both read on light and dark
// squares; with a soft shadow. `emSize` is the glyph size in pixels; the figure stands
// centred on `base`, the middle of its foot.
void DrawFigure(Canvas& canvas, Typesetter& typesetter, Figure figure, Side side, PointF base,
                float emSize);

}  // namespace assetgen
