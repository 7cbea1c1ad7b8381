/*
 * Tests the position core: the hash keys and the random generator behind them, making and taking
 * back moves (castling, en passant, promotion, null moves), repetition counting, attack queries
 * and the bounded undo stack. Most tests make a move, check the changed fields, undo it and call
 * ExpectConsistent. A refused move, or an undo with nothing to undo, must leave every field that
 * ExpectSameState compares exactly as it was.
 */
#include "stilb/position.h"

#include <gtest/gtest.h>

#include <cstring>

#include "EngineTestSupport.h"
#include "stilb/fen.h"
#include "stilb/movegen.h"
#include "stilb/notation.h"

namespace {

class PositionTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildEngineTables(); }
};

// The fields that a refused move must leave exactly as they were.
struct Snapshot {
  // The Position is copied byte for byte, so later moves on the original cannot alter the saved
  // state.
  explicit Snapshot(const Position& pos) { std::memcpy(&copy, &pos, sizeof(Position)); }
  Position copy;
};

// Compares the board, both hashes, material, castling, en passant, fifty count, ply, side, undo
// count and king squares. Other fields are left to ExpectConsistent.
void ExpectSameState(const Position& before, const Position& after) {
  EXPECT_EQ(std::memcmp(before.m_board, after.m_board, sizeof(before.m_board)), 0);
  EXPECT_EQ(before.m_hash, after.m_hash);
  EXPECT_EQ(before.m_pawnHash, after.m_pawnHash);
  EXPECT_EQ(before.m_material[WHITE], after.m_material[WHITE]);
  EXPECT_EQ(before.m_material[BLACK], after.m_material[BLACK]);
  EXPECT_EQ(before.m_castlings, after.m_castlings);
  EXPECT_EQ(before.m_ep, after.m_ep);
  EXPECT_EQ(before.m_fifty, after.m_fifty);
  EXPECT_EQ(before.m_ply, after.m_ply);
  EXPECT_EQ(before.m_side, after.m_side);
  EXPECT_EQ(before.m_undoCount, after.m_undoCount);
  EXPECT_EQ(before.m_king[WHITE], after.m_king[WHITE]);
  EXPECT_EQ(before.m_king[BLACK], after.m_king[BLACK]);
}

TEST_F(PositionTest, HashKeysComeOutBitForBit) {
  // Exact values guard the way the key tables are filled. An empty square still has a nonzero key,
  // a knight adds nothing to the pawn hash, and White to move adds nothing to the hash.
  EXPECT_EQ(g_pieceKeys[A8][NOPIECE], 0xCF248BA230D54445ULL);
  EXPECT_EQ(g_pieceKeys[A8][PW], 0x743CF005FC3A3E47ULL);
  EXPECT_EQ(g_pawnKeys[A7][PW], 0x1EEAA43Au);
  EXPECT_EQ(g_pawnKeys[A7][NW], 0u);
  EXPECT_EQ(g_sideKeys[WHITE], 0u);
  EXPECT_EQ(g_sideKeys[BLACK], 0xF108CC16D095C645ULL);
}

TEST_F(PositionTest, RandomGeneratorFollowsItsRecurrence) {
  const uint32_t saved = g_randomState;
  SeedRandom(1);
  // After seeding with 1, the first draw is one step of state * 1664525 + 1013904223, wrapping
  // modulo 2^32 as unsigned arithmetic does.
  EXPECT_EQ(NextRandom32(), 1u * 1664525u + 1013904223u);
  SeedRandom(7);
  uint32_t draws[5];
  for (uint32_t& draw : draws) {
    draw = NextRandom32();
  }
  SeedRandom(7);
  // NextRandom64 uses five 32-bit draws. The first is dropped and the other four are XORed in at
  // shifts of 48, 32, 16 and 0, so their bits overlap. The state afterwards equals the fifth draw.
  const uint64_t expected = (uint64_t{draws[1]} << 48) ^ (uint64_t{draws[2]} << 32) ^
                            (uint64_t{draws[3]} << 16) ^ draws[4];
  EXPECT_EQ(NextRandom64(), expected);
  EXPECT_EQ(g_randomState, draws[4]);
  // Restores the shared generator so later tests that draw from it see the state they would
  // otherwise have had.
  g_randomState = saved;
}

