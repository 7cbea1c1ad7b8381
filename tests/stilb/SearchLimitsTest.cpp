// The limits that end or slow a search, with the search's clock set back instead of
// waiting for it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineTestSupport.h"
#include "SearchTestSupport.h"
#include "StdioRedirect.h"
#include "stilb/console.h"
#include "stilb/notation.h"
#include "stilb/searchlimits.h"

namespace {

constexpr int64_t MS = 1000000;  // nanoseconds

class SearchLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto pos = TestPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    PrepareSearch(*search, *pos);
    search->m_bestLine.moves[0] = TextToMove("a1a7", search->m_pos);
    search->m_bestLine.length = 1;
  }

  // As if the search had run for ms milliseconds of processor time.
  void Elapse(int64_t ms) { search->m_start = ThreadCpuNanoseconds() - ms * MS; }

  std::unique_ptr<Search> search = NewTestSearch();
};

TEST_F(SearchLimitsTest, HardTimeStopsOnlyOnceAnIterationFinished) {
  Elapse(2 * SEARCH_TIME_LIMIT_MS);
  search->m_bestLine.length = 0;
  CheckSearchLimits(*search);
  EXPECT_FALSE(search->m_stop);

  search->m_bestLine.length = 1;
  CheckSearchLimits(*search);
  EXPECT_TRUE(search->m_stop);
}

TEST_F(SearchLimitsTest, HardTimeNotYetReached) {
  Elapse(SEARCH_TIME_LIMIT_MS / 2);
  CheckSearchLimits(*search);
  EXPECT_FALSE(search->m_stop);
}

TEST_F(SearchLimitsTest, NoHardTimeMeansNoTimeLimit) {
  search->m_hardTime = 0;
  Elapse(100 * SEARCH_TIME_LIMIT_MS);
  CheckSearchLimits(*search);
  EXPECT_FALSE(search->m_stop);
}

// The clock is read every m_timeCheckMask + 1 nodes only.
TEST_F(SearchLimitsTest, TheClockIsReadAtIntervals) {
  Elapse(2 * SEARCH_TIME_LIMIT_MS);
  search->m_nodes = TIME_CHECK_MASK + 2;
  CheckSearchLimits(*search);
  EXPECT_FALSE(search->m_stop);
  search->m_nodes = 2 * (TIME_CHECK_MASK + 1);
  CheckSearchLimits(*search);
  EXPECT_TRUE(search->m_stop);
}

TEST_F(SearchLimitsTest, NodeLimit) {
  search->m_nodeLimit = 500;
  search->m_nodes = 499;
  CheckSearchLimits(*search);
  EXPECT_FALSE(search->m_stop);
  search->m_nodes = 500;
  CheckSearchLimits(*search);
  EXPECT_TRUE(search->m_stop);
}

// A rate above the limit whose pause would outlast the hard time stops the search; the
// time already spent beyond the hard time gives no negative pause, so nothing sleeps.
TEST_F(SearchLimitsTest, ThrottleStopsWhenThePauseOutlastsTheHardTime) {
  search->m_hardTime = 10;
  Elapse(50);
  search->m_nodes = 1000000;
  search->LimitKnps = 0.001;
  ThrottleToKnpsLimit(*search);
  EXPECT_TRUE(search->m_stop);
}

class BadKnpsLimitTest : public SearchLimitsTest, public ::testing::WithParamInterface<double> {};

// Not a positive number: no limit, however fast the search went.
TEST_P(BadKnpsLimitTest, MeansNoLimit) {
  search->m_hardTime = 10;
  Elapse(50);
  search->m_nodes = 1000000;
  search->LimitKnps = GetParam();
  ThrottleToKnpsLimit(*search);
  EXPECT_FALSE(search->m_stop);
}

INSTANTIATE_TEST_SUITE_P(Search, BadKnpsLimitTest,
                         ::testing::Values(0.0, -5.0, std::nan(""),
                                           std::numeric_limits<double>::infinity()));

// A search cancelled from another thread ends at its next node, even in its first iteration
// (which the time limit never cuts), and a throttle's pause ends instead of sleeping on.
TEST_F(SearchLimitsTest, ACancelStopsAtTheNextNodeAndCutsAThrottlesPauseShort) {
  search->m_bestLine.length = 0;
  search->m_hardTime = 0;
  search->m_cancel = true;
  CheckSearchLimits(*search);
  EXPECT_TRUE(search->m_stop);

  search->m_stop = false;
  Elapse(1);
  search->m_nodes = 1000000;
  search->LimitKnps = 0.001;  // a pause of about 17 minutes
  ThrottleToKnpsLimit(*search);
  EXPECT_TRUE(search->m_stop);
}

TEST(SearchCancelTest, ACancelledSearchWithoutLimitsPlaysNoMove) {
  auto search = NewTestSearch();
  auto pos = TestPosition("r2q1rk1/pp1nbppp/2p1pn2/3p4/2PP1B2/2NBPN2/PP3PPP/R2Q1RK1 w - - 0 10");
  search->m_cancel = true;
  const ThinkOutcome outcome = ThinkToDepth(*search, *pos, MAX_SEARCH_DEPTH);
  EXPECT_TRUE(outcome.moveText.empty());
  EXPECT_TRUE(IterationLines(outcome.output).empty());
}

TEST_F(SearchLimitsTest, ThrottleLeavesASlowSearchAlone) {
  Elapse(50);
  search->m_nodes = 1000;
  search->LimitKnps = 100;
  ThrottleToKnpsLimit(*search);
  EXPECT_FALSE(search->m_stop);
}

// The one search in these tests that runs into the game's time limit: it ends by itself
// with a move.
TEST(SearchTimeTest, TheGameSearchEndsByItsTimeLimit) {
  PipedStdin noCommands;
  CaptureStdout([] { PrepareInput(); });
  auto search = NewTestSearch();
  auto pos = TestPosition("r2q1rk1/pp1nbppp/2p1pn2/3p4/2PP1B2/2NBPN2/PP3PPP/R2Q1RK1 w - - 0 10");
  const ThinkOutcome outcome = ThinkAsTheGame(*search, *pos);
  EXPECT_FALSE(outcome.moveText.empty());
  EXPECT_GE(SearchElapsedMs(*search), SEARCH_TIME_LIMIT_MS);
  EXPECT_LT(search->m_depth, MAX_SEARCH_DEPTH);
}

}  // namespace
