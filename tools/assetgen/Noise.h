#pragma once

#include <cstdint>

namespace assetgen {

// Smooth value noise in 0..1, the same on every machine and run for the same seed.
float ValueNoise(float x, float y, uint32_t seed);

// Several octaves of value noise, each twice as fine and half as strong; 0..1.
float FractalNoise(float x, float y, uint32_t seed, int octaves);

// A well-mixed hash of two integers and a seed, 0..1.
float HashUnit(int x, int y, uint32_t seed);

}  // namespace assetgen
