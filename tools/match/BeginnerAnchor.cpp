/*
 * Picks the anchor's move in one pass: each generated move is tried on pos and undone, and sorted
 * into mates, best static-exchange wins and moves that leave the opponent no winning capture. The
 * first non-empty pool then gives the move through the player's own seeded generator, so one seed
 * replays the same choices.
 */
#include "BeginnerAnchor.h"

#include <vector>

#include "stilb/exchange.h"
#include "stilb/gameresult.h"
#include "stilb/movegen.h"

namespace {

// Whether the side to move in pos can win material with a capture.
bool CanWinMaterial(Position& pos) {
  MoveList list;
  GenerateAllMoves(list, pos);
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    // A capture counts only when its exchange gains and DoMove accepts it; it is undone before
    // returning, so pos comes back unchanged.
    if (MoveCaptured(move) != 0 && ExchangeValueOfMove(pos, move) > 0 && DoMove(pos, move)) {
      UndoMove(pos);
      return true;
    }
  }
  return false;
}

}  // namespace

uint32_t BeginnerAnchor::NextRandom(uint32_t below) {
  // One 64-bit linear congruential step; the result is drawn from the high bits, and below must
  // not be zero.
  m_random = m_random * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<uint32_t>((m_random >> 33) % below);
}

Move BeginnerAnchor::Choose(Position& pos) {
  MoveList list;
  GenerateAllMoves(list, pos);
  std::vector<Move> legal;
  std::vector<Move> wins;
  std::vector<Move> safe;
  int32_t bestGain = 0;
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    const int32_t gain = ExchangeValueOfMove(pos, move);
    if (!DoMove(pos, move)) {
      continue;
    }
    // After DoMove the opponent is to move, so check with no legal reply is mate.
    const bool mates = IsSideToMoveInCheck(pos) != 0 && !HasLegalMove(pos);
    const bool leavesNothingHanging = !CanWinMaterial(pos);
    UndoMove(pos);
    if (mates) {
      return move;
    }
    legal.push_back(move);
    // wins holds only the moves tied at the best gain so far: gains 1, 3, 3 leave the two 3s, and
    // gains of 0 or less never enter.
    if (gain > bestGain) {
      bestGain = gain;
      wins.clear();
    }
    if (gain > 0 && gain == bestGain) {
      wins.push_back(move);
    }
    if (leavesNothingHanging) {
      safe.push_back(move);
    }
  }
  if (legal.empty()) {
    return 0;
  }
  const std::vector<Move>& pool = !wins.empty() ? wins : !safe.empty() ? safe : legal;
  return pool[NextRandom(static_cast<uint32_t>(pool.size()))];
}
