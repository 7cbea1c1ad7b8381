#include "stilb/searchroot.h"

#include <algorithm>

#include "stilb/alphabeta.h"
#include "stilb/evaluation.h"
#include "stilb/ordering.h"

namespace {

// How far MultiPV widens the window of every root move on each side.
constexpr int32_t MULTI_PV_MARGIN = 1200;

// The DrawScore weight comes from the settings file unchecked. Held below every mate
// score, a draw can neither pass for a mate nor fall outside the first iteration's window,
// which would leave the search without a move and the first iteration repeating for ever.
constexpr int32_t LARGEST_DRAW_SCORE = CHECKMATE_SCORE - MAX_PLY - 1;

int32_t DrawScore() {
  return std::clamp(g_evalWeights.DrawScore, -LARGEST_DRAW_SCORE, LARGEST_DRAW_SCORE);
}

int32_t SearchRootMove(Search& search, int32_t alpha, int32_t beta, int32_t depth, bool firstMove) {
  if (search.m_skillMargin > 0) {
    // Scored exactly down to the margin below alpha, so that the moves a weaker player may
    // choose among carry their true scores.
    return -SearchNode(search, -beta, -(alpha - search.m_skillMargin), depth, 1, 0);
  }
  if (search.MultiPV >= 2) {
    return -SearchNode(search, -(beta + MULTI_PV_MARGIN), -(alpha - MULTI_PV_MARGIN), depth, 1, 0);
  }
  if (firstMove) {
    return -SearchNode(search, -beta, -alpha, depth, 1, 0);
  }
  int32_t s = -SearchNode(search, -alpha - 1, -alpha, depth, 1, 0);
  if (s > alpha && s < beta) {
    s = -SearchNode(search, -beta, -alpha, depth, 1, 0);
  }
  return s;
}

}  // namespace

int32_t SearchRoot(Search& search, int32_t alpha, int32_t beta, int32_t depth) {
  Position& pos = search.m_pos;
  search.m_rootAlpha = alpha;
  search.m_rootBeta = beta;
  const bool inCheck = IsSideToMoveInCheck(pos) != 0;
  search.m_pv[0].length = 0;
  ++search.m_nodes;
  RootScores& scores = search.m_iterationScores;
  scores.count = 0;

  const HashEntry* entry = ProbeHashTable(search);
  const Move hashMove = entry != nullptr ? entry->move : 0;
  MoveList& list = search.m_lists[0];
  if (inCheck) {
    GenerateCheckEvasions(list, pos);
  } else {
    GenerateAllMoves(list, pos);
  }
  ScoreMovesForOrdering(search, list, hashMove, 0);

  Move best = 0;
  uint8_t bound = HASH_ALPHA;
  int32_t legal = 0;
  int next = 0;
  while (const Move move = MakeNextLegalMove(pos, list, next, inCheck)) {
    RecordMoveTried(search, move, depth);
    const int32_t newDepth = ExtendedDepth(move, depth, IsSideToMoveInCheck(pos) != 0);
    int32_t s = SearchRootMove(search, alpha, beta, newDepth, legal == 0);
    UndoMove(pos);
    if (search.m_stop) {
      return alpha;
    }
    if (legal == 0) {
      best = move;
      SetLine(search.m_pv[0], move, search.m_pv[1]);
    }
    ++legal;
    if (s == 0) {
      s = DrawScore();
    }
    if (search.m_skillMargin > 0) {
      scores.moves[scores.count] = move;
      scores.scores[scores.count] = s;
      ++scores.count;
    }
    if (s > alpha) {
      RecordAlphaRaised(search, move, depth);
      best = move;
      SetLine(search.m_pv[0], move, search.m_pv[1]);
      if (s >= beta) {
        RecordBetaCutoff(search, move, s, 0);
        bound = HASH_BETA;
        alpha = s;
        break;
      }
      bound = HASH_EXACT;
      alpha = s;
    }
  }
  if (legal == 0) {
    alpha = inCheck ? -CHECKMATE_SCORE : DrawScore();
  }
  StoreHashEntry(search, best, depth, alpha, bound, 0);
  return alpha;
}
