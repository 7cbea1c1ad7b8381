/*
 * Builds Paint functions that map a point to a colour: constant, graded along y, or graded by
 * distance from a centre.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Paint Solid(Color color) {
  return [color](float, float) { return color; };
}

Paint VerticalGradient(float top, Color topColor, float bottom, Color bottomColor) {
  // A span of at least 0.001 keeps a zero or inverted range from dividing by zero.
  const float span = std::max(bottom - top, 1e-3f);
  return [=](float, float y) {
    return Mix(topColor, bottomColor, std::clamp((y - top) / span, 0.0f, 1.0f));
  };
}

Paint RadialGradient(PointF centre, float radius, Color inner, Color outer) {
  return [=](float x, float y) {
    const float d = std::hypot(x - centre.x, y - centre.y) / radius;
    return Mix(inner, outer, std::clamp(d, 0.0f, 1.0f));
  };
}

}  // namespace assetgen
