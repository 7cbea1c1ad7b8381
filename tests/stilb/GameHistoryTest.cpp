// A game far longer than the position's undo stack is taken back move by move to its start,
// through every position it passed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "stilb/fen.h"
#include "stilb/gamehistory.h"
#include "stilb/gameresult.h"

namespace {

// Everything of a position that a take-back must bring back.
struct Snapshot {
  std::string fen;
  int32_t ply;
  int32_t fifty;
  uint64_t hash;

  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Position& pos) {
  return {PositionToFen(pos), pos.m_ply, pos.m_fifty, pos.m_hash};
}

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << s.fen << " ply " << s.ply << " fifty " << s.fifty;
}

// A random legal move after which the other side can still move, so the game never ends.
Move MoveThatKeepsTheGameGoing(Position& pos, std::mt19937& random) {
  std::vector<Move> moves = LegalMoves(pos);
  std::shuffle(moves.begin(), moves.end(), random);
  for (const Move move : moves) {
    DoMove(pos, move);
    const bool goesOn = HasLegalMove(pos);
    UndoMove(pos);
    if (goesOn) {
      return move;
    }
  }
  return 0;
}

TEST(GameHistoryTest, AGameLongerThanTheUndoStackIsTakenBackToItsStart) {
  BuildEngineTables();
  auto pos = std::make_unique<Position>();
  GameHistory history;
  history.Restart(*pos);
  std::mt19937 random(7);
  std::vector<Snapshot> passed = {Take(*pos)};
  const int plies = 2 * UNDO_STACK_SIZE + 300;
  for (int ply = 0; ply < plies; ++ply) {
    const Move move = MoveThatKeepsTheGameGoing(*pos, random);
    ASSERT_NE(move, 0u) << "ply " << ply;
    ASSERT_EQ(DoMove(*pos, move), 1);
    history.Record(*pos);
    // The game's own end-of-game test makes and takes back trial moves on a full stack too.
    HasLegalMove(*pos);
    passed.push_back(Take(*pos));
  }
  ASSERT_EQ(history.Size(), static_cast<size_t>(plies));
  for (int ply = plies - 1; ply >= 0; --ply) {
    history.TakeBack(*pos);
    ASSERT_EQ(Take(*pos), passed[ply]) << "back at ply " << ply;
  }
  ExpectConsistent(*pos);
  EXPECT_EQ(history.Size(), 0u);
  history.TakeBack(*pos);  // nothing left to take back
  EXPECT_EQ(Take(*pos), passed.front());
}

}  // namespace
