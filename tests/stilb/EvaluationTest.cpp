#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "KnowledgeTestSupport.h"
#include "stilb/evaluation.h"
#include "stilb/fen.h"
#include "stilb/movegen.h"
#include "stilb/pawnstructure.h"

namespace {

constexpr int32_t kWide = 50000;

int32_t Evaluate(const std::string& fen) {
  return EvaluatePosition(*TestPosition(fen), -kWide, kWide);
}

// Keeps the shared weights of other tests untouched.
class Evaluation : public ::testing::Test {
 protected:
  void SetUp() override { BuildEngineTables(); }
  void TearDown() override { g_evalWeights = EvalWeights{}; }

  // Only the named term counts, at its neutral weight.
  static void WeighOnly(int32_t EvalWeights::*term) {
    EvalWeights only{};
    only.Material = only.BoardControl = only.Mobility = 0;
    only.PawnStruct = only.PawnPassed = only.KingSafety = 0;
    only.*term = 50;
    g_evalWeights = only;
  }
};

TEST_F(Evaluation, StartPositionScoresZeroForEitherSide) {
  EXPECT_EQ(Evaluate(START_POSITION_TEXT), 0);
  EXPECT_EQ(Evaluate("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -"), 0);
}

TEST_F(Evaluation, LazyTestAnswersWithTheWindowEdge) {
  const auto start = TestPosition(START_POSITION_TEXT);
  EXPECT_EQ(EvaluatePosition(*start, 1000, 1001), 1000);
  EXPECT_EQ(EvaluatePosition(*start, -1001, -1000), -1000);
  // 399 beyond the window is inside the margin: the full score (0) comes back.
  EXPECT_EQ(EvaluatePosition(*start, 399, 400), 0);
  // White is a queen up; for Black to move that is -1200, far below the window.
  const auto queenUp = TestPosition("rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -");
  EXPECT_EQ(EvaluatePosition(*queenUp, -100, 100), -100);
}

TEST_F(Evaluation, ColourMirrorScoresTheSameForTheSideToMove) {
  const char* fens[] = {
      "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
      "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
      "1b4k1/1p3ppp/1p6/8/8/6P1/5PBP/6K1 b - -",
      "6k1/5p1p/6p1/8/8/1P6/2P5/B5K1 w - -",
      "8/4P3/8/8/8/7K/8/k7 b - -",
  };
  for (const char* fen : fens) {
    const auto pos = TestPosition(fen);
    const auto mirror = MirroredPosition(*pos);
    EXPECT_EQ(EvaluatePosition(*pos, -kWide, kWide), EvaluatePosition(*mirror, -kWide, kWide))
        << fen;
    EXPECT_EQ(EvaluatePosition(*pos, -30, 30), EvaluatePosition(*mirror, -30, 30)) << fen;
  }
}

TEST_F(Evaluation, ColourMirrorHoldsAlongRandomGames) {
  std::mt19937 random(20130630);
  for (int game = 0; game < 6; ++game) {
    const auto pos = TestPosition(START_POSITION_TEXT);
    MoveList list;
    for (int ply = 0; ply < 160; ++ply) {
      const auto mirror = MirroredPosition(*pos);
      ASSERT_EQ(EvaluatePosition(*pos, -kWide, kWide), EvaluatePosition(*mirror, -kWide, kWide))
          << PositionToFen(*pos);
      GenerateAllMoves(list, *pos);
      std::vector<Move> legal;
      for (int i = 0; i < list.count; ++i) {
        if (DoMove(*pos, list.moves[i].move) == 1) {
          legal.push_back(list.moves[i].move);
          UndoMove(*pos);
        }
      }
      if (legal.empty()) {
        break;
      }
      DoMove(*pos, legal[random() % legal.size()]);
    }
  }
}

TEST_F(Evaluation, DeadDrawsScoreZero) {
  const char* draws[] = {
      "8/8/8/4k3/8/8/8/4K3 w - -",     // kings only
      "8/8/8/4k3/8/8/8/2B1K3 w - -",   // a lone bishop
      "8/8/8/4k3/8/8/8/1N2K3 b - -",   // a lone knight
      "1k6/8/8/P7/8/8/8/2B1K3 w - -",  // a-pawn, dark bishop, king in the corner
      "8/8/8/8/4k3/8/5K1p/8 w - -",    // not a draw: a pawn can win
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Evaluate(draws[i]), 0) << draws[i];
  }
  EXPECT_LT(Evaluate(draws[4]), 0) << draws[4];
  // The same wrong bishop with the king outside the corner plays on.
  EXPECT_GT(Evaluate("2k5/8/8/P7/8/8/8/2B1K3 w - -"), 0);
  // And Black's own wrong bishop, mirrored.
  EXPECT_EQ(Evaluate("2b1k3/8/8/8/p7/8/8/1K6 b - -"), 0);
}

