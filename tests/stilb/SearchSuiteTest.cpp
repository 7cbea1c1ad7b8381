// The search to a fixed depth visits exactly the known number of nodes on every position of
// the benchmark's set: speed work on the move making, the generators or the table must not
// change a single node.

#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "SearchTestSupport.h"
#include "StdioRedirect.h"
#include "stilb/hashtable.h"
#include "stilb/searchsuite.h"

namespace {

// The sanitizers slow the search many times over: there, only the cheaper searches run,
// an endgame and middlegames among them.
#ifdef NDEBUG
constexpr uint64_t NODE_BUDGET = UINT64_MAX;
#else
constexpr uint64_t NODE_BUDGET = 300000;
#endif

class FixedDepthNodesTest : public ::testing::TestWithParam<int> {};

TEST_P(FixedDepthNodesTest, VisitsExactlyTheKnownNodes) {
  const SearchSuiteCase& suiteCase = SEARCH_SUITE[GetParam()];
  if (suiteCase.nodes > NODE_BUDGET) {
    GTEST_SKIP() << "too slow under the sanitizers";
  }
  auto search = NewTestSearch();
  CaptureStdout([&] { ResizeHashTable(*search, SEARCH_SUITE_TABLE_MEGABYTES); });
  auto pos = TestPosition(suiteCase.fen);
  ThinkToDepth(*search, *pos, suiteCase.depth);
  EXPECT_EQ(search->m_nodes, suiteCase.nodes) << suiteCase.name;
}

INSTANTIATE_TEST_SUITE_P(SearchSuite, FixedDepthNodesTest, ::testing::Range(0, SEARCH_SUITE_SIZE),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = SEARCH_SUITE[info.param].name;
                           for (char& c : name) {
                             c = c == '-' ? '_' : c;
                           }
                           return name;
                         });

}  // namespace
