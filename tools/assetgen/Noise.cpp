/*
 * Turns integer lattice points and a seed into repeatable values in 0..1 using only unsigned
 * 32-bit arithmetic. ValueNoise interpolates the four lattice values around a point, and
 * FractalNoise sums octaves of it.
 */
#include "Noise.h"

#include <cmath>

namespace assetgen {
namespace {

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float Smooth(float t) {
  // Smoothstep 3t² - 2t³ has zero slope at 0 and 1, so neighbouring cells join without creases.
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float HashUnit(int x, int y, uint32_t seed) {
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, giving 0 up to but
  // not including 1.
  return static_cast<float>(Hash(x, y, seed) >> 8) / static_cast<float>(1u << 24);
}

float ValueNoise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float a = HashUnit(ix, iy, seed);
  const float b = HashUnit(ix + 1, iy, seed);
  const float c = HashUnit(ix, iy + 1, seed);
  const float d = HashUnit(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave has its own seed and doubles the frequency at half the weight; dividing by the
    // summed weights (0.75 for two octaves) keeps the result in 0..1.
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    weight *= 0.5f;
  }
  return sum / total;
}

}  // namespace assetgen
