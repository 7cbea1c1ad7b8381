#pragma once

#include <cstdint>

#include "Paint.h"

namespace assetgen {

// A kind of wood: the colours of its early and late growth, how its grain runs and how
// close its rings lie.
struct WoodKind {
  Color light;
  Color dark;
  float ringsPerPixel = 0.04f;  // across the grain
  float grainAngle = 0.0f;      // radians; 0 runs along x
  float figure = 1.0f;          // how strongly the rings waver
  uint32_t seed = 1;
};

// Planks of the given wood, painted at any point.
Paint WoodGrain(const WoodKind& wood);

}  // namespace assetgen
