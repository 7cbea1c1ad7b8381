/*
 * Checks two pure functions against hand-made quads: ChooseDraw, which picks nearest or linear
 * sampling and whether to blend, and CoveredPixels with Overlaps, which find the whole pixels an
 * opaque share of a quad surely paints and whether another quad touches them. Each case is a table
 * row run through a single call, so a new rule is a new row.
 */
#include <gtest/gtest.h>

#include "engine/DrawChoice.h"

namespace {

// An upright quad from (left, bottom) to (right, top) in framebuffer pixels.
QuadOnScreen Quad(float left, float bottom, float right, float top, float texelsWide,
                  float texelsHigh) {
  // The leading true marks the quad upright, as the rotated rows' false shows; each axis then
  // holds its two screen edges and the number of texels spanning them.
  return {true, {left, right, texelsWide}, {bottom, top, texelsHigh}};
}

struct ChoiceCase {
  const char* what;
  QuadOnScreen quad;
  bool opaque;
  unsigned openSides;
  float alpha;
  DrawChoice expected;
};

// Brace order is {nearest, blend}, the two fields the loop compares.
constexpr DrawChoice kNearestCopy{true, false};
constexpr DrawChoice kNearestBlended{true, true};
constexpr DrawChoice kLinearCopy{false, false};
constexpr DrawChoice kLinearBlended{false, true};

TEST(DrawChoice, NearestOnlyTexelForPixelAndBlendingOnlyWhereSomethingShowsThrough) {
  const unsigned rightAndBottom = kOpenRight | kOpenBottom;
  // The fractional rows trace the last pixel centre into texels: at 116.2 the centre 200.5 maps to
  // 84.3, inside the last texel centre 84.5, while at 116.6 the centre 201.5 maps to 84.9;
  // shrinking 768 texels to 640 pixels puts centre 639.5 at 767.4, but stretching 1024 to 1136
  // puts 1135.5 near 1023.55, beyond 1023.5.
  const ChoiceCase cases[] = {
      {"own size on whole pixels", Quad(31, 179, 116, 264, 85, 85), true, rightAndBottom, 1,
       kNearestCopy},
      {"within rounding of whole pixels", Quad(31.0005f, 179, 116.0005f, 264, 85, 85), true,
       rightAndBottom, 1, kNearestCopy},
      {"part of a texel row showing, its edge between pixels", Quad(43, 20, 155, 77.3f, 112, 57.3f),
       false, 0, 1, kLinearBlended},
      {"faded", Quad(31, 179, 116, 264, 85, 85), true, 0, 0.5f, kNearestBlended},
      {"translucent texels", Quad(31, 179, 116, 264, 85, 85), false, 0, 1, kNearestBlended},
      {"fractional position, nothing read past the open right side",
       Quad(116.2f, 179, 201.2f, 264, 85, 85), true, kOpenRight, 1, kLinearCopy},
      {"fractional position reading past the open right side",
       Quad(116.6f, 179, 201.6f, 264, 85, 85), true, kOpenRight, 1, kLinearBlended},
      {"shrunk to a phone, last pixel centre far enough in", Quad(0, 0, 640, 960, 768, 1024), true,
       kOpenRight, 1, kLinearCopy},
      {"stretched up a tall phone past the open bottom", Quad(0, 0, 640, 1136, 768, 1024), true,
       rightAndBottom, 1, kLinearBlended},
      {"stretched up, nothing open", Quad(0, 0, 640, 1136, 768, 1024), true, 0, 1, kLinearCopy},
      {"one texel short", Quad(0, 0, 84, 85, 85, 85), false, 0, 1, kLinearBlended},
      {"rotated", {false, {0, 85, 85}, {0, 85, 85}}, true, 0, 1, kLinearBlended},
      {"no area", Quad(10, 10, 10, 95, 0, 85), true, 0, 1, kLinearBlended},
  };
  for (const ChoiceCase& c : cases) {
    const DrawChoice choice = ChooseDraw(c.quad, c.opaque, c.openSides, c.alpha);
    EXPECT_EQ(c.expected.nearest, choice.nearest) << c.what;
    EXPECT_EQ(c.expected.blend, choice.blend) << c.what;
  }
}

}  // namespace

namespace {

TEST(CoveredPixels, OnlyWholePixelsThatTheOpaqueShareSurelyPaints) {
  const PartShare middle{0.25f, 0.25f, 0.75f, 0.75f};
  struct Case {
    const char* what;
    QuadOnScreen quad;
    PartShare opaque;
    bool nearest;
    PixelRect expected;
  };
  // From the first row: 100 + 0.25 × 80 = 120 and 100 + 0.75 × 80 = 160; linear sampling pulls
  // each edge in by a texel, two pixels when stretched twice (140 + 2, 220 − 2); edges at 120.5
  // and 160.5 give 121 and 160; the share {0, 0, 1, 0.5} lands on rows 50 to 100, so its vertical
  // fractions count from the top while PixelRect counts from the bottom.
  const Case cases[] = {
      {"texel for pixel", Quad(100, 200, 180, 280, 80, 80), middle, true, {120, 220, 160, 260}},
      {"linear: a texel in from each edge",
       Quad(100, 200, 180, 280, 80, 80),
       middle,
       false,
       {121, 221, 159, 259}},
      {"linear, stretched twice: two pixels in",
       Quad(100, 200, 260, 360, 80, 80),
       middle,
       false,
       {142, 242, 218, 318}},
      {"edges between pixels: only pixels wholly inside",
       Quad(100.5f, 200.5f, 180.5f, 280.5f, 80, 80),
       middle,
       true,
       {121, 221, 160, 260}},
      {"opaque rows at the top only",
       Quad(0, 0, 100, 100, 100, 100),
       {0, 0, 1, 0.5f},
       true,
       {0, 50, 100, 100}},
      {"no opaque share", Quad(0, 0, 100, 100, 100, 100), {}, true, {}},
      {"rotated", {false, {0, 100, 100}, {0, 100, 100}}, middle, true, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, CoveredPixels(c.quad, c.opaque, c.nearest)) << c.what;
  }
}

// Pixel (19, 19) is the last inside {10, 10, 20, 20}, so a quad from 19.5 shares it, while one
// starting at x = 20 or ending at y = 10 only meets the rect's bound; an empty rect overlaps
// nothing.
TEST(CoveredPixels, OverlapsOnlyWhatSharesAPixel) {
  const PixelRect pixels{10, 10, 20, 20};
  EXPECT_TRUE(Overlaps(pixels, Quad(19.5f, 19.5f, 30, 30, 1, 1)));
  EXPECT_TRUE(Overlaps(pixels, Quad(0, 0, 100, 100, 1, 1)));
  EXPECT_FALSE(Overlaps(pixels, Quad(20, 0, 30, 100, 1, 1)));
  EXPECT_FALSE(Overlaps(pixels, Quad(0, 0, 100, 10, 1, 1)));
  EXPECT_FALSE(Overlaps(PixelRect{}, Quad(0, 0, 100, 100, 1, 1)));
}

}  // namespace
