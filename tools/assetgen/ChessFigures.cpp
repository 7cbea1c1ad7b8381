/*
 * Draws chess figures onto a canvas. The pawn and bishop masks come from DrawnFigureMasks; the
 * other figures are built by rendering the white and black chess glyphs and placing both in one
 * shared frame. DrawFigure turns those masks into a silhouette, places it so its ink stands
 * centred on the base point, and then paints in layers. The shadow goes first, then the rim, then
 * the body and lines in colours that depend on the side.
 */
#include "ChessFigures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "DrawnFigures.h"
#include "Mask.h"

namespace assetgen {
namespace {

// U+2654 (white king) onwards: king, queen, rook, bishop, knight, pawn.
std::string GlyphOf(Figure figure, Side side) {
  int offset = 0;
  switch (figure) {
    case Figure::King:
      offset = 0;
      break;
    case Figure::Queen:
      offset = 1;
      break;
    case Figure::Rook:
      offset = 2;
      break;
    case Figure::Bishop:
      offset = 3;
      break;
    case Figure::Knight:
      offset = 4;
      break;
    case Figure::Pawn:
      offset = 5;
      break;
  }
  // White glyphs follow on from the base code by figure, and black ones sit 6 further on; a black
  // rook is 0x2654 + 2 + 6 = 0x265C.
  const int code = 0x2654 + offset + (side == Side::Black ? 6 : 0);
  std::string utf8;
  // Three-byte UTF-8: the top 4 bits go into a 1110xxxx lead byte, then two 10xxxxxx bytes carry 6
  // bits each.
  utf8 += static_cast<char>(0xE0 | (code >> 12));
  utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  utf8 += static_cast<char>(0x80 | (code & 0x3F));
  return utf8;
}

// Both glyphs of a figure in one frame: the white glyph gives the lines, the black one the
// body with its details cut out.
FigureMasks RenderFigure(Typesetter& typesetter, Figure figure, float emSize, int margin) {
  const RenderedText outline =
      typesetter.Render(Typeface::Sans, GlyphOf(figure, Side::White), emSize);
  const RenderedText solid =
      typesetter.Render(Typeface::Sans, GlyphOf(figure, Side::Black), emSize);
  // Both glyphs share one origin and baseline, so the frame takes the larger extent on each side
  // of them, plus the margin.
  const int originX = std::max(outline.originX, solid.originX) + margin;
  const int baselineY = std::max(outline.baselineY, solid.baselineY) + margin;
  const int width =
      originX +
      std::max(outline.mask.Width() - outline.originX, solid.mask.Width() - solid.originX) + margin;
  const int height =
      baselineY +
      std::max(outline.mask.Height() - outline.baselineY, solid.mask.Height() - solid.baselineY) +
      margin;
  FigureMasks masks;
  masks.outline = Mask(width, height);
  masks.solid = Mask(width, height);
  const auto place = [&](const RenderedText& text, Mask& into) {
    for (int y = 0; y < text.mask.Height(); ++y) {
      for (int x = 0; x < text.mask.Width(); ++x) {
        // Shifts each glyph so that its own origin lands on the shared originX and baselineY.
        into.Set(x + originX - text.originX, y + baselineY - text.baselineY, text.mask.At(x, y));
      }
    }
  };
  place(outline, masks.outline);
  place(solid, masks.solid);
  return masks;
}

}  // namespace

void DrawFigure(Canvas& canvas, Typesetter& typesetter, Figure figure, Side side, PointF base,
                float emSize) {
  // The rim is at least 1.5 px and grows with size; emSize 88 gives 2.0 and a margin of 10,
  // leaving room around the ink for the dilated rim.
  const float rim = std::max(1.5f, emSize / 44.0f);
  const int margin = static_cast<int>(std::ceil(rim)) + 8;
  const bool drawn = IsDrawnFromShapes(figure);
  const FigureMasks masks = drawn ? DrawnFigureMasks(figure, emSize, margin)
                                  : RenderFigure(typesetter, figure, emSize, margin);
  // The lines filled in, grown to take in whatever the solid body adds at its edge.
  const Mask silhouette = masks.outline.Filled().Max(masks.solid);
  const PixelRect ink = silhouette.ContentBounds();
  // Centres the ink horizontally on base.x; ink.x = 10, ink.w = 40 and base.x = 200 give left =
  // 170.
  const int left = static_cast<int>(std::lround(base.x - (ink.x + ink.w * 0.5f)));
  // Puts the bottom row of the ink on base.y.
  const int top = static_cast<int>(std::lround(base.y)) - (ink.y + ink.h);
  const float inkTop = static_cast<float>(top + ink.y);
  const float inkBottom = inkTop + static_cast<float>(ink.h);

  const Mask rimmed = silhouette.Dilated(rim);
  // emSize 80 gives a shadow shifted 3 px right and down.
  const int shadowShift = static_cast<int>(std::lround(emSize / 40.0f)) + 1;
  rimmed.Blurred(2).PaintOnto(canvas, left + shadowShift, top + shadowShift,
                              Solid(Hex(0x000000, 0.45f)));
  // Order matters: each layer covers the one before it, so the lines of a white figure go last,
  // and a black figure's rim shows through the cuts in its body.
  if (side == Side::White) {
    rimmed.PaintOnto(canvas, left, top, Solid(Hex(0x1E1208)));
    // Drawn figures have a face mask of their filled parts; glyph figures have none, so their
    // whole silhouette is used instead.
    const Mask& face = drawn ? masks.face : silhouette;
    face.PaintOnto(canvas, left, top,
                   VerticalGradient(inkTop, Hex(0xFFFDF3), inkBottom, Hex(0xD8C6A2)));
    masks.outline.PaintOnto(canvas, left, top, Solid(Hex(0x24160A)));
  } else {
    rimmed.PaintOnto(canvas, left, top, Solid(Hex(0xF1E6CC)));
    masks.solid.PaintOnto(canvas, left, top,
                          VerticalGradient(inkTop, Hex(0x55504A), inkBottom, Hex(0x141110)));
  }
}

}  // namespace assetgen
