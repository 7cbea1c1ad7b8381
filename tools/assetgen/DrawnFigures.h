#pragma once

#include "ChessFigures.h"
#include "Mask.h"

namespace assetgen {

// The masks a figure is painted from, in one frame so that they line up: its lines, which a
// white figure draws dark, and its body with the lines cut out, which a black figure fills.
// A figure drawn from shapes also has its face: the inside of its lines up to their middle,
// where a white figure's ivory goes, so that none shows outside a line whose edge falls
// between pixels.
struct FigureMasks {
  Mask outline{0, 0};
  Mask solid{0, 0};
  Mask face{0, 0};
};

// Whether the figure is drawn here from shapes rather than taken from the chess glyphs. The
// glyphs' bishop is their pawn with a cross on it, easily taken for a pawn at phone size, and
// their white pawn's small top ball reads as a hole; these two are drawn as a mitre and a
// round head instead, with the glyphs' line weight.
bool IsDrawnFromShapes(Figure figure);

// The masks of a figure drawn from shapes, as tall as the glyphs of `emSize` pixels (the
// pawn a little lower), with `margin` empty pixels around.
FigureMasks DrawnFigureMasks(Figure figure, float emSize, int margin);

}  // namespace assetgen
