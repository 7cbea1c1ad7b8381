#include "stilb/gamehistory.h"

#include "stilb/fen.h"

void GameHistory::Restart(Position& pos) {
  SetStartPosition(pos);
  m_moves.clear();
}

void GameHistory::Record(const Position& pos) {
  m_moves.push_back(pos.m_undos[pos.m_undoCount - 1].move);
}

void GameHistory::TakeBack(Position& pos) {
  if (m_moves.empty()) {
    return;
  }
  m_moves.pop_back();
  if (pos.m_undoCount > 0) {
    UndoMove(pos);
    return;
  }
  // Every move was legal when it was made, from the same start: each is made again as it was.
  SetStartPosition(pos);
  for (const Move move : m_moves) {
    DoMove(pos, move);
  }
}
