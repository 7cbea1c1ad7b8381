/*
 * Runs DrawFrame through a GL test harness for several device profiles and reads pixels back. A
 * screen's drawing lands in the lower-left quarter, every frame starts cleared to black even when
 * Update returns 0, and a touch that begins and ends between frames is seen once, as ended. The
 * fixture points g_stateManager at its own manager and resets g_touchManager on both ends, because
 * both are shared globals.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../presentation/GLTestHarness.h"
#include "engine/CTouchManager.h"
#include "engine/Canvas.h"
#include "states/CState.h"
#include "states/CStateManager.h"
#include "states/Frame.h"

namespace {

// A screen that fills a rectangle of the canvas in red and notes the newest touch it sees.
class RedScreen : public CState {
 public:
  void OnEnter() override {}
  int Update() override {
    seenCount = g_touchManager.GetTouchCount();
    seenPhase = g_touchManager.GetTouch(0).phase;
    return updateResult;
  }
  void Draw() override {
    SetDrawColor(1, 0, 0, 1);
    // The tests expect this 10 by 13.3333 rectangle to cover exactly the lower-left quarter of
    // every device's pixels.
    FillRect(0, 0, 10, 13.3333f);
    ResetDrawColor();
  }

  int updateResult = 1;
  int seenCount = -1;
  TouchPhase seenPhase = kTouchPhaseNone;
};

class DrawFrameTest : public ::testing::TestWithParam<const char*> {
 protected:
  DrawFrameTest() : gl(GetParam()) {
    g_touchManager.Reset();
    g_stateManager = &manager;
  }
  ~DrawFrameTest() override {
    g_stateManager = nullptr;
    g_touchManager.Reset();
  }
  void SetUp() override { ASSERT_TRUE(gl.Ready()); }

  RedScreen* StartWithRedScreen() {
    // The returned pointer lets a test change updateResult and read what Update saw.
    auto* screen = new RedScreen;
    manager.Switch(screen);
    gl.RunFrame(DrawFrame);
    return screen;
  }

  GLTestHarness gl;
  CStateManager manager;
};

TEST_P(DrawFrameTest, ScreensDrawTheLowerLeftQuarterOfTheCanvas) {
  StartWithRedScreen();
  const Rgba red{255, 0, 0, 255};
  const Rgba black{0, 0, 0, 255};
  const int halfWidth = gl.Width() / 2;
  const int halfHeight = gl.Height() / 2;
  EXPECT_EQ(red, gl.PixelAt(0, 0));
  EXPECT_EQ(red, gl.PixelAt(halfWidth - 1, halfHeight - 1));
  // One pixel past the midpoint on either axis must already be black.
  EXPECT_EQ(black, gl.PixelAt(halfWidth + 1, halfHeight - 1));
  EXPECT_EQ(black, gl.PixelAt(halfWidth - 1, halfHeight + 1));
}

TEST_P(DrawFrameTest, EveryFrameStartsBlackEvenWhenDrawingIsSuppressed) {
  RedScreen* screen = StartWithRedScreen();
  screen->updateResult = 0;
  gl.RunFrame(DrawFrame);
  EXPECT_EQ(Rgba(0, 0, 0, 255), gl.PixelAt(1, 1));
}

TEST_P(DrawFrameTest, TapBetweenFramesIsSeenEndedByTheNextUpdateOnly) {
  RedScreen* screen = StartWithRedScreen();
  const PlatformTouch tap{1, 10, 10};
  // Both the start and the end of the tap arrive before the next frame runs.
  g_touchManager.TouchesBegan({&tap, 1});
  g_touchManager.TouchesEnded({&tap, 1});
  gl.RunFrame(DrawFrame);
  EXPECT_EQ(1, screen->seenCount);
  EXPECT_EQ(kTouchPhaseEnded, screen->seenPhase);
  gl.RunFrame(DrawFrame);
  // The ended touch is gone by the following frame.
  EXPECT_EQ(0, screen->seenCount);
}

INSTANTIATE_TEST_SUITE_P(Devices, DrawFrameTest, ::testing::Values("ipad", "iphone5"));

TEST(DrawFrame, WithoutScreenStackShowsTheClearedCanvas) {
  GLTestHarness gl("iphone");
  ASSERT_TRUE(gl.Ready());
  ASSERT_EQ(nullptr, g_stateManager);
  // Filling blue first shows that DrawFrame clears the canvas to black even with no state manager.
  gl.RunFrame([] {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  gl.RunFrame(DrawFrame);
  EXPECT_EQ(Rgba(0, 0, 0, 255), gl.PixelAt(5, 5));
}

}  // namespace
