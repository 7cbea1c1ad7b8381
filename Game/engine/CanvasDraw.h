#pragma once

#include <cstdint>
#include <vector>

#include "engine/DrawChoice.h"

// The part of a texture that a quad shows: (u0, v0) its top-left and (u1, v1) its
// bottom-right corner in texture coordinates (v = 0 is the picture's top row), the texels it
// spans, whether all of them are opaque, beyond which sides the texture is not (OpenSide,
// DrawChoice.h), and a share of it that is opaque (what it hides of what lies below).
struct TexturePart {
  unsigned texture = 0;
  float u0 = 0;
  float v0 = 0;
  float u1 = 1;
  float v1 = 1;
  float texelsWide = 0;
  float texelsHigh = 0;
  bool opaque = false;
  unsigned openSides = 0;
  PartShare opaqueShare;

  bool operator==(const TexturePart&) const = default;
};

// What one draw of the canvas puts on the picture, kept so that a frame can be compared with
// the one before it and drawn later (Canvas.cpp records, CanvasRecorder compares). A plain
// value: two draws with equal fields put the same pixels on the same picture.
struct CanvasDraw {
  enum Shape : std::uint8_t { kTexturedQuad, kFilledQuad, kFilledFan };

  Shape shape = kFilledQuad;
  TexturePart part;  // textured quads only
  // A quad's bottom-left corner and size in world units.
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  float color[4] = {};
  int blendSource = 0;
  int blendDestination = 0;
  float modelView[16] = {};
  // A fan's points (x, y pairs, its centre first): this many pairs from this float on, in
  // the frame's fan points.
  int fanFirst = 0;
  int fanPoints = 0;

  bool operator==(const CanvasDraw&) const = default;
};

// Where a frame lands: the viewport in the bound framebuffer's pixels.
struct CanvasTarget {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const CanvasTarget&) const = default;
};

// One frame's draws in order, with the points of its fans.
struct CanvasFrameRecord {
  CanvasTarget target;
  std::vector<CanvasDraw> draws;
  std::vector<float> fanPoints;
};
