/*
 * Tests the touch manager by feeding it platform touch events and ending frames, then reading the
 * listed records either by list index, newest first, or by pool index. The fixture sets the
 * framebuffer globals to a chosen device and lets a recording shell answer the orientation. It
 * restores the globals when it is destroyed. The parameterised cases trace how ToGLPixels turns
 * window points into framebuffer pixels for each device and orientation.
 */
#include <gtest/gtest.h>

#include "engine/CTouchManager.h"
#include "platform/DeviceFacts.h"
#include "platform/RecordingShellBridge.h"

namespace {

// A touch manager of the test's own on a device of a chosen framebuffer size, with the
// orientation answered by a recording shell.
class TouchTest : public ::testing::Test {
 protected:
  TouchTest() { UseFramebuffer(768, 1024, true); }
  // Restores the values the member initialisers saved; they ran before the constructor body set
  // the iPad framebuffer.
  ~TouchTest() override {
    g_framebufferWidth = m_savedWidth;
    g_framebufferHeight = m_savedHeight;
    g_isIPad = m_savedIsIPad;
  }

  void UseFramebuffer(int width, int height, bool isIPad) {
    g_framebufferWidth = width;
    g_framebufferHeight = height;
    g_isIPad = isIPad;
  }

  void Send(TouchEventPhase phase, std::uintptr_t identity, float x = 100, float y = 100) {
    TouchEvent event;
    event.phase = phase;
    event.touch = PlatformTouch{identity, x, y};
    touches.HandleEvent(event);
  }

  RecordingShellBridge shell;
  // Declared after the shell, so it is built after it and destroyed before it; touches, declared
  // last, is destroyed first.
  ScopedShellBridge useShell{shell};
  CTouchManager touches;

