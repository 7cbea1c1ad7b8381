#include "engine/DrawChoice.h"

#include <algorithm>
#include <cmath>

namespace {

// A linear filter's weights move by this much at most where nearest filtering takes the
// place of a draw this far off whole pixels: a colour by less than 1/255. The canvas's
// projection is off by up to 0.0025 pixels at its top.
constexpr float kPixelTolerance = 1.0f / 256.0f;

bool IsWhole(float pixels) {
  return std::fabs(pixels - std::nearbyint(pixels)) < kPixelTolerance;
}

bool TexelPerPixel(const ScreenSpan& span) {
  return std::fabs(span.high - span.low - span.texels) < kPixelTolerance && IsWhole(span.low) &&
         IsWhole(span.high);
}

float TexelsPerPixel(const ScreenSpan& span) {
  return span.texels / (span.high - span.low);
}

// A linear filter reads half a texel around each pixel centre: past the low side when the
// first pixel centre inside lies nearer than half a texel to it, likewise at the high side.
bool ReadsPastLow(const ScreenSpan& span) {
  const float firstCentre = std::ceil(span.low - 0.5f) + 0.5f;
  return (firstCentre - span.low) * TexelsPerPixel(span) < 0.5f - kPixelTolerance;
}

bool ReadsPastHigh(const ScreenSpan& span) {
  const float lastCentre = std::ceil(span.high - 0.5f) - 0.5f;
  return (span.high - lastCentre) * TexelsPerPixel(span) < 0.5f - kPixelTolerance;
}

bool LinearReadsPastOpenSide(const QuadOnScreen& quad, unsigned openSides) {
  return ((openSides & kOpenLeft) != 0 && ReadsPastLow(quad.x)) ||
         ((openSides & kOpenRight) != 0 && ReadsPastHigh(quad.x)) ||
         ((openSides & kOpenBottom) != 0 && ReadsPastLow(quad.y)) ||
         ((openSides & kOpenTop) != 0 && ReadsPastHigh(quad.y));
}

}  // namespace

DrawChoice ChooseDraw(const QuadOnScreen& quad, bool opaque, unsigned openSides, float alpha) {
  DrawChoice choice;
  const bool hasArea = quad.x.high > quad.x.low && quad.y.high > quad.y.low;
  choice.nearest = quad.upright && hasArea && TexelPerPixel(quad.x) && TexelPerPixel(quad.y);
  const bool samplesOpaque =
      choice.nearest || (quad.upright && hasArea && !LinearReadsPastOpenSide(quad, openSides));
  choice.blend = !(opaque && alpha >= 1.0f && samplesOpaque);
  return choice;
}

PixelRect CoveredPixels(const QuadOnScreen& quad, const PartShare& opaque, bool nearest) {
  if (!quad.upright || opaque.right <= opaque.left || opaque.bottom <= opaque.top) {
    return {};
  }
  const float width = quad.x.high - quad.x.low;
  const float height = quad.y.high - quad.y.low;
  const float insetX = nearest || quad.x.texels <= 0 ? 0.0f : width / quad.x.texels;
  const float insetY = nearest || quad.y.texels <= 0 ? 0.0f : height / quad.y.texels;
  const float left = quad.x.low + width * opaque.left + insetX;
  const float right = quad.x.low + width * opaque.right - insetX;
  const float top = quad.y.high - height * opaque.top - insetY;
  const float bottom = quad.y.high - height * opaque.bottom + insetY;
  PixelRect covered{static_cast<int>(std::ceil(left)), static_cast<int>(std::ceil(bottom)),
                    static_cast<int>(std::floor(right)), static_cast<int>(std::floor(top))};
  return covered.Empty() ? PixelRect{} : covered;
}

bool Overlaps(const PixelRect& pixels, const QuadOnScreen& quad) {
  const float left = std::min(quad.x.low, quad.x.high);
  const float right = std::max(quad.x.low, quad.x.high);
  const float bottom = std::min(quad.y.low, quad.y.high);
  const float top = std::max(quad.y.low, quad.y.high);
  return !pixels.Empty() && left < static_cast<float>(pixels.right) &&
         right > static_cast<float>(pixels.left) && bottom < static_cast<float>(pixels.top) &&
         top > static_cast<float>(pixels.bottom);
}