TEST_F(PositionTest, StartPositionAndE2E4HaveTheirKnownKeys) {
  auto pos = TestPosition(START_POSITION_TEXT);
  EXPECT_EQ(pos->m_hash, 0x1481CABC1E0B57A8ULL);
  EXPECT_EQ(pos->m_pawnHash, 0x2D9427C0u);
  // FullKey differs from m_hash here, so it mixes in something beyond m_hash.
  EXPECT_EQ(FullKey(*pos), 0x1481CABC1E0B57E7ULL);
  PlayMoves(*pos, {"e2e4"});
  // A double pawn step sets the square behind the pawn even though no black pawn can take there.
  EXPECT_EQ(pos->m_ep, E3);
  EXPECT_EQ(pos->m_hash, 0x270EF058A119D56DULL);
  EXPECT_EQ(FullKey(*pos), 0x270EF058A119D54EULL);
}

TEST_F(PositionTest, PinnedPieceMoveIsRefusedAndChangesNothing) {
  auto pos = TestPosition("4k3/4r3/8/8/8/8/4N3/4K3 w - - 5 20");
  const Snapshot before(*pos);
  const Move move = EncodeMove(E2, C3, NW);
  // The e2 knight is pinned by the e7 rook. DoMove returns 0 and must restore everything it
  // touched, including the fifty count of 5 and the ply taken from the FEN.
  EXPECT_EQ(DoMove(*pos, move), 0);
  ExpectSameState(before.copy, *pos);
  ExpectConsistent(*pos);
}

TEST_F(PositionTest, ShortCastlingMovesTheRookAndMarksTheCastle) {
  auto pos = TestPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  ASSERT_EQ(DoMove(*pos, EncodeMove(E1, G1, KW)), 1);
  EXPECT_EQ(pos->m_board[G1], KW);
  EXPECT_EQ(pos->m_board[F1], RW);
  EXPECT_EQ(pos->m_board[H1], NOPIECE);
  EXPECT_EQ(pos->m_king[WHITE], G1);
  // White's rights give way to a castled-short marker while Black's rights stay. Undo brings all
  // four rights back, which is 0x0F.
  EXPECT_EQ(pos->m_castlings, CASTLE_BLACK_SHORT | CASTLE_BLACK_LONG | CASTLED_WHITE_SHORT);
  ExpectConsistent(*pos);
  UndoMove(*pos);
  EXPECT_EQ(pos->m_board[H1], RW);
  EXPECT_EQ(pos->m_board[E1], KW);
  EXPECT_EQ(pos->m_king[WHITE], E1);
  EXPECT_EQ(pos->m_castlings, 0x0F);
  ExpectConsistent(*pos);
}

