/*
 * Checks that a ScopedTouchAreaScale scales only the vertical touch coordinate of
 * WorldToTouchPixels, that scales nest, and that each one ends with its scope.
 */
#include <gtest/gtest.h>

#include "engine/TouchArea.h"
#include "platform/DeviceFacts.h"

namespace {

// A screen that draws widgets under a vertical scale has them take touches under the same.
TEST(TouchArea, AScopedScaleMovesTouchAreasVerticallyOnlyWhileItLives) {
  const int previousWidth = g_framebufferWidth;
  const int previousHeight = g_framebufferHeight;
  // A fixed framebuffer size keeps the mapping the same on every machine; the previous values are
  // put back at the end.
  g_framebufferWidth = 640;
  g_framebufferHeight = 1136;
  const CVector2 plain = WorldToTouchPixels(10, 20);
  {
    const ScopedTouchAreaScale squeeze(0.75f);
    const CVector2 squeezed = WorldToTouchPixels(10, 20);
    EXPECT_FLOAT_EQ(plain.x, squeezed.x);
    EXPECT_FLOAT_EQ(plain.y * 0.75f, squeezed.y);
    {
      // An inner scale replaces the outer one rather than multiplying with it, since 1.0 gives the
      // plain y.
      const ScopedTouchAreaScale none(1.0f);
      EXPECT_FLOAT_EQ(plain.y, WorldToTouchPixels(10, 20).y);
    }
    EXPECT_FLOAT_EQ(squeezed.y, WorldToTouchPixels(10, 20).y) << "the outer scale is back";
  }
  EXPECT_FLOAT_EQ(plain.y, WorldToTouchPixels(10, 20).y);
  g_framebufferWidth = previousWidth;
  g_framebufferHeight = previousHeight;
}

}  // namespace
