/*
 * Checks the two sizing helpers against a 768 x 1024 picture. Letterbox scales the picture to fill
 * an area as far as its aspect allows and centres it, leaving bars on the spare sides. FitInside
 * only ever shrinks a size to fit inside a bound.
 */
#include <gtest/gtest.h>

#include "platform/Letterbox.h"

namespace {

struct LetterboxCase {
  int areaWidth;
  int areaHeight;
  LetterboxRect expected;
};

TEST(Letterbox, TheScreenFillsTheAreaAsFarAsItsAspectAllowsCentred) {
  // Each expected rect follows from one scale, the smaller of the two ratios. For 300 x 300 the
  // ratios are 300/768 and 300/1024, so the scale is 0.293: the picture becomes 225 x 300 and x =
  // (300 - 225) / 2 = 37.
  const LetterboxCase cases[] = {
      {768, 1024, {0, 0, 768, 1024}},                                       // exactly
      {576, 768, {0, 0, 576, 768}},                                         // scaled down
      {1000, 1024, {116, 0, 768, 1024}},                                    // bars on the sides
      {768, 1400, {0, 188, 768, 1024}},                                     // bars above and below
      {300, 300, {37, 0, 225, 300}},     {1536, 2048, {0, 0, 1536, 2048}},  // scaled up
  };
  for (const LetterboxCase& c : cases) {
    // The picture size is fixed at 768 x 1024 in every case, so only the area varies.
    const LetterboxRect rect = Letterbox(768, 1024, c.areaWidth, c.areaHeight);
    EXPECT_EQ(rect.x, c.expected.x) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(rect.y, c.expected.y) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(rect.width, c.expected.width) << c.areaWidth << " x " << c.areaHeight;
    EXPECT_EQ(rect.height, c.expected.height) << c.areaWidth << " x " << c.areaHeight;
  }
}

// An empty area, or an empty picture, must still give a rect of at least one pixel rather than
// dividing by zero.
TEST(Letterbox, DegenerateAreasGiveAtLeastOnePixelAndNoDivisionByZero) {
  const LetterboxRect empty = Letterbox(768, 1024, 0, 0);
  EXPECT_GE(empty.width, 1);
  EXPECT_GE(empty.height, 1);
  const LetterboxRect noPicture = Letterbox(0, 0, 100, 100);
  EXPECT_GE(noPicture.width, 1);
}

TEST(FitInside, ScalesDownWithTheAspectKeptAndNeverUp) {
  const FittedSize fits = FitInside(768, 1024, 1900, 1030);
  EXPECT_EQ(fits.width, 768);  // 1030 / 1024 would scale up: unchanged
  EXPECT_EQ(fits.height, 1024);
  // The height bound 984 is below 1024, so the scale is 984/1024 and the width becomes 768 * 984 /
  // 1024 = 738.
  const FittedSize smaller = FitInside(768, 1024, 1904, 1032 - 48);  // a 1080-line screen
  EXPECT_EQ(smaller.height, 984);
  EXPECT_EQ(smaller.width, 738);
  const FittedSize phone = FitInside(320, 568, 1024, 768);
  EXPECT_EQ(phone.width, 320);
  EXPECT_EQ(phone.height, 568);
}

}  // namespace