TEST_F(PositionTest, LongCastlingForBlack) {
  auto pos = TestPosition("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
  ASSERT_EQ(DoMove(*pos, EncodeMove(E8, C8, KB)), 1);
  EXPECT_EQ(pos->m_board[D8], RB);
  EXPECT_EQ(pos->m_board[A8], NOPIECE);
  EXPECT_EQ(pos->m_castlings, CASTLE_WHITE_SHORT | CASTLE_WHITE_LONG | CASTLED_BLACK_LONG);
  ExpectConsistent(*pos);
  UndoMove(*pos);
  EXPECT_EQ(pos->m_board[A8], RB);
  ExpectConsistent(*pos);
}

TEST_F(PositionTest, CapturedRookLosesItsCastlingRight) {
  auto pos = TestPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  // Rh1xh8 moves White's h-rook and takes Black's, so both short rights go and the capture resets
  // the fifty count.
  ASSERT_EQ(DoMove(*pos, EncodeMove(H1, H8, RW, RB)), 1);
  EXPECT_EQ(pos->m_castlings, CASTLE_WHITE_LONG | CASTLE_BLACK_LONG);
  EXPECT_EQ(pos->m_fifty, 0);
}

TEST_F(PositionTest, EnPassantRemovesThePawnBesideTheTarget) {
  auto pos = TestPosition("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  PlayMoves(*pos, {"d7d5"});
  EXPECT_EQ(pos->m_ep, D6);
  // The capture names PB as its victim although d6 is empty. The pawn removed is the one on d5,
  // beside the target.
  const Move capture = EncodeMove(E5, D6, PW, PB);
  ASSERT_EQ(DoMove(*pos, capture), 1);
  EXPECT_EQ(pos->m_board[D5], NOPIECE);
  EXPECT_EQ(pos->m_board[D6], PW);
  EXPECT_EQ(pos->m_count[PB], 0);
  ExpectConsistent(*pos);
  UndoMove(*pos);
  EXPECT_EQ(pos->m_board[D5], PB);
  EXPECT_EQ(pos->m_board[D6], NOPIECE);
  // Undo must also bring back the en passant square that the capture cleared.
  EXPECT_EQ(pos->m_ep, D6);
  ExpectConsistent(*pos);
}

TEST_F(PositionTest, PromotionTurnsThePawnIntoTheNewPiece) {
  auto pos = TestPosition("8/4P1k1/8/8/8/8/8/4K3 w - - 0 1");
  ASSERT_EQ(DoMove(*pos, EncodeMove(E7, E8, PW, NOPIECE, QW)), 1);
  EXPECT_EQ(pos->m_count[PW], 0);
  EXPECT_EQ(pos->m_count[QW], 1);
  EXPECT_EQ(pos->m_board[E8], QW);
  ExpectConsistent(*pos);
  UndoMove(*pos);
  EXPECT_EQ(pos->m_board[E7], PW);
  EXPECT_EQ(pos->m_count[QW], 0);
  ExpectConsistent(*pos);
}

TEST_F(PositionTest, UndoOnAnEmptyStackDoesNothing) {
  auto pos = TestPosition(START_POSITION_TEXT);
  const Snapshot before(*pos);
  // With m_undoCount at 0, both undo calls must return without touching anything.
  UndoMove(*pos);
  UndoNullMove(*pos);
  ExpectSameState(before.copy, *pos);
}

TEST_F(PositionTest, NullMovePassesTheTurnAndComesBack) {
  auto pos = TestPosition(START_POSITION_TEXT);
  PlayMoves(*pos, {"e2e4"});
  const Snapshot before(*pos);
  DoNullMove(*pos);
  // After e2e4 Black is to move, so the null move hands the turn back to White.
  EXPECT_EQ(pos->m_side, WHITE);
  EXPECT_EQ(pos->m_ep, NF);
  // The en passant square goes from E3 to NF, yet the hash changes only by Black's side key, so
  // the en passant square is not part of m_hash.
  EXPECT_EQ(pos->m_hash, before.copy.m_hash ^ g_sideKeys[BLACK]);
  EXPECT_EQ(pos->m_ply, before.copy.m_ply + 1);
  UndoNullMove(*pos);
  ExpectSameState(before.copy, *pos);
}

TEST_F(PositionTest, KnightShufflesRepeatTheStartPosition) {
  auto pos = TestPosition(START_POSITION_TEXT);
  // The count includes the current position, so the start gives 1 and each finished knight cycle
  // adds one more.
  EXPECT_EQ(CountRepetitions(*pos), 1);
  PlayMoves(*pos, {"g1f3", "g8f6", "f3g1", "f6g8"});
  EXPECT_EQ(CountRepetitions(*pos), 2);
  PlayMoves(*pos, {"g1f3", "g8f6", "f3g1", "f6g8"});
  EXPECT_EQ(CountRepetitions(*pos), 3);
}

TEST_F(PositionTest, RepetitionsStopAtThePawnMove) {
  auto pos = TestPosition(START_POSITION_TEXT);
  PlayMoves(*pos, {"g1f3", "g8f6", "f3g1", "f6g8", "e2e4", "e7e5"});
  PlayMoves(*pos, {"g1f3", "g8f6", "f3g1", "f6g8"});
  // The pawn moves make every earlier position unreachable. Only the position after e7e5 and its
  // return four plies later count.
  EXPECT_EQ(CountRepetitions(*pos), 2);
}

TEST_F(PositionTest, NullMoveInTheStretchGivesNoRepetitionCount) {
  auto pos = TestPosition(START_POSITION_TEXT);
  PlayMoves(*pos, {"g1f3", "g8f6"});
  DoNullMove(*pos);
  DoNullMove(*pos);
  PlayMoves(*pos, {"f3g1", "f6g8"});
  // Null moves in the stretch cut off the search for earlier positions, so not even the current
  // one is counted.
  EXPECT_EQ(CountRepetitions(*pos), 0);
}

TEST_F(PositionTest, AttackQueriesSeeThroughNothing) {
  auto pos = TestPosition("4k3/8/8/3q4/8/1N6/3P4/R3K3 w - - 0 1");
  EXPECT_EQ(IsSquareAttackedBy(*pos, D3, BLACK), 1);  // queen down the d-file
  EXPECT_EQ(IsSquareAttackedBy(*pos, D1, BLACK), 0);  // the pawn on d2 blocks
  EXPECT_EQ(IsSquareAttackedBy(*pos, A8, WHITE), 1);  // rook up the a-file
  EXPECT_EQ(IsSquareAttackedBy(*pos, C3, WHITE), 1);  // pawn d2
  const Bitboard occupied = pos->m_bitsAll[WHITE] | pos->m_bitsAll[BLACK];
  // The d2 pawn attacks c3 and e3, not d4, and the a1 rook does not reach d4, so only the b3
  // knight does.
  EXPECT_EQ(AttackersOfSquare(*pos, D4, WHITE, occupied), BB_SINGLE[B3]);
  EXPECT_EQ(AttackersOfSquare(*pos, D4, BLACK, occupied), BB_SINGLE[D5]);
  // With the pawn taken away the queen reaches d1 through d2.
  EXPECT_NE(AttackersOfSquare(*pos, D1, BLACK, occupied & ~BB_SINGLE[D2]) & BB_SINGLE[D5], 0u);
}

// A game longer than the undo stack: making moves never writes past its end, the oldest
// entries give way, and everything within the kept entries still works.
TEST_F(PositionTest, FullUndoStackDropsItsOldestEntries) {
  auto pos = TestPosition(START_POSITION_TEXT);
  const std::vector<std::string> cycle = {"g1f3", "g8f6", "f3g1", "f6g8"};
  // Each pass plays four plies back to the start, so the stack fills exactly only when
  // UNDO_STACK_SIZE is a multiple of four, which the assert checks.
  for (int ply = 0; ply < UNDO_STACK_SIZE; ply += 4) {
    PlayMoves(*pos, cycle);
  }
  ASSERT_EQ(pos->m_undoCount, UNDO_STACK_SIZE);
  PlayMoves(*pos, {"g1f3"});
  // A push onto the full stack drops the UNDO_DISCARD_COUNT oldest entries and then stores the new
  // one, while m_ply keeps the true count.
  EXPECT_EQ(pos->m_undoCount, UNDO_STACK_SIZE - UNDO_DISCARD_COUNT + 1);
  EXPECT_EQ(pos->m_ply, UNDO_STACK_SIZE + 1);
  PlayMoves(*pos, {"g8f6", "f3g1", "f6g8"});
  // The kept entries span UNDO_STACK_SIZE - UNDO_DISCARD_COUNT + 4 plies. Every fourth ply returns
  // to the start position, and one more is added for the current position.
  EXPECT_EQ(CountRepetitions(*pos), (UNDO_STACK_SIZE - UNDO_DISCARD_COUNT + 4) / 4 + 1);
  DoNullMove(*pos);
  UndoNullMove(*pos);
  // Undo can only reach the oldest kept entry, so the position ends UNDO_DISCARD_COUNT plies into
  // the game.
  while (pos->m_undoCount > 0) {
    UndoMove(*pos);
  }
  ExpectConsistent(*pos);
  EXPECT_EQ(pos->m_ply, UNDO_DISCARD_COUNT);
  EXPECT_EQ(PositionToFen(*pos), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
}

}  // namespace
