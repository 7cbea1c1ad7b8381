/*
 * Tests the engine's bitboard tables and helpers, which BuildEngineTables fills before each test.
 * The square numbering under test makes square s bit 63−s, so A8 is square 0 at the top bit and H1
 * is square 63 at bit 0. The tests check the LSB and PopLSB order this gives, the precomputed ray,
 * pawn, step and pawn-region tables, and the magic-multiplier attack tables against slow ray
 * walking. The last test rebuilds the attack tables and checks that the rebuilt tables keep their
 * storage and contents.
 */
#include "stilb/bitboards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "EngineTestSupport.h"

namespace {

class BitboardsTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildEngineTables(); }
};

// Builds boards from the numbering itself, without BB_SINGLE, so tests do not check a table
// against itself. Squares({H1}) is 1 and Squares({A1}) is 0x80.
Bitboard Squares(std::initializer_list<int> squares) {
  Bitboard bb = 0;
  for (const int square : squares) {
    bb |= Bitboard{1} << (63 - square);
  }
  return bb;
}

TEST_F(BitboardsTest, SquareIsBitSixtyThreeMinusItsNumber) {
  EXPECT_EQ(BB_SINGLE[A8], 0x8000000000000000ULL);
  EXPECT_EQ(BB_SINGLE[H1], 1ULL);
  EXPECT_EQ(BB_SINGLE[A1], 0x80ULL);
}

// For each bit b that is the lowest one set, LSB returns square 63−b. Both a single bit and every
// higher bit set must give the same answer.
TEST_F(BitboardsTest, LsbIsTheHighestNumberedSquare) {
  EXPECT_EQ(LSB(Squares({H1})), 63);
  EXPECT_EQ(LSB(Squares({A8})), 0);
  EXPECT_EQ(LSB(Squares({A8, H1})), 63);
  for (int bit = 0; bit < 64; ++bit) {
    EXPECT_EQ(LSB(Bitboard{1} << bit), 63 - bit) << "bit " << bit;
    EXPECT_EQ(LSB(~Bitboard{0} << bit), 63 - bit) << "bits from " << bit;
  }
}

// A1, E4 and H8 are bits 7, 27 and 56. Popping lowest-first therefore yields squares 56, 36 and
// then 7.
TEST_F(BitboardsTest, PopLsbWalksFromH1TowardsA8) {
  Bitboard bb = Squares({A1, E4, H8});
  EXPECT_EQ(PopLSB(bb), 56);
  EXPECT_EQ(PopLSB(bb), 36);
  EXPECT_EQ(PopLSB(bb), 7);
  EXPECT_EQ(bb, 0u);
}

TEST_F(BitboardsTest, BetweenHoldsTheSquaresStrictlyBetween) {
  EXPECT_EQ(BB_BETWEEN[A1][H8], Squares({B2, C3, D4, E5, F6, G7}));
  EXPECT_EQ(BB_BETWEEN[A8][A1], Squares({A7, A6, A5, A4, A3, A2}));
  EXPECT_EQ(BB_BETWEEN[G1][F3], 0u);  // a knight's jump
  EXPECT_EQ(BB_BETWEEN[E4][E5], 0u);  // neighbours
  EXPECT_EQ(BB_BETWEEN[E4][E4], 0u);
  // All 4096 ordered pairs are compared, so the table must be filled for both directions of each
  // line.
  for (int s = 0; s < 64; ++s) {
    for (int t = 0; t < 64; ++t) {
      ASSERT_EQ(BB_BETWEEN[s][t], BB_BETWEEN[t][s]) << s << " " << t;
    }
  }
}

TEST_F(BitboardsTest, RookAttacksStopAtTheFirstOccupiedSquare) {
  // On an empty board, a rook on A8 attacks 7 squares along its rank and 7 down its file. With A5
  // occupied, it attacks A7, A6 and A5, including the blocker, plus the same 7 on the rank.
  EXPECT_EQ(std::popcount(RookAttacks(A8, 0)), 14);
  const Bitboard attacks = RookAttacks(A8, Squares({A5}));
  EXPECT_NE(attacks & BB_SINGLE[A5], 0u);
  EXPECT_EQ(attacks & BB_SINGLE[A4], 0u);
  EXPECT_EQ(std::popcount(attacks), 7 + 3);
}

