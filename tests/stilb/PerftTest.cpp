#include "stilb/perft.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "stilb/fen.h"
#include "stilb/movegen.h"

namespace {

// The depth each position is counted to: the whole table in the optimised build, a few
// seconds' worth under the sanitizers.
#ifdef NDEBUG
constexpr int DEPTHS[PERFT_SUITE_SIZE] = {6, 5, 6, 5, 5, 5};
#else
constexpr int DEPTHS[PERFT_SUITE_SIZE] = {5, 4, 6, 5, 4, 4};
#endif

class PerftTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { BuildEngineTables(); }
};

TEST_P(PerftTest, LeafCountsMatchTheKnownFigures) {
  const PerftCase& suiteCase = PERFT_SUITE[GetParam()];
  auto pos = TestPosition(suiteCase.text);
  const std::string before = PositionToFen(*pos);
  for (int depth = 1; depth <= DEPTHS[GetParam()]; ++depth) {
    EXPECT_EQ(Perft(*pos, depth), suiteCase.leaves[depth - 1])
        << suiteCase.name << " depth " << depth;
  }
  EXPECT_EQ(PositionToFen(*pos), before);
  EXPECT_EQ(pos->m_undoCount, 0);
  ExpectConsistent(*pos);
}

INSTANTIATE_TEST_SUITE_P(Suite, PerftTest, ::testing::Range(0, PERFT_SUITE_SIZE));

// The search's way through the tree: evasions when in check, all moves otherwise. The
// counts must not change.
uint64_t PerftWithEvasions(Position& pos, int depth) {
  MoveList list;
  if (IsSideToMoveInCheck(pos)) {
    GenerateCheckEvasions(list, pos);
  } else {
    GenerateAllMoves(list, pos);
  }
  uint64_t leaves = 0;
  for (int i = 0; i < list.count; ++i) {
    if (DoMove(pos, list.moves[i].move)) {
      leaves += depth == 1 ? 1 : PerftWithEvasions(pos, depth - 1);
      UndoMove(pos);
    }
  }
  return leaves;
}

TEST(PerftEvasionsTest, CountsAreTheSameWhenCheckEvasionsAreGeneratedInCheck) {
  BuildEngineTables();
  for (int i = 0; i < PERFT_SUITE_SIZE; ++i) {
    const PerftCase& suiteCase = PERFT_SUITE[i];
    auto pos = TestPosition(suiteCase.text);
    const int depth = DEPTHS[i] - 1;
    EXPECT_EQ(PerftWithEvasions(*pos, depth), suiteCase.leaves[depth - 1]) << suiteCase.name;
  }
}

}  // namespace
