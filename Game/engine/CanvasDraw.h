#pragma once

#include <cstdint>
#include <vector>

// What one draw of the canvas puts on the picture, kept so that a frame can be compared with
// the one before it and drawn later (Canvas.cpp records, CanvasRecorder compares). A plain
// value: two draws with equal fields put the same pixels on the same picture.
struct CanvasDraw {
  enum Shape : std::uint8_t { kTexturedQuad, kFilledQuad, kFilledFan };

  Shape shape = kFilledQuad;
  unsigned texture = 0;    // textured quads only
  float positions[8] = {};  // a quad's strip: bottom-left, bottom-right, top-left, top-right
  float texCoords[8] = {};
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