 private:
  int m_savedWidth = g_framebufferWidth;
  int m_savedHeight = g_framebufferHeight;
  bool m_savedIsIPad = g_isIPad;
};

TEST_F(TouchTest, TapBetweenTwoFramesIsSeenEndedByOneFrameOnly) {
  Send(TouchEventPhase::kBegan, 1);
  Send(TouchEventPhase::kEnded, 1);

  // The tap began and ended before any frame ended, yet the first EndFrame still shows it, as
  // ended, for exactly one frame.
  touches.EndFrame();
  ASSERT_EQ(1, touches.GetTouchCount());
  EXPECT_EQ(kTouchPhaseEnded, touches.GetTouch(0).phase);

  touches.EndFrame();
  EXPECT_EQ(0, touches.GetTouchCount());
  // An index past the list returns a record whose phase is none instead of failing.
  EXPECT_EQ(kTouchPhaseNone, touches.GetTouch(0).phase);
}

TEST_F(TouchTest, HeldTouchStaysBeganUntilItMovesAndKeepsItsPlaceAfterEnding) {
  Send(TouchEventPhase::kBegan, 1, 10, 20);
  for (int frame = 0; frame < 3; ++frame) {
    touches.EndFrame();
    ASSERT_EQ(1, touches.GetTouchCount());
    EXPECT_EQ(kTouchPhaseBegan, touches.GetTouch(0).phase);
  }
  Send(TouchEventPhase::kMoved, 1, 30, 40);
  touches.EndFrame();
  const TouchRecord& moved = touches.GetTouch(0);
  EXPECT_EQ(kTouchPhaseMoved, moved.phase);
  EXPECT_FLOAT_EQ(30.0f, moved.x);
  // On the default 768 by 1024 iPad, x passes unchanged and y is flipped: 1024 − 40 = 984.
  EXPECT_FLOAT_EQ(1024.0f - 40.0f, moved.y);

  // The end event's location is not read: the record keeps the last known position.
  Send(TouchEventPhase::kEnded, 1, 500, 500);
  touches.EndFrame();
  EXPECT_EQ(kTouchPhaseEnded, touches.GetTouch(0).phase);
  EXPECT_FLOAT_EQ(30.0f, touches.GetTouch(0).x);
}

TEST_F(TouchTest, IndexCountsBackFromTheNewestAndPoolIndexFindsTheTouch) {
  Send(TouchEventPhase::kBegan, 1, 10, 10);
  Send(TouchEventPhase::kBegan, 2, 20, 20);
  touches.EndFrame();

  ASSERT_EQ(2, touches.GetTouchCount());
  // List index 0 is the newest touch. GetTouchId maps a list index to its pool index and gives −1
  // past the list.
  EXPECT_EQ(2u, touches.GetTouch(0).identity);
  EXPECT_EQ(1u, touches.GetTouch(1).identity);
  EXPECT_EQ(kTouchPhaseNone, touches.GetTouch(2).phase);
  EXPECT_EQ(1, touches.GetTouchId(0));
  EXPECT_EQ(0, touches.GetTouchId(1));
  EXPECT_EQ(-1, touches.GetTouchId(2));
  EXPECT_EQ(-1, touches.GetTouchId(4000000000u));

  // FindTouch takes a pool index: touch 1 took pool record 0 and touch 2 took record 1.
  EXPECT_EQ(1u, touches.FindTouch(0).identity);
  EXPECT_EQ(2u, touches.FindTouch(1).identity);
  EXPECT_EQ(kTouchPhaseNone, touches.FindTouch(5).phase);

  // The first finger leaves; the second keeps its pool index and is found by it.
  Send(TouchEventPhase::kEnded, 1);
  // The first EndFrame shows the touch as ended and the second removes it.
  touches.EndFrame();
  touches.EndFrame();
  ASSERT_EQ(1, touches.GetTouchCount());
  EXPECT_EQ(2u, touches.FindTouch(1).identity);
  EXPECT_EQ(kTouchPhaseNone, touches.FindTouch(0).phase);
}

TEST_F(TouchTest, RepeatedBeganAddsNothingAndMoveWithoutBeganAddsAMovedTouch) {
  Send(TouchEventPhase::kBegan, 1);
  Send(TouchEventPhase::kBegan, 1);
  EXPECT_EQ(1, touches.GetTouchCount());

  // A move for an unknown identity lists a new touch, as the newest, already in the moved phase.
  Send(TouchEventPhase::kMoved, 9);
  ASSERT_EQ(2, touches.GetTouchCount());
  EXPECT_EQ(9u, touches.GetTouch(0).identity);
  EXPECT_EQ(kTouchPhaseMoved, touches.GetTouch(0).phase);
}

TEST_F(TouchTest, CancelledTouchDisappearsWithoutEnding) {
  Send(TouchEventPhase::kBegan, 1);
  Send(TouchEventPhase::kBegan, 2);
  Send(TouchEventPhase::kCancelled, 1);
  ASSERT_EQ(1, touches.GetTouchCount());
  EXPECT_EQ(2u, touches.GetTouch(0).identity);
  touches.EndFrame();
  EXPECT_EQ(1, touches.GetTouchCount());

  // Its pool record is free again.
  Send(TouchEventPhase::kBegan, 3);
  // Touch 3 is the newest and reports pool index 0, the record that touch 1 released.
  EXPECT_EQ(0, touches.GetTouchId(0));
}

TEST_F(TouchTest, SixteenListedTouchesAreAllDroppedAndTrackingGoesOn) {
  for (std::uintptr_t identity = 1; identity <= 15; ++identity) {
    Send(TouchEventPhase::kBegan, identity);
  }
  touches.EndFrame();
  EXPECT_EQ(15, touches.GetTouchCount());

  Send(TouchEventPhase::kBegan, 16);
  touches.EndFrame();
  // With sixteen touches listed when the frame ends, none are left.
  EXPECT_EQ(0, touches.GetTouchCount());

  Send(TouchEventPhase::kBegan, 17);
  touches.EndFrame();
  ASSERT_EQ(1, touches.GetTouchCount());
  EXPECT_EQ(kTouchPhaseBegan, touches.GetTouch(0).phase);
  EXPECT_EQ(0, touches.GetTouchId(0));
}

TEST_F(TouchTest, TouchesBeyondThePoolShareTheSpareRecord) {
  for (std::uintptr_t identity = 1; identity <= 22; ++identity) {
    Send(TouchEventPhase::kBegan, identity);
  }
  ASSERT_EQ(22, touches.GetTouchCount());
  // Touches 21 and 22 share one spare record, which holds the identity written last.
  EXPECT_EQ(&touches.GetTouch(0), &touches.GetTouch(1));
  EXPECT_EQ(22u, touches.GetTouch(0).identity);
  for (unsigned index = 2; index < 22; ++index) {
    // Touches 1 to 20 took pool records 0 to 19 in order. So index 2, touch 20, reports 19, and
    // index 21, touch 1, reports 0.
    EXPECT_EQ(static_cast<int>(21 - index), touches.GetTouchId(index));
  }
}

struct PixelCase {
  const char* name;
  int width;
  int height;
  bool isIPad;
  int orientation;
  float pointX, pointY;
  float pixelX, pixelY;
};

class ToGLPixelsTest : public TouchTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(ToGLPixelsTest, WindowPointsBecomeFramebufferPixels) {
  const PixelCase& c = GetParam();
  UseFramebuffer(c.width, c.height, c.isIPad);
  shell.orientationAnswer = c.orientation;
  float x = c.pointX;
  float y = c.pointY;
  CTouchManager::ToGLPixels(x, y);
  EXPECT_FLOAT_EQ(c.pixelX, x);
  EXPECT_FLOAT_EQ(c.pixelY, y);
}

// Portrait points are scaled by 2 on the retina phone and retina iPad and by 1 otherwise, and y is
// flipped: on the retina phone (10, 20) becomes (20, 960 − 40 = 920). Upside down flips x instead,
// 640 − 20 = 620. Landscape right swaps the axes, and landscape left swaps them and flips both,
// giving (768 − 20, 1024 − 10). An unknown orientation only scales.
INSTANTIATE_TEST_SUITE_P(
    Devices, ToGLPixelsTest,
    ::testing::Values(
        PixelCase{"iPadPortrait", 768, 1024, true, kOrientationPortrait, 10, 20, 10, 1004},
        PixelCase{"RetinaPhonePortrait", 640, 960, false, kOrientationPortrait, 10, 20, 20, 920},
        PixelCase{"TallPhonePortrait", 640, 1136, false, kOrientationPortrait, 0, 0, 0, 1136},
        PixelCase{"SmallPhonePortrait", 320, 480, false, kOrientationPortrait, 10, 20, 10, 460},
        PixelCase{"RetinaIPad", 1536, 2048, true, kOrientationPortrait, 10, 20, 20, 2008},
        PixelCase{"UpsideDown", 640, 960, false, kOrientationPortraitUpsideDown, 10, 20, 620, 40},
        PixelCase{"LandscapeRight", 768, 1024, true, kOrientationLandscapeRight, 10, 20, 20, 10},
        PixelCase{"LandscapeLeft", 768, 1024, true, kOrientationLandscapeLeft, 10, 20, 748, 1014},
        PixelCase{"UnknownOrientation", 640, 960, false, 0, 10, 20, 20, 40}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

TEST_F(TouchTest, RecordsCarryCanvasCoordinatesOnARetinaPhone) {
  UseFramebuffer(640, 960, false);
  Send(TouchEventPhase::kBegan, 1, 10, 20);
  const TouchRecord& record = touches.GetTouch(0);
  // Record x and y are framebuffer pixels, (20, 920). The canvas values are those pixels scaled to
  // 768 by 1024: 20 × 768 / 640 = 24 and 920 × 1024 / 960 ≈ 981.33.
  EXPECT_FLOAT_EQ(20.0f, record.x);
  EXPECT_FLOAT_EQ(920.0f, record.y);
  EXPECT_FLOAT_EQ(24.0f, record.canvasX);
  EXPECT_NEAR(981.33f, record.canvasY, 0.01f);
}

}  // namespace
