/*
 * Tests the run loop's DisplayLink and RepeatingTimer. A link's target runs on every
 * frame-interval-th pass of RunPending, a timer runs at most once per pass once the loop's clock
 * reaches its due time, and Invalidate stops either one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/DisplayLink.h"

namespace {

TEST(DisplayLink, CallsItsTargetEveryIntervalPassesUntilInvalidated) {
  RunLoop loop;
  int calls = 0;
  DisplayLink link([&] { ++calls; });
  link.SetFrameInterval(0);  // counts as 1
  link.AddToRunLoop(loop);
  loop.RunPending(0.0);
  loop.RunPending(0.0);
  EXPECT_EQ(calls, 2);
  // With interval 3, nine passes give three more calls: 2 + 3 = 5.
  link.SetFrameInterval(3);
  for (int i = 0; i < 9; ++i) {
    loop.RunPending(0.0);
  }
  EXPECT_EQ(calls, 5);
  link.Invalidate();
  loop.RunPending(0.0);
  EXPECT_EQ(calls, 5);
}

TEST(DisplayLink, ATargetMayDeleteItsOwnLink) {
  RunLoop loop;
  int calls = 0;
  auto link = std::make_unique<DisplayLink>(nullptr);
  // The placeholder link lets the lambda capture the unique_ptr by reference before it holds the
  // real link that the target then destroys mid-call.
  link = std::make_unique<DisplayLink>([&] {
    ++calls;
    link.reset();
  });
  link->AddToRunLoop(loop);
  loop.RunPending(0.0);
  loop.RunPending(0.0);
  EXPECT_EQ(calls, 1);
}

TEST(RepeatingTimer, FiresEveryIntervalOfTheLoopsClockAtMostOncePerPass) {
  RunLoop loop;
  int calls = 0;
  RepeatingTimer timer(loop, 0.01, [&] { ++calls; });
  loop.RunPending(0.005);
  EXPECT_EQ(calls, 0);
  loop.RunPending(0.01);
  EXPECT_EQ(calls, 1);
  loop.RunPending(0.1);  // late: one call, not a burst
  EXPECT_EQ(calls, 2);
  // The late firing at 0.1 sets the next due time from that moment, 0.11, so 0.105 does not fire
  // and 0.11 does.
  loop.RunPending(0.105);
  EXPECT_EQ(calls, 2);
  loop.RunPending(0.11);
  EXPECT_EQ(calls, 3);
  timer.Invalidate();
  loop.RunPending(1.0);
  EXPECT_EQ(calls, 3);
}

}  // namespace