// The table has entries even for pawns on a back rank: a white pawn on A8 attacks nothing, and one
// on H1 attacks G2.
TEST_F(BitboardsTest, PawnAttacksCoverEveryRank) {
  EXPECT_EQ(BB_PAWN_ATTACKS[A7][WHITE], Squares({B8}));
  EXPECT_EQ(BB_PAWN_ATTACKS[A8][WHITE], 0u);
  EXPECT_EQ(BB_PAWN_ATTACKS[E4][WHITE], Squares({D5, F5}));
  EXPECT_EQ(BB_PAWN_ATTACKS[E4][BLACK], Squares({D3, F3}));
  EXPECT_EQ(BB_PAWN_ATTACKS[H1][WHITE], Squares({G2}));
}

// From the corners and edges, only moves that stay on the board remain: two for a knight on A8 and
// three for a king on H1.
TEST_F(BitboardsTest, StepTablesStayOnTheBoard) {
  EXPECT_EQ(BB_KNIGHT_ATTACKS[A8], Squares({C7, B6}));
  EXPECT_EQ(BB_KNIGHT_ATTACKS[G1], Squares({E2, F3, H3}));
  EXPECT_EQ(BB_KING_ATTACKS[H1], Squares({G1, G2, H2}));
  EXPECT_EQ(std::popcount(BB_KING_ATTACKS[E4]), 8);
}

TEST_F(BitboardsTest, PawnSquareIsTheRegionThatCatchesThePawn) {
  Bitboard filesAtoG = 0;
  for (int square = 0; square < 64; ++square) {
    // Squares with Row and File at most 6 are expected to form the whole region of a white pawn on
    // A2.
    if (Row(square) <= 6 && File(square) <= 6) {
      filesAtoG |= BB_SINGLE[square];
    }
  }
  EXPECT_EQ(BB_PAWN_SQUARE[A2][WHITE], filesAtoG);
  // A pawn already on its last rank has only its own square as its region.
  EXPECT_EQ(BB_PAWN_SQUARE[E8][WHITE], Squares({E8}));
  EXPECT_EQ(BB_PAWN_SQUARE[E1][BLACK], Squares({E1}));
  // The region of a black pawn on D5 runs down to the first rank and out to files A and G. It
  // excludes D6, which is behind the pawn, and H6.
  EXPECT_EQ(BB_PAWN_SQUARE[D5][BLACK] & Squares({D5, A2, G2, D1, A1}),
            Squares({D5, A2, G2, D1, A1}));
  EXPECT_EQ(BB_PAWN_SQUARE[D5][BLACK] & Squares({D6, H6}), 0u);
}

TEST_F(BitboardsTest, SquareColourIsLightOnA8AndH1) {
  EXPECT_EQ(SQUARE_COLOR[A8], 0);
  EXPECT_EQ(SQUARE_COLOR[H1], 0);
  EXPECT_EQ(SQUARE_COLOR[A1], 1);
  EXPECT_EQ(SQUARE_COLOR[H8], 1);
}

TEST_F(BitboardsTest, OffsetsAddUpToTheTableSizes) {
  EXPECT_EQ(BISHOP_OFFSET[0], 0);
  // The per-square tables are packed end to end: the bishop total is 5248 entries and the rook
  // total 102400, which the last test copies. Each mask's bit count is the width of its index.
  EXPECT_EQ(BISHOP_OFFSET[63] + (1 << BISHOP_BITS[63]), 5248);
  EXPECT_EQ(ROOK_OFFSET[63] + (1 << ROOK_BITS[63]), 102400);
  for (int square = 0; square < 64; ++square) {
    EXPECT_EQ(std::popcount(BISHOP_MASK[square]), BISHOP_BITS[square]) << square;
    EXPECT_EQ(std::popcount(ROOK_MASK[square]), ROOK_BITS[square]) << square;
  }
}

