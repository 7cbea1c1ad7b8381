#pragma once

#include <string>

#include "Canvas.h"
#include "Paint.h"
#include "Typesetter.h"

namespace assetgen {

// How a piece of text is lettered: its face and size, its fill, and an optional outline and
// soft shadow beneath it.
struct TextStyle {
  Typeface typeface = Typeface::Serif;
  float size = 32.0f;  // pixels to the em
  Color fill = Hex(0xFFFFFF);
  // When set, replaces `fill`; painted in the canvas's coordinates.
  Paint fillPaint;
  float outlineWidth = 0.0f;
  Color outline = Hex(0x000000);
  float shadowOffset = 0.0f;
  int shadowBlur = 0;
  Color shadow = Hex(0x000000, 0.5f);
  // Thickens thin strokes by this many pixels (0: as the font draws them).
  float embolden = 0.0f;
};

// Draws a line of text centred horizontally on centre.x, with the middle of its capitals at
// centre.y.
void DrawTextCentred(Canvas& canvas, Typesetter& typesetter, const TextStyle& style,
                     const std::string& text, PointF centre);

}  // namespace assetgen