TEST_F(Evaluation, UnstoppablePassedPawnInAPawnEnding) {
  // Material 100, pawn structure -10 (isolated), passed pawn 100 on the seventh plus 50
  // outside the king's square, king centralisation -13 + 40.
  EXPECT_EQ(Evaluate("8/4P3/8/8/8/7K/8/k7 w - -"), 100 - 10 + 150 + 27);
  // With Black to move the pawn counts one step back: 50 * 5 / 6 = 41.
  EXPECT_EQ(Evaluate("8/4P3/8/8/8/7K/8/k7 b - -"), -(100 - 10 + 141 + 27));
}

TEST_F(Evaluation, KingShieldWeighsWithTheOpponentsPieces) {
  WeighOnly(&EvalWeights::KingSafety);
  // Pawns on f2, g3, h4 give 0 + 1 + 2 points: 5 * -33 / 32 = -5. Black's shield is whole.
  EXPECT_EQ(Evaluate("r5k1/5ppp/8/8/7P/6P1/5P2/R5K1 w - -"), -5);
  EXPECT_EQ(Evaluate("r5k1/5ppp/8/8/7P/6P1/5P2/R5K1 b - -"), 5);
}

TEST_F(Evaluation, SingleTermsComputedByHand) {
  const struct {
    const char* fen;
    int32_t EvalWeights::*term;
    int32_t expected;
  } cases[] = {
      // Knight on d5 (centre 10) on an outpost that the e4 pawn defends (10).
      {"4k3/8/8/3N4/4P3/8/8/4K3 w - -", &EvalWeights::BoardControl, 10 + 10},
      // Without the defending pawn the outpost counts nothing.
      {"4k3/8/8/3N4/8/4P3/8/4K3 w - -", &EvalWeights::BoardControl, 10},
      // Knight on a1 reaches two empty squares: -10.
      {"4k3/7p/8/8/8/8/7P/N3K3 w - -", &EvalWeights::Mobility, -10},
      // Bishop shut in on a7 (-50) seeing b8 and b6: two squares, -41.
      {"4k3/B1p5/1p6/8/8/8/8/4K3 w - -", &EvalWeights::Mobility, -50 - 41},
      // Rook on the seventh (20) on a file without own pawns (10).
      {"4k3/R7/8/8/8/8/8/4K3 w - -", &EvalWeights::BoardControl, 20 + 10},
      // The same rook sees fourteen squares: 40.
      {"4k3/R7/8/8/8/8/8/4K3 w - -", &EvalWeights::Mobility, 40},
      // Queen two squares from the black king (42); Black's missing shield, weighed by
      // White's material index 10: -(10 * -100 / 32) = 31.
      {"4k3/8/3Q4/8/8/8/8/4K3 w - -", &EvalWeights::KingSafety, 42 + 31},
      // A passed pawn on d5 (row 3) against a rook: (7 - 3) * 100 / 6 = 66, and 5 for each
      // of the three squares from the black king on a8 to d6.
      {"k7/7r/8/3P4/8/8/8/4K3 w - -", &EvalWeights::PawnPassed, 66 + 15},
  };
  for (const auto& c : cases) {
    WeighOnly(c.term);
    EXPECT_EQ(Evaluate(c.fen), c.expected) << c.fen;
  }
}

TEST_F(Evaluation, OppositeColouredBishopsHalveTheScore) {
  WeighOnly(&EvalWeights::Material);
  EXPECT_EQ(Evaluate("2b3k1/p7/8/8/8/8/PP6/2B3K1 w - -"), 50);
  EXPECT_EQ(Evaluate("5bk1/p7/8/8/8/8/PP6/2B3K1 w - -"), 100);
}

TEST_F(Evaluation, BishopPairCountsAsMaterial) {
  WeighOnly(&EvalWeights::Material);
  EXPECT_EQ(Evaluate("4k3/8/8/8/8/8/8/2B1KB2 w - -"), 800 + 50);
  g_evalWeights.Material = 25;
  EXPECT_EQ(Evaluate("4k3/8/8/8/8/8/8/2B1KB2 b - -"), -(850 * 25 / 50));
}

