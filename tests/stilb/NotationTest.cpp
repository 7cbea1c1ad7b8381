/*
 * Checks the engine's text forms of squares and moves: square names, coordinate text such as e2e4,
 * and standard algebraic notation (SAN). Moves are both written as text and read back against a
 * position. The SAN cases also check that writing a move's text leaves the position and its undo
 * stack as they were.
 */
#include "stilb/notation.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"
#include "stilb/fen.h"

namespace {

class NotationTest : public ::testing::Test {
 protected:
  // The tables are built before every test, so the move reading and the legality checks that the
  // text functions rely on have them.
  void SetUp() override { BuildEngineTables(); }
};

TEST_F(NotationTest, SquaresAsText) {
  EXPECT_EQ(SquareToText(A8), "a8");
  EXPECT_EQ(SquareToText(H1), "h1");
  EXPECT_EQ(SquareToText(NF), "-");
  // Squares count from a8 as 0 along each rank. Rank 3 is row 8 - 3 = 5 from the top and e is file
  // 4, so e3 is 5 * 8 + 4 = 44.
  EXPECT_EQ(TextToSquare("e3"), 44);
  // Wrong length, a file past h, a rank of 9 or 0, an upper-case file and reversed order all give
  // NF.
  for (const char* text : {"e33", "i1", "a9", "", "a0", "E3", "3e"}) {
    EXPECT_EQ(TextToSquare(text), NF) << text;
  }
  // Every square must survive a round trip through its text, which ties the two functions to the
  // same numbering.
  for (int square = 0; square < 64; ++square) {
    EXPECT_EQ(TextToSquare(SquareToText(square)), square);
  }
}

TEST_F(NotationTest, CoordinateText) {
  // EncodeMove takes from, to and moving piece, then an optional captured piece and promotion
  // piece. The promotion letter comes out in lower case for either colour.
  EXPECT_EQ(MoveToCoordinateText(EncodeMove(E2, E4, PW)), "e2e4");
  EXPECT_EQ(MoveToCoordinateText(EncodeMove(E7, E8, PW, NOPIECE, QW)), "e7e8q");
  EXPECT_EQ(MoveToCoordinateText(EncodeMove(B2, A1, PB, RW, NB)), "b2a1n");
  EXPECT_EQ(MoveToCoordinateText(EncodeMove(B2, B1, PB, NOPIECE, BB)), "b2b1b");
  EXPECT_EQ(MoveToCoordinateText(EncodeMove(G7, G8, PW, NOPIECE, RW)), "g7g8r");
  // A zero move has both squares 0, which is a8, so it prints as a8a8 rather than as empty text.
  EXPECT_EQ(MoveToCoordinateText(0), "a8a8");
}

struct SanCase {
  const char* position;
  const char* move;  // coordinate text
  const char* san;
};

TEST_F(NotationTest, SanOfMoves) {
  // Rivals on the same file get the rank, rivals on both the file and the rank get the whole
  // square, and a pinned rival adds nothing because only legal rivals count.
  const SanCase cases[] = {
      // Disambiguation by file, by rank, by whole square; none for an illegal rival.
      {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1f3", "Nf3"},
      {"4k3/8/8/8/8/8/3N4/4K1N1 w - - 0 1", "g1f3", "Ngf3"},
      {"4k3/8/8/6N1/8/8/8/4K1N1 w - - 0 1", "g1f3", "N1f3"},
      {"4k3/8/8/6N1/8/8/8/2K1N1N1 w - - 0 1", "g1f3", "Ng1f3"},
      {"4k3/8/8/b7/8/8/3N4/4K1N1 w - - 0 1", "g1f3", "Nf3"},  // d2 knight pinned
      {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "a1d1", "Rad1"},
      {"R7/7k/8/8/8/8/8/R3K3 w - - 0 1", "a1a4", "R1a4"},
      // Pawns: captures, en passant, promotions.
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
      {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8q", "exd8=Q"},
      {"3r4/4P1k1/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "e8=N"},
      {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", "b2b1r", "b1=R"},
      {"4k3/8/8/2p1p3/3P4/8/8/4K3 b - - 0 1", "c5d4", "cxd4"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "e4"},
      // Castling and king moves.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1f2", "Kf2"},
      // No check mark.
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8"},
      {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", "a1e5", "Qe5"},
      {"4k3/8/8/8/8/8/8/Q3K2b w - - 0 1", "a1h8", "Qh8"},
  };
  for (const SanCase& c : cases) {
    auto pos = TestPosition(c.position);
    const std::string before = PositionToFen(*pos);
    const Move move = TextToMove(c.move, *pos);
    // A failed parse returns 0, and the checks after it would then be meaningless.
    ASSERT_NE(move, 0u) << c.position << " " << c.move;
    EXPECT_EQ(MoveToSanText(move, *pos), c.san) << c.position;
    // Writing SAN must test whether rivals are legal, as the pinned-knight case needs. The
    // unchanged FEN and the empty undo stack show that every trial move was taken back.
    EXPECT_EQ(PositionToFen(*pos), before);
    EXPECT_EQ(pos->m_undoCount, 0);
    // The written SAN must parse back to the same move, so the writer and the reader agree.
    EXPECT_EQ(TextToMove(c.san, *pos), move) << c.san;
  }
}

struct TextCase {
  const char* position;
  const char* text;
  const char* found;  // coordinate text of the move found, "" for none
};

TEST_F(NotationTest, TextToMoveMatchesExactly) {
  const char* start = START_POSITION_TEXT;
  const char* castling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  const char* promotion = "3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1";
  // The reader takes only the exact forms the writer produces. It refuses a check suffix, extra
  // disambiguation, a leading space, a lower-case piece letter, zeros for castling, an upper-case
  // coordinate promotion, promotion without =, and a missing promotion piece.
  const TextCase cases[] = {
      {start, "g1f3", "g1f3"},
      {start, "Nf3", "g1f3"},
      {start, "Nf3+", ""},
      {start, "Ng1f3", ""},
      {start, "e4", "e2e4"},
      {start, "e7e5", ""},  // the side not to move
      {start, "e2e5", ""},
      {start, "", ""},
      {start, " e4", ""},
      {start, "nf3", ""},
      {castling, "O-O", "e1g1"},
      {castling, "e1g1", "e1g1"},
      {castling, "0-0", ""},
      {castling, "O-O-O", "e1c1"},
      {promotion, "e7d8q", "e7d8q"},
      {promotion, "e7d8Q", ""},
      {promotion, "exd8=Q", "e7d8q"},
      {promotion, "exd8Q", ""},
      {promotion, "e7e8", ""},
  };
  for (const TextCase& c : cases) {
    auto pos = TestPosition(c.position);
    const Move move = TextToMove(c.text, *pos);
    // A zero move means no match, and it is shown as the empty text the table uses.
    EXPECT_EQ(move == 0 ? std::string() : MoveToCoordinateText(move), c.found)
        << c.position << " '" << c.text << "'";
  }
  auto pos = TestPosition(start);
  // The text is five bytes that begin with a NUL. The leading byte alone must make the text fail,
  // even though e2e4 follows it.
  EXPECT_EQ(TextToMove(std::string("\0e2e4", 5), *pos), 0u);
}

}  // namespace
