#pragma once

#include "Canvas.h"
#include "Geometry.h"

namespace assetgen {

// The screens are laid out on a 768 x 1024 design canvas whose origin is its bottom-left
// corner, y upwards. Pictures are drawn full size on a screen layer (image rows top down) at
// the place where the screen shows them, then cropped to what they hold.
inline constexpr int kScreenWidth = 768;
inline constexpr int kScreenHeight = 1024;

inline Canvas NewScreenLayer() {
  return Canvas(kScreenWidth, kScreenHeight);
}

// A design-canvas point (y upwards) in image coordinates.
inline PointF ScreenPoint(float x, float yUp) {
  return PointF{x, static_cast<float>(kScreenHeight) - yUp};
}

// The rectangle of size w x h centred on the design-canvas point (cx, cyUp).
inline RectF ScreenBox(float cx, float cyUp, float w, float h) {
  return RectF{cx - w * 0.5f, static_cast<float>(kScreenHeight) - cyUp - h * 0.5f, w, h};
}

// The rectangle from design-canvas x0..x1 and y0..y1 (y upwards).
inline RectF ScreenSpan(float x0, float y0Up, float x1, float y1Up) {
  return RectF{x0, static_cast<float>(kScreenHeight) - y1Up, x1 - x0, y1Up - y0Up};
}

}  // namespace assetgen
