/*
 * WoodGrain returns a Paint that copies the WoodKind and maps a point to a colour. It turns the
 * point into along-grain and across-grain coordinates and makes rings from the across coordinate,
 * warped by noise. It adds a narrow late-wood band, streaks and hashed pores, then mixes from
 * light to dark by their weight, capped at 1.
 */
#include "Wood.h"

#include <cmath>

#include "Noise.h"

namespace assetgen {

Paint WoodGrain(const WoodKind& wood) {
  const float cosA = std::cos(wood.grainAngle);
  const float sinA = std::sin(wood.grainAngle);
  return [=](float x, float y) {
    const float along = x * cosA + y * sinA;
    const float across = -x * sinA + y * cosA;
    const float warp =
        FractalNoise(along * 0.004f, across * 0.02f, wood.seed, 3) * 6.0f * wood.figure;
    const float ring = across * wood.ringsPerPixel + warp;
    // phase is the position within a ring, from 0 to 1. Cubing the raised cosine narrows its peak
    // into a thin dark band.
    const float phase = ring - std::floor(ring);
    // Late wood: a narrow darker band in each ring.
    const float late = std::pow(0.5f + 0.5f * std::cos(phase * 6.2831853f), 3.0f);
    const float streak = FractalNoise(along * 0.01f, across * 0.6f, wood.seed + 7u, 2);
    const float pores =
        HashUnit(static_cast<int>(along * 0.5f), static_cast<int>(across), wood.seed + 13u);
    const float t = 0.55f * late + 0.35f * streak + 0.08f * pores;
    return Mix(wood.light, wood.dark, t > 1.0f ? 1.0f : t);
  };
}

}  // namespace assetgen
