#include <gtest/gtest.h>

#include "engine/CTimer.h"
#include "states/CFrameRateMeter.h"
#include "states/GameGlobals.h"

namespace {

double g_clockSeconds = 0.0;

// A meter that reads a clock of the test's own, moved in sixtieths of a second.
class FrameRateMeterTest : public ::testing::Test {
 protected:
  FrameRateMeterTest() : m_previousClock(ReplaceTimerClock([] { return g_clockSeconds; })) {
    g_clockSeconds = 500.0;
  }
  ~FrameRateMeterTest() override { ReplaceTimerClock(m_previousClock); }

  // One frame that took `ticks` sixtieths of a second.
  void Frame(double ticks) {
    m_elapsedTicks += ticks;
    g_clockSeconds = 500.0 + m_elapsedTicks / 60.0;
    meter.Measure();
  }
  // Frames at a steady rate for `seconds`, timed without adding up rounding errors.
  void SteadyFrames(int framesPerSecond, int seconds) {
    const double start = g_clockSeconds;
    for (int frame = 1; frame <= framesPerSecond * seconds; ++frame) {
      g_clockSeconds = start + static_cast<double>(frame) / framesPerSecond;
      meter.Measure();
    }
  }

  CFrameRateMeter meter;

 private:
  TimerClock m_previousClock;
  double m_elapsedTicks = 0.0;
};

TEST_F(FrameRateMeterTest, FirstFrameHasFactorOneAndNoTicks) {
  Frame(0);
  EXPECT_EQ(1.0f, g_frameFactor);
  EXPECT_EQ(0.0f, g_frameTicks);
}

TEST_F(FrameRateMeterTest, SteadySixtyGivesOneAndSteadyThirtyGivesTwo) {
  Frame(0);
  SteadyFrames(60, 2);
  EXPECT_FLOAT_EQ(1.0f, g_frameFactor);
  EXPECT_NEAR(1.0f, g_frameTicks, 1e-3);
  SteadyFrames(30, 2);
  EXPECT_FLOAT_EQ(2.0f, g_frameFactor);
  EXPECT_NEAR(2.0f, g_frameTicks, 1e-3);
}

struct RateCase {
  int framesPerSecond;
  float factor;
};

class MeasuredRateTest : public FrameRateMeterTest,
                         public ::testing::WithParamInterface<RateCase> {};

TEST_P(MeasuredRateTest, RatesOutsideTenToSixtyThreeCountAsSixty) {
  Frame(0);
  SteadyFrames(GetParam().framesPerSecond, 3);
  EXPECT_NEAR(GetParam().factor, g_frameFactor, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Rates, MeasuredRateTest,
                         ::testing::Values(RateCase{63, 60.0f / 63.0f}, RateCase{64, 1.0f},
                                           RateCase{10, 6.0f}, RateCase{9, 1.0f},
                                           RateCase{20, 3.0f}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                           return std::to_string(info.param.framesPerSecond) + "fps";
                         });

TEST_F(FrameRateMeterTest, SecondOffPaceFrameInARowSetsTheFactorAtOnce) {
  Frame(0);
  Frame(1);
  Frame(1);
  Frame(3);
  EXPECT_FLOAT_EQ(1.0f, g_frameFactor);
  Frame(3);
  EXPECT_FLOAT_EQ(3.0f, g_frameFactor);
  EXPECT_FLOAT_EQ(3.0f, g_frameTicks);
}

TEST_F(FrameRateMeterTest, SingleOffPaceFrameChangesNothing) {
  Frame(0);
  Frame(1);
  Frame(3);
  Frame(1);
  Frame(1);
  EXPECT_FLOAT_EQ(1.0f, g_frameFactor);
}

TEST_F(FrameRateMeterTest, LongFrameAdvancesTheClocksButNeverSetsTheFactor) {
  Frame(0);
  Frame(1);
  Frame(3);  // off the pace once
  Frame(7);  // too long to count, and clears the mark
  EXPECT_FLOAT_EQ(7.0f, g_frameTicks);
  EXPECT_FLOAT_EQ(1.0f, g_frameFactor);
  Frame(3);  // the first off-pace frame again
  EXPECT_FLOAT_EQ(1.0f, g_frameFactor);
}

// The game's time stands still while the game is away: the first frame after ten seconds away
// is an ordinary frame, and the second being counted goes on. Had the pause counted, that
// second would have closed with the 20 frames before it, and the animations of the next
// second would have run three times too fast.
TEST_F(FrameRateMeterTest, ATimerPauseIsNoFrameAndLeavesTheRateAsItWas) {
  Frame(0);
  SteadyFrames(60, 2);
  const double third = g_clockSeconds;
  for (int frame = 1; frame <= 20; ++frame) {
    g_clockSeconds = third + frame / 60.0;
    meter.Measure();
  }
  {
    const TimerPause pause;
    g_clockSeconds += 10.0;
  }
  g_clockSeconds += 1.0 / 60;
  meter.Measure();
  EXPECT_NEAR(1.0f, g_frameTicks, 1e-3);
  EXPECT_FLOAT_EQ(1.0f, g_frameFactor);
}

}  // namespace
