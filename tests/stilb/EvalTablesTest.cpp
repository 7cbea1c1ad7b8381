/*
 * Checks the tables that BuildEvalTables fills under default parameters: the mobility, tropism and
 * shield scales in full, chosen piece-square entries, and the top-to-bottom FLIP map.
 */
#include <gtest/gtest.h>

#include <vector>

#include "stilb/evaltables.h"

namespace {

// Copies the first size entries so that EXPECT_EQ compares and prints whole tables.
std::vector<int32_t> Values(const int32_t* table, int size) {
  return std::vector<int32_t>(table, table + size);
}

TEST(EvalTables, DefaultParametersGiveTheDocumentedScales) {
  BuildEvalTables();
  EXPECT_EQ(Values(KNIGHT_MOBILITY, 9),
            (std::vector<int32_t>{-20, -15, -10, -5, 0, 5, 10, 15, 20}));
  EXPECT_EQ(Values(BISHOP_MOBILITY, 14),
            (std::vector<int32_t>{-60, -50, -41, -32, -23, -13, -4, 4, 13, 23, 32, 41, 50, 60}));
  EXPECT_EQ(Values(ROOK_MOBILITY, 15),
            (std::vector<int32_t>{-40, -34, -28, -22, -17, -11, -5, 0, 5, 11, 17, 22, 28, 34, 40}));
  EXPECT_EQ(Values(QUEEN_KING_TROPISM, 8), (std::vector<int32_t>{60, 51, 42, 34, 25, 17, 8, 0}));
  EXPECT_EQ(Values(KING_PAWN_SHIELD, 10),
            (std::vector<int32_t>{0, -11, -22, -33, -44, -55, -66, -77, -88, -100}));
}

TEST(EvalTables, PieceSquareTablesTruncateEachProductTowardZero) {
  BuildEvalTables();
  // Centre shape: a8 and h1 -3, a7 -2, b7 -1, c6 1, d5 3.
  constexpr int a8 = 0, a7 = 8, b7 = 9, c6 = 18, d5 = 27, e4 = 36, h1 = 63, a2 = 48, d1 = 59,
                g1 = 62;
  EXPECT_EQ(PST_KNIGHT[a8], -10);
  // A shape of -1 gives -3 here, while -3 gives -10. The fraction is cut toward zero instead of
  // being rounded.
  EXPECT_EQ(PST_KNIGHT[b7], -3);
  EXPECT_EQ(PST_KNIGHT[c6], 3);
  EXPECT_EQ(PST_KNIGHT[d5], 10);
  EXPECT_EQ(PST_BISHOP[h1], -10);
  EXPECT_EQ(PST_KING_END[a8], -40);
  EXPECT_EQ(PST_KING_END[b7], -13);
  EXPECT_EQ(PST_KNIGHT[a7], -6);
  EXPECT_EQ(PST_KING_END[d5], 40);
  EXPECT_EQ(PST_PAWN[d5], 10);
  EXPECT_EQ(PST_PAWN[e4], 10);
  EXPECT_EQ(PST_PAWN[c6], 0);
  EXPECT_EQ(PST_KING_MID[a8], -40);
  EXPECT_EQ(PST_KING_MID[a2], -20);
  EXPECT_EQ(PST_KING_MID[d1], -10);
  EXPECT_EQ(PST_KING_MID[g1], 0);
}

TEST(EvalTables, FlipMirrorsTopToBottom) {
  for (int s = 0; s < 64; ++s) {
    // Squares count from a8 = 0 to h1 = 63, so xor with 56 changes only the rank, for example a8
    // (0) to a1 (56).
    EXPECT_EQ(FLIP[s], s ^ 56);
  }
}

}  // namespace
