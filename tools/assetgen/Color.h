#pragma once

#include <cstdint>

namespace assetgen {

// A colour with straight (not premultiplied) alpha; every component runs from 0 to 1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// A colour from 0xRRGGBB and an opacity.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
  return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Linear blend: t = 0 gives `from`, t = 1 gives `to`.
Color Mix(const Color& from, const Color& to, float t);

Color WithAlpha(Color color, float alpha);

// Multiplies the colour channels (not the alpha) by `factor`, clamped to 1.
Color Brightened(Color color, float factor);

}  // namespace assetgen
