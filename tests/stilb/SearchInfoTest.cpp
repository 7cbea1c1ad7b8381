// The console line of an iteration, column by column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "SearchTestSupport.h"
#include "StdioRedirect.h"
#include "stilb/notation.h"
#include "stilb/searchinfo.h"

namespace {

struct InfoCase {
  const char* fen;
  std::vector<const char*> line;  // coordinate text
  int32_t depth;
  int32_t score;
  int32_t rootAlpha;
  int32_t rootBeta;
  uint64_t nodes;
  const char* printed;
};

class SearchInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(SearchInfoTest, PrintsTheLine) {
  const InfoCase& info = GetParam();
  auto search = NewTestSearch();
  auto pos = TestPosition(info.fen);
  PrepareSearch(*search, *pos);
  for (const char* text : info.line) {
    const Move move = TextToMove(text, search->m_pos);
    ASSERT_NE(move, 0u) << text;
    search->m_bestLine.moves[search->m_bestLine.length++] = move;
    ASSERT_EQ(DoMove(search->m_pos, move), 1);
  }
  for (size_t i = 0; i < info.line.size(); ++i) {
    UndoMove(search->m_pos);
  }
  search->m_depth = info.depth;
  search->m_score = info.score;
  search->m_rootAlpha = info.rootAlpha;
  search->m_rootBeta = info.rootBeta;
  search->m_nodes = info.nodes;

  EXPECT_EQ(CaptureStdout([&] { PrintSearchInfo(*search); }), info.printed);
  EXPECT_EQ(FullKey(search->m_pos), FullKey(*pos)) << "the line was taken back";
}

// The time column is 0: the search began just before.
INSTANTIATE_TEST_SUITE_P(
    Search, SearchInfoTest,
    ::testing::Values(
        // A mate in 2 closes with the announcement; node counts beyond 32 bits print whole.
        InfoCase{"7k/8/8/8/R7/1R6/8/K7 w - - 0 1",
                 {"b3g3", "h8h7", "a4h4"},
                 3,
                 32765,
                 -50000,
                 50000,
                 5000000000ULL,
                 "  3     32765        0    5000000000  1. Rg3 Kh7 2. Rh4# {+Mate in 2} \n"},
        // Failed high: "!" after the first move only.
        InfoCase{"7k/8/8/8/R7/1R6/8/K7 w - - 0 1",
                 {"b3g3", "h8h7", "a4h4"},
                 2,
                 32765,
                 1227,
                 1327,
                 227,
                 "  2     32765        0           227  1. Rg3! Kh7 2. Rh4# {+Mate in 2} \n"},
        // Failed low, Black first from move 23 on, a check that is no announced mate.
        InfoCase{"6k1/5ppp/8/8/8/7P/r4PP1/6K1 b - - 0 23",
                 {"a2a1", "g1h2"},
                 12,
                 -48,
                 -40,
                 60,
                 123456,
                 " 12       -48        0        123456  23. ... Ra1+? 24. Kh2 \n"},
        // The mated side's view.
        InfoCase{"7k/R7/6K1/8/8/8/8/8 b - - 0 1",
                 {"h8g8", "a7a8"},
                 4,
                 -32766,
                 -50000,
                 50000,
                 93,
                 "  4    -32766        0            93  1. ... Kg8 2. Ra8# {-Mate in 1} \n"}));

}  // namespace
