#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/CTouchManager.h"
#include "platform/TouchQueue.h"
#include "states/CGS_MainMenu.h"
#include "states/CGS_SelectMode.h"
#include "states/CStateManager.h"

namespace {

class WindowClickTest : public ShellFixture, public ::testing::WithParamInterface<int> {};

// A click within one pass of the window's loop, at every frame interval: the release goes to
// the view only after a frame has seen the press, even when the loop draws not every pass.
TEST_P(WindowClickTest, AClickWithinOnePassClicksThePlayButton) {
  Launch("ipad");
  Refresh(3);
  ASSERT_NE(dynamic_cast<CGS_MainMenu*>(g_stateManager->Stack().back()), nullptr);
  Controller().setAnimationFrameInterval(GetParam());
  TouchQueue touches;
  TouchEvent press;
  press.phase = TouchEventPhase::kBegan;
  press.touch = TabletPlayButton(901);
  TouchEvent release = press;
  release.phase = TouchEventPhase::kEnded;
  touches.Push(press);
  touches.Push(release);
  for (int pass = 0; pass < 4 * GetParam(); ++pass) {
    touches.DeliverTo([&](const TouchEvent& touch) { Controller().view().touchEvent(touch); },
                      Controller().framesDrawn());
    Refresh();
  }
  EXPECT_TRUE(touches.Empty());
  EXPECT_NE(dynamic_cast<CGS_SelectMode*>(g_stateManager->Stack().back()), nullptr);
  g_touchManager.Reset();
}

INSTANTIATE_TEST_SUITE_P(FrameIntervals, WindowClickTest, ::testing::Values(1, 2, 3));

}  // namespace
