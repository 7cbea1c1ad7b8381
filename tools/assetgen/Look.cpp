/*
 * Draws the shared wooden and parchment look: button faces, knobs, parchment panels, their soft
 * shadows and the two title styles. ColoursFor and SinkOf pick a face's colours and drop from its
 * ButtonState. DrawButton and DrawRoundButton then layer shadow, dark rim, gradient face and a
 * fading highlight in that order. DrawShadow blurs a rounded shape on a scratch canvas and paints
 * it offset, so it must be drawn before the thing it lies under.
 */
#include "Look.h"

#include <algorithm>
#include <cmath>

#include "Mask.h"
#include "Shapes.h"

namespace assetgen {
namespace {

struct PanelColours {
  Color top;
  Color bottom;
  Color rim;
  Color highlight;
};

PanelColours ColoursFor(ButtonState state) {
  switch (state) {
    case ButtonState::Normal:
      // Pressed turns the gradient dark at the top and dims the highlight, so the face looks
      // hollowed rather than domed.
      return {Hex(0xB9824A), Hex(0x74431D), kEdge, Hex(0xF2CF9A, 0.8f)};
    case ButtonState::Pressed:
      return {Hex(0x6A3C18), Hex(0x8E5A2C), kEdge, Hex(0xF2CF9A, 0.25f)};
    case ButtonState::Selected:
      return {Hex(0xF4D27E), Hex(0xC18E34), Hex(0x5A3A0E), Hex(0xFFF6D2, 0.9f)};
    case ButtonState::Dimmed:
      return {Hex(0x7D6A58), Hex(0x55463A), Hex(0x2A221C), Hex(0xD8C8B4, 0.35f)};
  }
  // Reached only for a value outside the four states; it returns value-initialised colours.
  return {};
}

// How far the face sinks when pressed.
float SinkOf(ButtonState state) {
  // DrawRoundButton's callers in the menu add the same 2 pixels so that symbols move with the
  // face.
  return state == ButtonState::Pressed ? 2.0f : 0.0f;
}

}  // namespace

// Dark on the light gold Selected face, pale on the grey Dimmed face, cream on the wood of the
// other two.
Color SymbolColour(ButtonState state) {
  switch (state) {
    case ButtonState::Selected:
      return Hex(0x3A2206);
    case ButtonState::Dimmed:
      return Hex(0xCFC2B2);
    case ButtonState::Normal:
    case ButtonState::Pressed:
      return kCream;
  }
  return kCream;
}

void DrawShadow(Canvas& canvas, const RectF& box, float radius, int blur, float offset,
                float opacity) {
  // Three blur radii plus two pixels on each side, so that the blur's falloff is not clipped by
  // the scratch canvas.
  const int margin = 3 * blur + 2;
  Canvas shape(static_cast<int>(std::ceil(box.w)) + 2 * margin,
               static_cast<int>(std::ceil(box.h)) + 2 * margin);
  FillRoundedRect(shape,
                  RectF{static_cast<float>(margin), static_cast<float>(margin), box.w, box.h},
                  radius, Solid(Hex(0x000000)));
  // Only the alpha is kept, so the black fill colour does not matter; the shadow's colour comes
  // from the paint below.
  const Mask shadow = Mask::FromAlpha(shape).Blurred(blur);
  // The scratch canvas's origin lies margin pixels up and left of the shape, so that is subtracted
  // after offsetting; blur 3 gives a margin of 11.
  shadow.PaintOnto(canvas, static_cast<int>(std::lround(box.x + offset)) - margin,
                   static_cast<int>(std::lround(box.y + offset)) - margin, Solid(Hex(0x100600)),
                   opacity);
}

void DrawButton(Canvas& canvas, Typesetter& typesetter, const RectF& box, const std::string& label,
                ButtonState state, float labelSize) {
  const PanelColours colours = ColoursFor(state);
  // About a third of the height, capped at 22; a 54-pixel button gets 17.28.
  const float radius = std::min(box.h * 0.32f, 22.0f);
  const float sink = SinkOf(state);
  // A pressed button loses its shadow and moves down by sink, as if pushed onto the table.
  if (state != ButtonState::Pressed) {
    DrawShadow(canvas, box, radius, 3, 3.0f, 0.55f);
  }
  // Only y moves; the label further down is centred on this moved face.
  const RectF face{box.x, box.y + sink, box.w, box.h};
  FillRoundedRect(canvas, face, radius, Solid(colours.rim));
  // 2.5 pixels of rim show around the gradient, and the radius shrinks by the same amount so the
  // rim stays even round the corners.
  const RectF inner{face.x + 2.5f, face.y + 2.5f, face.w - 5.0f, face.h - 5.0f};
  FillRoundedRect(canvas, inner, radius - 2.5f,
                  VerticalGradient(inner.y, colours.top, inner.Bottom(), colours.bottom));
  // A 1.2-pixel ring 1.5 pixels further in, fading to transparent 60% of the way down, lights only
  // the upper edge.
  StrokeRoundedRect(canvas, RectF{inner.x + 1.5f, inner.y + 1.5f, inner.w - 3.0f, inner.h - 3.0f},
                    radius - 4.0f, 1.2f,
                    VerticalGradient(inner.y, colours.highlight, inner.y + inner.h * 0.6f,
                                     WithAlpha(colours.highlight, 0.0f)));
  TextStyle style;
  style.typeface = Typeface::Serif;
  // With no size given, the label takes half the height, at most 34; a 54-high button gets 27,
  // which also selects the heavier 0.6 embolden.
  style.size = labelSize > 0.0f ? labelSize : std::min(box.h * 0.5f, 34.0f);
  style.fill = SymbolColour(state);
  style.embolden = style.size > 24.0f ? 0.6f : 0.35f;
  // Only the wooden states get a drop shadow under the label; the Selected and Dimmed faces carry
  // darker or muted text without one.
  if (state == ButtonState::Normal || state == ButtonState::Pressed) {
    style.shadowOffset = 2.0f;
    style.shadowBlur = 1;
    style.shadow = Hex(0x1A0C02, 0.8f);
  }
  const PointF centre = face.Centre();
  DrawTextCentred(canvas, typesetter, style, label, centre);
}

void DrawRoundButton(Canvas& canvas, PointF centre, float radius, ButtonState state) {
  const PanelColours colours = ColoursFor(state);
  const float sink = SinkOf(state);
  if (state != ButtonState::Pressed) {
    DrawShadow(canvas, RectF{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius,
               3, 3.0f, 0.55f);
  }
  const PointF face{centre.x, centre.y + sink};
  FillCircle(canvas, face, radius, Solid(colours.rim));
  // Same layers as DrawButton in round form: a rim 2.5 wide, then a highlight ring at radius − 5
  // that fades out by 0.3 radius below the centre.
  FillCircle(canvas, face, radius - 2.5f,
             VerticalGradient(face.y - radius, colours.top, face.y + radius, colours.bottom));
  StrokeCircle(canvas, face, radius - 5.0f, 1.2f,
               VerticalGradient(face.y - radius, colours.highlight, face.y + radius * 0.3f,
                                WithAlpha(colours.highlight, 0.0f)));
}

void DrawGoldKnob(Canvas& canvas, PointF centre, float radius) {
  FillCircle(canvas, centre, radius, Solid(kEdge));
  const float lit = radius * 0.3f;
  // The gradient's centre is moved up and left by 0.3 radius and reaches past the rim, so the
  // bright spot sits at the upper left and the lower right stays deep gold.
  FillCircle(canvas, centre, radius - 2.5f,
             RadialGradient(PointF{centre.x - lit, centre.y - lit}, radius * 1.3f, Hex(0xFFF4C8),
                            kDeepGold));
}

void DrawParchment(Canvas& canvas, const RectF& box, float radius) {
  // Frame, gilt and paper each sit 4 pixels inside the last, with the radius 4 smaller, so their
  // corners stay concentric.
  DrawShadow(canvas, box, radius, 6, 6.0f, 0.6f);
  FillRoundedRect(canvas, box, radius, Solid(Hex(0x4A2A12)));
  const RectF gilt{box.x + 4.0f, box.y + 4.0f, box.w - 8.0f, box.h - 8.0f};
  FillRoundedRect(canvas, gilt, radius - 4.0f,
                  VerticalGradient(gilt.y, kGold, gilt.Bottom(), kDeepGold));
  const RectF paper{gilt.x + 4.0f, gilt.y + 4.0f, gilt.w - 8.0f, gilt.h - 8.0f};
  FillRoundedRect(canvas, paper, radius - 8.0f,
                  VerticalGradient(paper.y, Hex(0xFBF1DA), paper.Bottom(), Hex(0xE8D3A8)));
}

TextStyle InkTitle(float size) {
  TextStyle style;
  style.typeface = Typeface::SerifItalic;
  style.size = size;
  style.fill = kInk;
  style.embolden = 0.5f;
  return style;
}

TextStyle GoldTitle(float size, const RectF& lettersBox) {
  TextStyle style;
  style.typeface = Typeface::SerifItalic;
  style.size = size;
  // The gradient runs across the letters box, so the box passed in should be the one the text is
  // centred in for light to dark to span the letters.
  style.fillPaint =
      VerticalGradient(lettersBox.y, Hex(0xFFF0B8), lettersBox.Bottom(), Hex(0xC98A2A));
  style.embolden = 0.8f;
  // Outline and shadow grow with size, at least 2 pixels each; at 140 the outline is 5 and the
  // shadow offset about 5.8.
  style.outlineWidth = std::max(2.0f, size / 28.0f);
  style.outline = Hex(0x2A1404);
  style.shadowOffset = std::max(2.0f, size / 24.0f);
  style.shadowBlur = 2;
  style.shadow = Hex(0x000000, 0.6f);
  return style;
}

}  // namespace assetgen
