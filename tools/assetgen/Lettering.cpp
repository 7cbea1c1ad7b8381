/*
 * Letters one line of text. DrawTextCentred renders it with the Typesetter and places the mask
 * from where its ink and capitals lie. PaintText then layers shadow, outline and fill from that
 * mask, each later layer painted over the earlier.
 */
#include "Lettering.h"

#include <cmath>

namespace assetgen {
namespace {

// Paints a rendered text with its mask's top-left corner at (left, top).
void PaintText(Canvas& canvas, const TextStyle& style, const RenderedText& text, int left,
               int top) {
  // The padding leaves room for the outline's growth plus one pixel, and for three blur radii of
  // shadow spread; outline 2.5 with blur 2 gives ceil(3.5) + 6 = 10.
  const int margin = static_cast<int>(std::ceil(style.outlineWidth + 1.0f)) + 3 * style.shadowBlur;
  Mask glyphs = text.mask.Padded(margin);
  if (style.embolden > 0.0f) {
    glyphs = glyphs.Dilated(style.embolden);
  }
  const int x = left - margin;
  const int y = top - margin;
  // The outline is the dilated glyphs painted under the fill, so only its ring beyond the glyphs
  // shows; the shadow is cast from this larger body.
  Mask body = style.outlineWidth > 0.0f ? glyphs.Dilated(style.outlineWidth) : glyphs;
  if (style.shadowOffset > 0.0f || style.shadowBlur > 0) {
    const Mask shadow = style.shadowBlur > 0 ? body.Blurred(style.shadowBlur) : body;
    const int offset = static_cast<int>(std::lround(style.shadowOffset));
    shadow.PaintOnto(canvas, x + offset, y + offset, Solid(style.shadow));
  }
  if (style.outlineWidth > 0.0f) {
    body.PaintOnto(canvas, x, y, Solid(style.outline));
  }
  glyphs.PaintOnto(canvas, x, y, style.fillPaint ? style.fillPaint : Solid(style.fill));
}

}  // namespace

void DrawTextCentred(Canvas& canvas, Typesetter& typesetter, const TextStyle& style,
                     const std::string& text, PointF centre) {
  const RenderedText rendered = typesetter.Render(style.typeface, text, style.size);
  const PixelRect ink = rendered.mask.ContentBounds();
  // Horizontal centring uses the ink's bounds, not the advance, so side bearings do not shift the
  // text.
  const float inkCentreX = static_cast<float>(ink.x) + static_cast<float>(ink.w) * 0.5f;
  const int left = static_cast<int>(std::lround(centre.x - inkCentreX));
  // Puts the baseline capHeight/2 below centre.y, so the middle of the capitals lands on it
  // whatever descenders the text has.
  const int top = static_cast<int>(
      std::lround(centre.y + rendered.capHeight * 0.5f - static_cast<float>(rendered.baselineY)));
  PaintText(canvas, style, rendered, left, top);
}

}  // namespace assetgen
