#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "engine/CTouchManager.h"
#include "shell/TouchQueue.h"
#include "states/CGS_MainMenu.h"
#include "states/CGS_SelectMode.h"
#include "states/CStateManager.h"

namespace {

using TouchQueueTest = ShellFixture;

TouchEvent Event(TouchEventPhase phase, std::uintptr_t identity, float x = 10, float y = 10) {
  TouchEvent event;
  event.phase = phase;
  event.touch.identity = identity;
  event.touch.x = x;
  event.touch.y = y;
  return event;
}

TEST_F(TouchQueueTest, AClickWithinOneFrameClicksThePlayButton) {
  Launch("ipad");
  Refresh(3);
  ASSERT_NE(dynamic_cast<CGS_MainMenu*>(g_stateManager->Stack().back()), nullptr);
  TouchQueue touches;
  TouchEvent press;
  press.phase = TouchEventPhase::kBegan;
  press.touch = TabletPlayButton(901);
  TouchEvent release = press;
  release.phase = TouchEventPhase::kEnded;
  touches.Push(press);
  touches.Push(release);
  for (int frame = 0; frame < 4; ++frame) {
    touches.DeliverTo(Controller().view());
    Refresh();
  }
  EXPECT_TRUE(touches.Empty());
  EXPECT_NE(dynamic_cast<CGS_SelectMode*>(g_stateManager->Stack().back()), nullptr);
  g_touchManager.Reset();
}

TEST_F(TouchQueueTest, AReleaseWaitsOneFrameForItsOwnPressOnlyAndTheOrderIsKept) {
  EAGLView view(768, 1024);
  g_touchManager.Reset();
  TouchQueue touches;
  touches.Push(Event(TouchEventPhase::kBegan, 1));
  touches.Push(Event(TouchEventPhase::kMoved, 1, 20, 20));
  touches.Push(Event(TouchEventPhase::kEnded, 1, 20, 20));
  touches.Push(Event(TouchEventPhase::kBegan, 2));
  touches.Push(Event(TouchEventPhase::kCancelled, 2));

  g_touchManager.EndFrame();
  touches.DeliverTo(view);  // the press and its move
  ASSERT_EQ(g_touchManager.GetTouchCount(), 1);
  EXPECT_EQ(g_touchManager.GetTouch(0).phase, kTouchPhaseMoved);
  EXPECT_EQ(g_touchManager.GetTouch(0).identity, 1u);

  g_touchManager.EndFrame();
  touches.DeliverTo(view);  // the release, then the second press
  g_touchManager.EndFrame();
  EXPECT_EQ(g_touchManager.GetTouch(1).phase, kTouchPhaseEnded);
  EXPECT_EQ(g_touchManager.GetTouch(0).identity, 2u);
  EXPECT_EQ(g_touchManager.GetTouch(0).phase, kTouchPhaseBegan);
  EXPECT_FALSE(touches.Empty());

  touches.DeliverTo(view);  // the cancel
  EXPECT_TRUE(touches.Empty());
  g_touchManager.Reset();
}

}  // namespace