TEST_F(Evaluation, PawnlessPositionUsesABuiltEntryNotAnEmptySlot) {
  WeighOnly(&EvalWeights::BoardControl);
  // A pawnless position has pawn key 0, the key an untouched slot holds.
  g_pawnEntries[0] = PawnEntry{};
  // Both rooks stand on open files; the kings' terms cancel.
  EXPECT_EQ(Evaluate("6kr/8/8/8/8/8/8/R5K1 w - -"), 0);
  EXPECT_TRUE(g_pawnEntries[0].built);
  for (const PawnFile& file : g_pawnEntries[0].files) {
    EXPECT_EQ(file.white, 0);
    EXPECT_EQ(file.black, 7);
  }
}

TEST_F(Evaluation, HugeWeightsStayWithinTheScoreRange) {
  // The e3 pawn's centre value is the only pawn-structure term.
  g_evalWeights.PawnStruct = 2147483647;
  EXPECT_EQ(Evaluate("rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR w KQkq -"), MAX_EVAL_SCORE);
  EXPECT_EQ(Evaluate("rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR b KQkq -"), -MAX_EVAL_SCORE);
  g_evalWeights.PawnStruct = -2147483647 - 1;
  EXPECT_EQ(Evaluate("rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR w KQkq -"), -MAX_EVAL_SCORE);
  // A margin at the limit of its type cannot overflow the lazy test either way.
  g_evalWeights = EvalWeights{};
  g_evalWeights.LazyEvalMargin = 2147483647;
  EXPECT_EQ(Evaluate(START_POSITION_TEXT), 0);
  g_evalWeights.LazyEvalMargin = -2147483647 - 1;
  EXPECT_EQ(EvaluatePosition(*TestPosition(START_POSITION_TEXT), -10, 10), 0);
  // Nor does material under a weight at the limit pass for a score beyond the range, even
  // against the widest window.
  for (const int32_t weight : {2147483647, -2147483647}) {
    g_evalWeights = EvalWeights{};
    g_evalWeights.Material = weight;
    for (const char* fen : {"8/8/8/4k3/8/8/4P3/4K3 w - -", "8/8/8/4k3/8/8/4P3/4K3 b - -"}) {
      EXPECT_LE(std::abs(Evaluate(fen)), MAX_EVAL_SCORE) << weight << " " << fen;
    }
  }
}

// A margin below zero counts as none: a score inside the window is never answered with its
// edge, or the quiescence search, never cut by its stand-pat, walks every capture.
TEST_F(Evaluation, ANegativeLazyMarginLeavesScoresInsideTheWindowWhole) {
  // Material is even; the window holds both it and the full score.
  const auto position =
      TestPosition("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
  const int32_t score = EvaluatePosition(*position, -kWide, kWide);
  const int32_t alpha = std::min(score, 0) - 1;
  const int32_t beta = std::max(score, 0) + 1;
  for (const int32_t margin : {-1, -400, -60000}) {
    g_evalWeights.LazyEvalMargin = margin;
    EXPECT_EQ(EvaluatePosition(*position, alpha, beta), score) << margin;
  }
}

TEST(PawnStructure, DoubledIsolatedAndPassedPawns) {
  BuildEngineTables();
  const auto pos = TestPosition("4k3/8/8/8/8/4P3/4P3/4K3 w - -");
  PawnEntry entry{};
  BuildPawnEntry(entry, *pos);
  // e3: centre shape 1 gives 5; one doubled pawn; both isolated.
  EXPECT_EQ(entry.score, 5 - 10 - 10 - 10);
  EXPECT_EQ(entry.files[5].white, 6);
  EXPECT_EQ(entry.files[5].black, 7);
  // Passed pawns look at enemy pawns only, so both count.
  EXPECT_EQ(entry.passed[WHITE], BB_SINGLE[E3] | BB_SINGLE[E2]);
  EXPECT_EQ(entry.passed[BLACK], 0u);

  // A black pawn on a neighbouring file in front of them stops both, and they stop it.
  const auto blocked = TestPosition("4k3/8/8/3p4/8/4P3/4P3/4K3 w - -");
  BuildPawnEntry(entry, *blocked);
  EXPECT_EQ(entry.passed[WHITE], 0u);
  EXPECT_EQ(entry.passed[BLACK], 0u);
}

TEST(PawnStructure, BackwardPawn) {
  BuildEngineTables();
  // c2 stands behind its neighbours b3 and d4; b3 and d4 are neither isolated nor backward.
  const auto pos = TestPosition("4k3/8/8/8/3P4/1P6/2P5/4K3 w - -");
  PawnEntry entry{};
  BuildPawnEntry(entry, *pos);
  // Shapes: b3 0, c2 0, d4 2 (10). d4 has c2 behind it on the only neighbour file with
  // pawns and none on e: not backward; b3: a empty, c2 behind: not backward; c2: b3 and d4
  // both ahead: backward.
  EXPECT_EQ(entry.score, 10 - 10);
}

}  // namespace
