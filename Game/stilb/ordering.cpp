/*
 * Gives each generated move a sort value in the bands of ordering.h, and keeps the memory those
 * values rest on. The Record calls a search makes after trying a move fill the history and killer
 * tables of Search, and the next Score calls read them; ClearMoveOrderingMemory zeroes both.
 */
#include "stilb/ordering.h"

#include <cassert>

#include "stilb/search.h"

namespace {

// The victim's value times 10 outweighs the mover's code, which is at most 13: pawn takes queen
// gives ORDER_CAPTURE + 11998, knight takes queen + 11996, queen takes pawn + 990.
int32_t CaptureValue(Move move) {
  return ORDER_CAPTURE + 10 * g_pieceValues[MoveCaptured(move)] - MovePiece(move);
}

int32_t HistoryValue(const Search& search, Move move) {
  const int32_t tried = search.m_histTry[MovePiece(move)][MoveTo(move)];
  if (tried == 0) {
    return 0;
  }
  const int64_t succeeded = search.m_histSuccess[MovePiece(move)][MoveTo(move)];
  // The product is widened to 64 bits before dividing; 3 successes over 10 tries give 30.
  return static_cast<int32_t>(succeeded * 100 / tried);
}

}  // namespace

void ScoreMovesForOrdering(const Search& search, MoveList& list, Move hashMove, int ply) {
  assert(ply >= 0 && ply < MAX_PLY);
  const Move mateKiller = search.m_mateKillers[ply];
  const Move killer = search.m_killers[ply];
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    int32_t value;
    // The hash move ranks first even over a capture. Killers are checked after captures, but
    // RecordBetaCutoff never stores a capture, so the order of these tests only matters for the
    // hash move.
    if (move == hashMove) {
      value = ORDER_HASH_MOVE;
    } else if (MoveCaptured(move) != NOPIECE) {
      value = CaptureValue(move);
    } else if (move == mateKiller) {
      value = ORDER_MATE_KILLER;
    } else if (move == killer) {
      value = ORDER_KILLER;
    } else {
      value = HistoryValue(search, move);
    }
    list.moves[i].value = value;
  }
}

void ScoreCapturesForOrdering(const Search& search, MoveList& list) {
  for (int i = 0; i < list.count; ++i) {
    const Move move = list.moves[i].move;
    list.moves[i].value =
        MoveCaptured(move) != NOPIECE ? CaptureValue(move) : HistoryValue(search, move);
  }
}

void RecordMoveTried(Search& search, Move move, int32_t depth) {
  search.m_histTry[MovePiece(move)][MoveTo(move)] += depth;
}

void RecordAlphaRaised(Search& search, Move move, int32_t depth) {
  if (MoveCaptured(move) == NOPIECE) {
    search.m_histSuccess[MovePiece(move)][MoveTo(move)] += depth;
  }
}

void RecordBetaCutoff(Search& search, Move move, int32_t score, int ply) {
  assert(ply >= 0 && ply < MAX_PLY);
  if (MoveCaptured(move) != NOPIECE) {
    return;
  }
  // Only positive mate scores make a mate killer; a cut-off with a losing mate score overwrites
  // the ordinary killer of the ply.
  if (score >= MATE_KILLER_SCORE && score <= CHECKMATE_SCORE) {
    search.m_mateKillers[ply] = move;
  } else {
    search.m_killers[ply] = move;
  }
}

void ClearMoveOrderingMemory(Search& search) {
  for (auto& row : search.m_histTry) {
    for (int32_t& value : row) {
      value = 0;
    }
  }
  for (auto& row : search.m_histSuccess) {
    for (int32_t& value : row) {
      value = 0;
    }
  }
  for (int ply = 0; ply < MAX_PLY; ++ply) {
    search.m_killers[ply] = 0;
    search.m_mateKillers[ply] = 0;
  }
}
