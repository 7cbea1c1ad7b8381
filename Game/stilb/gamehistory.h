#pragma once

// The moves of a game played on one position, first move first. The position's undo stack
// keeps only its most recent moves (it lets the oldest go when full, see DiscardOldestUndos);
// this list keeps them all, so that a game of any length can be taken back to its start.

#include <cstddef>
#include <vector>

#include "stilb/position.h"

class GameHistory {
 public:
  // Puts pos at the start of a game, with no move made.
  void Restart(Position& pos);
  // Notes the move just made on pos, the one on top of its undo stack.
  void Record(const Position& pos);
  // Takes back the last move on pos; nothing when there is none. Where the undo stack has let
  // the move go, pos is rebuilt from the start with the moves before it.
  void TakeBack(Position& pos);
  std::size_t Size() const { return m_moves.size(); }

 private:
  std::vector<Move> m_moves;
};
