#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EngineTestSupport.h"
#include "stilb/exchange.h"
#include "stilb/fen.h"
#include "stilb/notation.h"
#include "stilb/ordering.h"
#include "stilb/search.h"

namespace {

// White to move with pawn, queen and pawn captures of a queen and a rook.
constexpr char kCaptures[] = "7k/8/8/2qQr3/1P1P4/8/8/7K w - -";

class Ordering : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildEngineTables();
    search = std::make_unique<Search>();
    ASSERT_TRUE(PositionFromFen(search->m_pos, kCaptures));
    GenerateAllMoves(list, search->m_pos);
  }

  Move Find(const char* text) {
    const Move move = TextToMove(text, search->m_pos);
    EXPECT_NE(move, 0u) << text;
    return move;
  }

  // The sort value of every move, by coordinate text.
  std::map<std::string, int32_t> Values() const {
    std::map<std::string, int32_t> values;
    for (int i = 0; i < list.count; ++i) {
      values[MoveToCoordinateText(list.moves[i].move)] = list.moves[i].value;
    }
    return values;
  }

  std::unique_ptr<Search> search;
  MoveList list;
};

TEST_F(Ordering, CapturesByVictimThenCheaperAttacker) {
  ScoreMovesForOrdering(*search, list, 0, 0);
  auto values = Values();
  EXPECT_EQ(values["b4c5"], ORDER_CAPTURE + 12000 - PW);
  EXPECT_EQ(values["d4c5"], ORDER_CAPTURE + 12000 - PW);
  EXPECT_EQ(values["d5c5"], ORDER_CAPTURE + 12000 - QW);
  EXPECT_EQ(values["d4e5"], ORDER_CAPTURE + 6000 - PW);
  EXPECT_EQ(values["d5e5"], ORDER_CAPTURE + 6000 - QW);
  EXPECT_GT(values["d5c5"], values["d4e5"]) << "QxQ before PxR";
  EXPECT_EQ(values["h1g1"], 0) << "a quiet move never tried";
}

TEST_F(Ordering, HashMoveBeatsEveryCapture) {
  ScoreMovesForOrdering(*search, list, Find("d5e5"), 0);
  EXPECT_EQ(Values()["d5e5"], ORDER_HASH_MOVE);
  EXPECT_EQ(TakeBestRemainingMove(list, 0), Find("d5e5"));
  EXPECT_EQ(TakeBestRemainingMove(list, 1), Find("b4c5"));
}

TEST_F(Ordering, KillersOfThePlyAndHistory) {
  const Move quietQueen = Find("d5d6");
  const Move quietKing = Find("h1h2");
  const Move quietPawn = Find("b4b5");
  RecordBetaCutoff(*search, quietQueen, MATE_KILLER_SCORE, 3);
  RecordBetaCutoff(*search, quietKing, MATE_KILLER_SCORE - 1, 3);
  RecordBetaCutoff(*search, Find("d4e5"), 100, 3);  // a capture never becomes a killer
  EXPECT_EQ(search->m_mateKillers[3], quietQueen);
  EXPECT_EQ(search->m_killers[3], quietKing);

  RecordMoveTried(*search, quietPawn, 4);
  RecordAlphaRaised(*search, quietPawn, 4);
  const Move quietRook = Find("d5a8");
  RecordMoveTried(*search, quietRook, 3);
  RecordMoveTried(*search, quietRook, 4);
  RecordAlphaRaised(*search, quietRook, 3);
  RecordAlphaRaised(*search, Find("d4c5"), 5);  // captures do not count as successes

  ScoreMovesForOrdering(*search, list, 0, 3);
  auto values = Values();
  EXPECT_EQ(values["d5d6"], ORDER_MATE_KILLER);
  EXPECT_EQ(values["h1h2"], ORDER_KILLER);
  EXPECT_EQ(values["b4b5"], 100);
  EXPECT_EQ(values["d5a8"], 3 * 100 / 7);
  EXPECT_EQ(search->m_histSuccess[PW][C5], 0);

  // Another ply has its own killers.
  ScoreMovesForOrdering(*search, list, 0, 4);
  values = Values();
  EXPECT_EQ(values["d5d6"], 0);
  EXPECT_EQ(values["h1h2"], 0);

  // The quiescence ordering knows no killers.
  ScoreCapturesForOrdering(*search, list);
  values = Values();
  EXPECT_EQ(values["d5d6"], 0);
  EXPECT_EQ(values["b4b5"], 100);
  EXPECT_EQ(values["b4c5"], ORDER_CAPTURE + 12000 - PW);

  ClearMoveOrderingMemory(*search);
  ScoreMovesForOrdering(*search, list, 0, 3);
  values = Values();
  EXPECT_EQ(values["d5d6"], 0);
  EXPECT_EQ(values["b4b5"], 0);
}

TEST_F(Ordering, CaptureKillerStillSortsAsACapture) {
  // A killer slot can only hold a quiet move, but even a capture found there keeps its band.
  search->m_killers[0] = Find("d4e5");
  ScoreMovesForOrdering(*search, list, 0, 0);
  EXPECT_EQ(Values()["d4e5"], ORDER_CAPTURE + 6000 - PW);
}

TEST(Exchange, ValuesOfCaptureSequences) {
  const struct {
    const char* fen;
    const char* move;
    int32_t value;
  } cases[] = {
      // A knight takes an undefended pawn.
      {"4k3/8/8/3p4/8/4N3/8/4K3 w - -", "e3d5", 100},
      // A queen takes a pawn that a pawn defends.
      {"4k3/8/2p5/3p4/8/8/8/3QK3 w - -", "d1d5", 100 - 1200},
      // A pawn takes a knight that a pawn defends.
      {"4k3/8/2p5/3n4/4P3/8/8/4K3 w - -", "e4d5", 300},
      // A bishop takes a knight that a pawn defends.
      {"4k3/8/2p5/3n4/8/5B2/8/4K3 w - -", "f3d5", 0},
      // Rook takes rook, the defender recaptures: even.
      {"3rk3/8/8/3r4/8/8/3R4/4K3 w - -", "d2d5", 0},
      // The same with a second rook behind the first: the recapture is uncovered.
      {"3rk3/8/8/3r4/8/8/3R4/3RK3 w - -", "d2d5", 600},
      // The king recaptures last: Bxd3 Rxd3 Rxd3 Kxd3.
      {"3rk3/8/8/8/4b3/3N4/4K3/3R4 b - -", "e4d3", 0},
      // A quiet queen move onto a square a pawn attacks.
      {"4k3/8/8/4p3/8/8/8/3QK3 w - -", "d1d4", -1200},
      // A quiet move onto a square nobody attacks.
      {"4k3/8/8/8/8/8/8/3QK3 w - -", "d1d4", 0},
      // Promotions: free, into a rook's capture, and capturing that rook.
      {"4k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8q", 1100},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7b8q", -100},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7a8q", 1700},
      // En passant.
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", 100},
      // The king may take an undefended piece, not a defended one.
      {"4k3/8/8/8/8/8/3n4/4K3 w - -", "e1d2", 400},
      {"4k3/8/8/8/8/1n6/3n4/4K3 w - -", "e1d2", 400 - 20000},
  };
  for (const auto& c : cases) {
    const auto pos = TestPosition(c.fen);
    const Move move = TextToMove(c.move, *pos);
    ASSERT_NE(move, 0u) << c.fen << " " << c.move;
    EXPECT_EQ(ExchangeValueOfMove(*pos, move), c.value) << c.fen << " " << c.move;
  }
}

}  // namespace
