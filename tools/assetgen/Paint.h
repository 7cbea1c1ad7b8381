#pragma once

#include <functional>

#include "Color.h"
#include "Geometry.h"

namespace assetgen {

// The colour to lay at a point of a shape (image coordinates).
using Paint = std::function<Color(float x, float y)>;

Paint Solid(Color color);

// From `topColor` at y = top to `bottomColor` at y = bottom, constant beyond both.
Paint VerticalGradient(float top, Color topColor, float bottom, Color bottomColor);

// From `inner` at the centre to `outer` at `radius` and beyond.
Paint RadialGradient(PointF centre, float radius, Color inner, Color outer);

}  // namespace assetgen
