/*
 * Provides straight-alpha colour arithmetic: interpolation, replacing the alpha, and scaling the
 * channels.
 */
#include "Color.h"

#include <algorithm>

namespace assetgen {

// t is not clamped, so values outside 0..1 extrapolate.
Color Mix(const Color& from, const Color& to, float t) {
  return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
               from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

Color Brightened(Color color, float factor) {
  // Only the upper end is clamped; a negative factor gives negative channels.
  color.r = std::min(1.0f, color.r * factor);
  color.g = std::min(1.0f, color.g * factor);
  color.b = std::min(1.0f, color.b * factor);
  return color;
}

}  // namespace assetgen
