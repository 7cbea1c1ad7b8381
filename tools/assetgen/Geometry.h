#pragma once

namespace assetgen {

// Pictures are drawn in image coordinates: x to the right, y downwards, pixel (x, y) covering
// the square from (x, y) to (x + 1, y + 1).
struct PointF {
  float x = 0.0f;
  float y = 0.0f;
};

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  PointF Centre() const { return PointF{x + w * 0.5f, y + h * 0.5f}; }
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
};

}  // namespace assetgen
