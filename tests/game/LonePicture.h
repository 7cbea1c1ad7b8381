#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "../presentation/GLTestHarness.h"

// Pixels alike up to the rounding of a scaled picture.
bool Alike(const Rgba& a, const Rgba& b);

// One picture drawn alone, by the same drawing call the screen uses, so that a test can tell
// whether the screen shows it without knowing what the art looks like. It is drawn over black
// and again over white: a pixel that comes out the same over both is painted opaquely, one
// that keeps the background is left clear.
class LonePicture {
 public:
  LonePicture(GLTestHarness& gl, const std::function<void()>& draw);

  size_t PixelCount() const { return m_overBlack.size() / 4; }
  bool Opaque(size_t pixel) const;
  bool Clear(size_t pixel) const;
  // Its colour where it is opaque.
  Rgba Colour(size_t pixel) const { return PixelOf(m_overBlack, pixel); }

  static Rgba PixelOf(const std::vector<std::uint8_t>& rgba, size_t pixel);

 private:
  std::vector<std::uint8_t> m_overBlack;
  std::vector<std::uint8_t> m_overWhite;
};

// Whether the screen (GLTestHarness::Screenshot) shows the picture on top: nearly every pixel
// it paints opaquely has its colour there. With `unlike`, only the pixels where that other
// picture is clear or opaque in another colour are looked at, those that tell the two apart.
testing::AssertionResult Shows(const std::vector<std::uint8_t>& screen, const LonePicture& picture,
                               const LonePicture* unlike = nullptr);
// Whether the screen shows hardly any of those pixels in the picture's colour.
testing::AssertionResult ShowsNot(const std::vector<std::uint8_t>& screen,
                                  const LonePicture& picture, const LonePicture* unlike = nullptr);