// Pins the multipliers of three squares, so changing them fails here even when the lookup would
// still agree with ray walking.
TEST_F(BitboardsTest, KnownMultipliersAreKept) {
  EXPECT_EQ(BISHOP_MAGIC[A8], 0x0040080100420440ULL);
  EXPECT_EQ(ROOK_MAGIC[A8], 0x0000010824004082ULL);
  EXPECT_EQ(BISHOP_MAGIC[D5], 0x0001020A00040050ULL);
  EXPECT_EQ(ROOK_MAGIC[D5], 0x0101140080800800ULL);
  EXPECT_EQ(BISHOP_MAGIC[H1], 0x0410101000802040ULL);
  EXPECT_EQ(ROOK_MAGIC[H1], 0x0080002882104000ULL);
}

// The multipliers are right when the magic lookup agrees with walking the rays for every
// occupancy of every mask, and for occupancies with pieces outside the mask too.
TEST_F(BitboardsTest, MagicLookupMatchesRayWalkingForEveryOccupancy) {
  for (int square = 0; square < 64; ++square) {
    for (int j = 0; j < (1 << BISHOP_BITS[square]); ++j) {
      const Bitboard occupancy = OccupancyFromIndex(BISHOP_MASK[square], j);
      // OR-ing in ~mask fills every square outside the mask, so pieces the lookup must ignore are
      // present too. Across all squares this makes 5248 bishop checks and 102400 rook checks.
      ASSERT_EQ(BishopAttacks(square, occupancy | ~BISHOP_MASK[square]),
                SlowBishopAttacks(square, occupancy | ~BISHOP_MASK[square]))
          << "bishop on " << square << " subset " << j;
    }
    for (int j = 0; j < (1 << ROOK_BITS[square]); ++j) {
      const Bitboard occupancy = OccupancyFromIndex(ROOK_MASK[square], j);
      ASSERT_EQ(RookAttacks(square, occupancy | ~ROOK_MASK[square]),
                SlowRookAttacks(square, occupancy | ~ROOK_MASK[square]))
          << "rook on " << square << " subset " << j;
    }
  }
}

// Bit 0 of the index picks the highest-numbered mask square (A1, 56), bit 1 the next (E4, 36) and
// bit 2 H8. Index 7 gives all three.
TEST_F(BitboardsTest, OccupancyFromIndexTakesMaskSquaresHighestFirst) {
  const Bitboard mask = Squares({A1, E4, H8});
  EXPECT_EQ(OccupancyFromIndex(mask, 0), 0u);
  EXPECT_EQ(OccupancyFromIndex(mask, 1), Squares({A1}));
  EXPECT_EQ(OccupancyFromIndex(mask, 2), Squares({E4}));
  EXPECT_EQ(OccupancyFromIndex(mask, 7), mask);
}

TEST_F(BitboardsTest, BuildingTwiceGivesTheSameTablesInTheSameStorage) {
  const Bitboard* rookTable = ROOK_TABLE;
  // Copies taken before the rebuild are compared with the rebuilt tables afterwards.
  const std::vector<Bitboard> rooks(ROOK_TABLE, ROOK_TABLE + 102400);
  const std::vector<Bitboard> between(&BB_BETWEEN[0][0], &BB_BETWEEN[0][0] + 64 * 64);
  BuildAttackTables();
  // The table must be refilled in place, so pointers taken before the rebuild stay valid.
  EXPECT_EQ(ROOK_TABLE, rookTable);
  EXPECT_TRUE(std::equal(rooks.begin(), rooks.end(), ROOK_TABLE));
  EXPECT_TRUE(std::equal(between.begin(), between.end(), &BB_BETWEEN[0][0]));
}

}  // namespace
