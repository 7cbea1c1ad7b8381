/*
 * Tests the move generators on fixed positions and by walking game trees. GenerateAllMoves must
 * give a fixed order: piece kinds in turn, squares from h1 towards a8, and promotions queen first.
 * Castling, en passant and check evasions must follow the rules of chess. TakeBestRemainingMove
 * picks the first of equal values. The tree walks check GenerateTacticalMoves,
 * GenerateCheckEvasions and GenerateMovesOnto at every node against the full list, with each
 * helper playing and taking back moves through DoMove and UndoMove.
 */
#include "stilb/movegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "stilb/fen.h"
#include "stilb/notation.h"
#include "stilb/perft.h"

namespace {

class MoveGenTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildEngineTables(); }
};

std::vector<std::string> Texts(const MoveList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count; ++i) {
    texts.push_back(MoveToCoordinateText(list.moves[i].move));
  }
  return texts;
}

std::vector<std::string> AllMoveTexts(const Position& pos) {
  MoveList list;
  GenerateAllMoves(list, pos);
  return Texts(list);
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(MoveGenTest, StartPositionYieldsTwentyMovesInOrder) {
  auto pos = TestPosition(START_POSITION_TEXT);
  // The squares run from h1 towards a8, so the h-pawn comes first and the g1 knight before the b1
  // knight. Each pawn's single step comes before its double step.
  const std::vector<std::string> expected = {"h2h3", "h2h4", "g2g3", "g2g4", "f2f3", "f2f4", "e2e3",
                                             "e2e4", "d2d3", "d2d4", "c2c3", "c2c4", "b2b3", "b2b4",
                                             "a2a3", "a2a4", "g1h3", "g1f3", "b1c3", "b1a3"};
  EXPECT_EQ(AllMoveTexts(*pos), expected);
}

TEST_F(MoveGenTest, PromotionsComeQueenRookBishopKnightPushFirst) {
  auto pos = TestPosition("r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  MoveList list;
  GenerateAllMoves(list, *pos);
  const std::vector<std::string> texts = Texts(list);
  const std::vector<std::string> first(texts.begin(), texts.begin() + 8);
  // The push and then the capture of the a8 rook each come in the order queen, rook, bishop,
  // knight.
  EXPECT_EQ(first, (std::vector<std::string>{"b7b8q", "b7b8r", "b7b8b", "b7b8n", "b7a8q", "b7a8r",
                                             "b7a8b", "b7a8n"}));
  // Index 4 is b7a8q, which carries the captured black rook, the white queen it promotes to and
  // the moving white pawn.
  EXPECT_EQ(MoveCaptured(list.moves[4].move), RB);
  EXPECT_EQ(MovePromotion(list.moves[4].move), QW);
  EXPECT_EQ(MovePiece(list.moves[4].move), PW);
}

// Pawns (each pawn's pushes, then its captures), en passant, knights, bishops, rooks,
// queens, the king's steps, then short and long castling; squares from h1 towards a8.
TEST_F(MoveGenTest, PieceKindsComeInTheirFixedOrder) {
  // The a3 queen blocks the a2 pawn's push, so that pawn has only its capture on b3. The d6
  // en-passant capture follows the e5 pawn's push.
  auto pos = TestPosition("4k3/8/8/3pP3/8/Qp4N1/P6P/R1B1K2R w KQ d6 0 1");
  MoveList list;
  GenerateAllMoves(list, *pos);
  const std::vector<std::string> texts = Texts(list);
  const std::vector<std::string> expected = {
      "h2h3", "h2h4", "a2b3", "e5e6", "e5d6", "g3f1", "g3e2", "g3e4", "g3h5", "g3f5",
      "c1d2", "c1b2", "c1e3", "c1f4", "c1g5", "c1h6", "h1g1", "h1f1", "a1b1", "a3b2",
      "a3b3", "a3b4", "a3a4", "a3c5", "a3a5", "a3d6", "a3a6", "a3e7", "a3a7", "a3f8",
      "a3a8", "e1f1", "e1d1", "e1f2", "e1e2", "e1d2", "e1g1"};
  EXPECT_EQ(texts, expected);
}

TEST_F(MoveGenTest, TacticalMovesOfTheStartPositionAreNone) {
  auto pos = TestPosition(START_POSITION_TEXT);
  MoveList list;
  // The last argument asks for checks as well. The start position has no capture, promotion or
  // quiet direct check, so both lists are empty.
  GenerateTacticalMoves(list, *pos, 0);
  EXPECT_EQ(list.count, 0);
  GenerateTacticalMoves(list, *pos, 1);
  EXPECT_EQ(list.count, 0);
}

TEST_F(MoveGenTest, KnightCheckAllowsNoInterposition) {
  // The d3 knight checks e1 and also covers f2 and c1.
  auto pos = TestPosition("4k3/8/8/8/8/3n4/8/R3K3 w - - 0 1");
  MoveList list;
  GenerateCheckEvasions(list, *pos);
  const std::vector<std::string> texts = Texts(list);
  for (const std::string& text : texts) {
    EXPECT_TRUE(text.substr(0, 2) == "e1") << text;  // the rook cannot take or block
  }
  EXPECT_FALSE(Contains(texts, "e1f2"));  // attacked by the knight
  EXPECT_FALSE(Contains(texts, "e1c1"));  // no castling in check
  EXPECT_TRUE(Contains(texts, "e1d2"));
  EXPECT_TRUE(Contains(texts, "e1e2"));
}

TEST_F(MoveGenTest, CheckEvasionsTakeTheCheckerOrBlockTheLine) {
  // The e7 rook checks down the e-file. e2 to e6 can block, and c3b5 blocks nothing.
  auto pos = TestPosition("4k3/4r3/8/8/8/2N5/3B4/4K3 w - - 0 1");
  MoveList list;
  GenerateCheckEvasions(list, *pos);
  const std::vector<std::string> texts = Texts(list);
  EXPECT_TRUE(Contains(texts, "d2e3"));  // block
  EXPECT_TRUE(Contains(texts, "c3e2"));  // block
  EXPECT_TRUE(Contains(texts, "c3e4"));  // block
  EXPECT_FALSE(Contains(texts, "c3b5"));
  EXPECT_TRUE(Contains(texts, "e1f1"));
}

TEST_F(MoveGenTest, CastlingNeedsRightsFreeSquaresAndNoAttack) {
  struct Case {
    const char* text;
    bool shortCastle;
    bool longCastle;
  };
  // Long castling needs b1, c1 and d1 empty, but only the king's squares e1, d1 and c1 free of
  // attack. So a rook attacking b1 alone still allows it.
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", false, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", true, false},
      {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1", false, false},  // pieces between
      {"r3k2r/8/8/8/8/8/8/R2QK2R w KQkq - 0 1", true, false},    // queen on d1
      {"r3k2r/8/8/8/8/8/8/R1B1K2R w KQkq - 0 1", true, false},   // bishop on c1
      {"4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},        // knight on b1
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
      {"4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", false, false},  // in check
      {"4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", false, true},   // f1 attacked
      {"4k3/8/8/8/8/8/6r1/R3K2R w KQ - 0 1", false, true},   // g1 attacked
      {"4k3/8/8/8/8/8/1r6/R3K2R w KQ - 0 1", true, true},    // only b1 attacked
      {"4k3/8/8/8/8/8/3r4/R3K2R w KQ - 0 1", true, false},   // d1 attacked
  };
  for (const Case& c : cases) {
    auto pos = TestPosition(c.text);
    const std::vector<std::string> texts = AllMoveTexts(*pos);
    EXPECT_EQ(Contains(texts, "e1g1"), c.shortCastle) << c.text;
    EXPECT_EQ(Contains(texts, "e1c1"), c.longCastle) << c.text;
  }
  auto black = TestPosition("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
  const std::vector<std::string> texts = AllMoveTexts(*black);
  // Black's two castlings are generated last, short before long.
  EXPECT_EQ(texts[texts.size() - 2], "e8g8");
  EXPECT_EQ(texts.back(), "e8c8");
}

TEST_F(MoveGenTest, EnPassantOnlyRightAfterTheDoubleStepAndOnlyBeside) {
  auto pos = TestPosition("4k3/3p4/8/4P3/8/8/1P6/4K3 b - - 0 1");
  PlayMoves(*pos, {"d7d5"});
  std::vector<std::string> texts = AllMoveTexts(*pos);
  EXPECT_TRUE(Contains(texts, "e5d6"));
  // After one move by each side the en-passant right has lapsed.
  PlayMoves(*pos, {"b2b3", "e8d8"});
  texts = AllMoveTexts(*pos);
  EXPECT_FALSE(Contains(texts, "e5d6"));
  auto apart = TestPosition("4k3/3p4/8/6P1/8/8/8/4K3 b - - 0 1");
  PlayMoves(*apart, {"d7d5"});
  // m_ep is set after any double step, even with no pawn beside to use it. The generator must
  // still produce no capture onto it.
  EXPECT_EQ(apart->m_ep, D6);
  texts = AllMoveTexts(*apart);
  EXPECT_FALSE(Contains(texts, "g5d6"));
  EXPECT_FALSE(Contains(texts, "g5f6"));
}

TEST_F(MoveGenTest, TakeBestRemainingMoveKeepsTheFirstOfEqualValues) {
  MoveList list;
  list.count = 3;
  // Values 1, 3, 3: the first call picks index 1, the first of the two 3s, and swaps it with index
  // 0.
  const int values[3] = {1, 3, 3};
  for (int i = 0; i < 3; ++i) {
    list.moves[i].move = static_cast<Move>(100 + i);
    list.moves[i].value = values[i];
  }
  EXPECT_EQ(TakeBestRemainingMove(list, 0), 101u);
  EXPECT_EQ(list.moves[1].value, 1);
  EXPECT_EQ(list.moves[2].value, 3);
  EXPECT_EQ(list.moves[1].move, 100u);
  EXPECT_EQ(list.moves[2].move, 102u);
  // The list is now 101, 100, 102, so from index 1 the best is 102 (value 3). It swaps with 100,
  // which is left last.
  EXPECT_EQ(TakeBestRemainingMove(list, 1), 102u);
  EXPECT_EQ(TakeBestRemainingMove(list, 2), 100u);
}

// The quiet moves of knights, bishops, rooks and queens whose moved piece attacks the
// enemy king once made.
bool GivesDirectCheck(Position& pos, Move move) {
  const int piece = MovePiece(move);
  // Only non-capturing, non-promoting moves by pieces in the range NW to QB count.
  if (MoveCaptured(move) != 0 || MovePromotion(move) != 0 || piece < NW || piece > QB) {
    return false;
  }
  const int mover = pos.m_side;
  // An illegal move counts as no check, so only legal checks are collected.
  if (!DoMove(pos, move)) {
    return false;
  }
  const Bitboard occupied = pos.m_bitsAll[WHITE] | pos.m_bitsAll[BLACK];
  // Only the destination square's bit is kept, so discovered checks by other pieces are not
  // counted.
  const bool checks = (AttackersOfSquare(pos, pos.m_king[mover ^ 1], mover, occupied) &
                       BB_SINGLE[MoveTo(move)]) != 0;
  UndoMove(pos);
  return checks;
}

std::vector<Move> Legal(Position& pos, const MoveList& list) {
  std::vector<Move> legal;
  for (int i = 0; i < list.count; ++i) {
    if (DoMove(pos, list.moves[i].move)) {
      UndoMove(pos);
      legal.push_back(list.moves[i].move);
    }
  }
  // Sorted so the comparison ignores the order in which each generator emits moves.
  std::sort(legal.begin(), legal.end());
  return legal;
}

// At one node: the tactical list without checks is the full list's captures and promotions
// in the same order; with checks it adds exactly the legal direct checks; in check, the
// evasions' legal moves are exactly the full list's legal moves.
void CompareGeneratorsAt(Position& pos) {
  MoveList all;
  GenerateAllMoves(all, pos);
  std::vector<Move> tacticalFromAll;
  for (int i = 0; i < all.count; ++i) {
    const Move move = all.moves[i].move;
    // Taken from the full list without a legality test, so the tactical generator must give the
    // same pseudo-legal moves in the same order.
    if (MoveCaptured(move) != 0 || MovePromotion(move) != 0) {
      tacticalFromAll.push_back(move);
    }
  }
  MoveList tactical;
  GenerateTacticalMoves(tactical, pos, 0);
  std::vector<Move> tacticalMoves;
  for (int i = 0; i < tactical.count; ++i) {
    tacticalMoves.push_back(tactical.moves[i].move);
  }
  ASSERT_EQ(tacticalMoves, tacticalFromAll) << PositionToFen(pos);

  MoveList withChecks;
  GenerateTacticalMoves(withChecks, pos, 1);
  std::vector<Move> checksFromAll;
  for (int i = 0; i < all.count; ++i) {
    if (GivesDirectCheck(pos, all.moves[i].move)) {
      checksFromAll.push_back(all.moves[i].move);
    }
  }
  std::vector<Move> checksGenerated;
  for (int i = 0; i < withChecks.count; ++i) {
    const Move move = withChecks.moves[i].move;
    // Only legal quiet moves are kept from the check list, to compare with the legal direct checks
    // the full list gives.
    if (MoveCaptured(move) == 0 && MovePromotion(move) == 0 && DoMove(pos, move)) {
      UndoMove(pos);
      checksGenerated.push_back(move);
    }
  }
  std::sort(checksFromAll.begin(), checksFromAll.end());
  std::sort(checksGenerated.begin(), checksGenerated.end());
  ASSERT_EQ(checksGenerated, checksFromAll) << PositionToFen(pos);

  if (IsSideToMoveInCheck(pos)) {
    MoveList evasions;
    GenerateCheckEvasions(evasions, pos);
    // Evasions may differ in their illegal moves, but after DoMove filtering both lists must be
    // the same set.
    ASSERT_EQ(Legal(pos, evasions), Legal(pos, all)) << PositionToFen(pos);
  }
}

void CompareGeneratorsInTree(Position& pos, int depth, int& nodes) {
  ++nodes;
  CompareGeneratorsAt(pos);
  // An ASSERT in a helper returns only from that helper, so each level checks for a fatal failure
  // and stops the walk.
  if (::testing::Test::HasFatalFailure() || depth == 0) {
    return;
  }
  MoveList list;
  GenerateAllMoves(list, pos);
  for (int i = 0; i < list.count; ++i) {
    if (DoMove(pos, list.moves[i].move)) {
      CompareGeneratorsInTree(pos, depth - 1, nodes);
      UndoMove(pos);
      if (::testing::Test::HasFatalFailure()) {
        return;
      }
    }
  }
}

TEST_F(MoveGenTest, TacticalAndEvasionGeneratorsAgreeWithTheFullGenerator) {
  std::vector<std::string> texts;
  for (const PerftCase& suiteCase : PERFT_SUITE) {
    texts.push_back(suiteCase.text);
  }
  texts.push_back("4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1");      // check on the file
  texts.push_back("r3k2r/8/8/1B6/8/8/8/R3K2R b KQkq - 0 1");  // bishop check
  texts.push_back("8/8/8/2k5/3Pp3/8/8/4K2Q b - d3 0 1");      // en passant in check
  texts.push_back("3k4/8/8/8/8/8/3r1q2/4K2N w - - 0 1");      // double attack near king
  texts.push_back("4k3/8/5n2/8/8/8/3p4/4K3 w - - 0 1");       // pawn check
#ifdef NDEBUG
  // Optimised builds can afford one ply more.
  const int depth = 3;
#else
  const int depth = 2;
#endif
  for (const std::string& text : texts) {
    auto pos = TestPosition(text);
    int nodes = 0;
    CompareGeneratorsInTree(*pos, depth, nodes);
    if (HasFatalFailure()) {
      return;
    }
    // More than one node shows the walk went below the root.
    EXPECT_GT(nodes, 1) << text;
  }
}

// At every node of tree walks, the moves onto chosen squares are the full list's moves onto
// them, in the full list's order: single squares (every destination there is, castling
// squares, en-passant squares and promotion squares included) and scattered sets.
void CompareMovesOntoInTree(Position& pos, int depth) {
  MoveList all;
  GenerateAllMoves(all, pos);
  // Besides the empty and the full set, the position's hash and its complement give scattered
  // target sets that differ at every node.
  std::vector<Bitboard> targetSets = {0, ~Bitboard{0}, pos.m_hash, ~pos.m_hash};
  for (int square = 0; square < 64; ++square) {
    targetSets.push_back(BB_SINGLE[square]);
  }
  for (const Bitboard targets : targetSets) {
    std::vector<Move> expected;
    for (int i = 0; i < all.count; ++i) {
      if ((targets & BB_SINGLE[MoveTo(all.moves[i].move)]) != 0) {
        expected.push_back(all.moves[i].move);
      }
    }
    MoveList onto;
    GenerateMovesOnto(onto, pos, targets);
    std::vector<Move> generated;
    for (int i = 0; i < onto.count; ++i) {
      generated.push_back(onto.moves[i].move);
    }
    ASSERT_EQ(generated, expected) << PositionToFen(pos) << " onto " << std::hex << targets;
  }
  // The depth test in the loop condition stops the walk at the leaves, after their own
  // comparisons.
  for (int i = 0; depth > 0 && i < all.count; ++i) {
    if (DoMove(pos, all.moves[i].move)) {
      CompareMovesOntoInTree(pos, depth - 1);
      UndoMove(pos);
      if (::testing::Test::HasFatalFailure()) {
        return;
      }
    }
  }
}

TEST_F(MoveGenTest, MovesOntoChosenSquaresAreTheFullListsMovesThereInItsOrder) {
  for (const PerftCase& suiteCase : PERFT_SUITE) {
    auto pos = TestPosition(suiteCase.text);
    CompareMovesOntoInTree(*pos, 2);
    if (HasFatalFailure()) {
      return;
    }
  }
}

}  // namespace
