/*
 * Tests CVector2 arithmetic and CTimer timing against a clock the tests control through
 * ReplaceTimerClock. TimerPause scopes are checked for freezing running timers, for nesting, and
 * for timers started inside a pause.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/CTimer.h"
#include "engine/CVector2.h"

namespace {

TEST(CVector2, StartsAtZeroAndComputesComponentwise) {
  constexpr CVector2 zero;
  EXPECT_EQ(0.0f, zero.x);
  EXPECT_EQ(0.0f, zero.y);

  const CVector2 a(5.0f, -2.0f);
  const CVector2 b(1.5f, 4.0f);
  const CVector2 difference = a - b;
  EXPECT_FLOAT_EQ(3.5f, difference.x);
  EXPECT_FLOAT_EQ(-6.0f, difference.y);
  const CVector2 sum = a + b;
  EXPECT_FLOAT_EQ(6.5f, sum.x);
  EXPECT_FLOAT_EQ(2.0f, sum.y);
  const CVector2 scaled = a * 0.5f;
  EXPECT_FLOAT_EQ(2.5f, scaled.x);
  EXPECT_FLOAT_EQ(-1.0f, scaled.y);
  EXPECT_FLOAT_EQ(5.0f, a.x);  // operands unchanged
}

// The fake clock's time in seconds; the lambdas below read it so each test moves time by hand.
double g_testNow = 0.0;

TEST(CTimer, ElapsedFollowsTheClockAndResetRestarts) {
  g_testNow = 1000.0;
  // ReplaceTimerClock returns the clock in use so the test can put it back before it ends.
  const TimerClock previous = ReplaceTimerClock([] { return g_testNow; });
  CTimer timer;
  EXPECT_EQ(0.0, timer.GetElapsed());
  g_testNow += 2.5;
  EXPECT_DOUBLE_EQ(2.5, timer.GetElapsed());
  EXPECT_DOUBLE_EQ(2.5, timer.GetElapsed());  // reading does not reset
  timer.Reset();
  g_testNow += 0.25;
  EXPECT_DOUBLE_EQ(0.25, timer.GetElapsed());
  ReplaceTimerClock(previous);
}

TEST(CTimer, APauseStandsStillAndNeverCountsAfterwards) {
  g_testNow = 1000.0;
  const TimerClock previous = ReplaceTimerClock([] { return g_testNow; });
  CTimer timer;
  g_testNow += 1.0;
  std::optional<CTimer> startedInThePause;
  {
    const TimerPause pause;
    g_testNow += 10.0;
    EXPECT_DOUBLE_EQ(1.0, timer.GetElapsed());
    {
      // Time passed in the nested pause (5 s) is not counted either.
      const TimerPause within;  // ends inside the first, which still holds
      g_testNow += 5.0;
    }
    EXPECT_DOUBLE_EQ(1.0, timer.GetElapsed());
    // A timer started during the pause reads 0 until the pause ends.
    startedInThePause.emplace();
    g_testNow += 2.0;
    EXPECT_EQ(0.0, startedInThePause->GetElapsed());
  }
  g_testNow += 0.5;
  // Worked total: 1.0 s before the pause, 10 + 5 + 2 = 17 s inside it that do not count, then 0.5
  // s after, giving 1.5.
  EXPECT_DOUBLE_EQ(1.5, timer.GetElapsed());
  EXPECT_DOUBLE_EQ(0.5, startedInThePause->GetElapsed());
  ReplaceTimerClock(previous);
}

// Uses the real clock: successive readings over 1000 calls must never decrease.
TEST(CTimer, RealClockNeverRunsBackwards) {
  CTimer timer;
  double last = timer.GetElapsed();
  EXPECT_GE(last, 0.0);
  for (int i = 0; i < 1000; ++i) {
    const double now = timer.GetElapsed();
    EXPECT_GE(now, last);
    last = now;
  }
}

}  // namespace
