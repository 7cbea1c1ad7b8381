/*
 * Searches below the root. SearchNode runs alpha-beta with hash-table cutoffs, futility and
 * null-move pruning, late-move reductions and principal-variation re-searches, and at its horizon
 * hands over to SearchCaptures. SearchCaptures stands pat on the evaluation and then tries
 * captures until the position is quiet. Both work on the one Search object: its position is made
 * and unmade move by move, m_lists and m_pv are indexed by ply, and every node entered bumps the
 * counter that drives the limit checks and input polling.
 */
#include "stilb/alphabeta.h"

#include <algorithm>

#include "stilb/evaluation.h"
#include "stilb/exchange.h"
#include "stilb/material.h"
#include "stilb/ordering.h"
#include "stilb/searchcommands.h"
#include "stilb/searchlimits.h"
#include "stilb/searchparams.h"

namespace {

// The score of a side to move that is mated ply plies from the root.
int32_t MatedScore(int32_t ply) {
  // Mate at ply 3 scores 3 - CHECKMATE_SCORE, so a mate nearer the root is worse for the mated
  // side and the winner prefers the shortest mate.
  return ply - CHECKMATE_SCORE;
}

// Work done at every node of both searches: count it, watch the limits and, now and then,
// standard input.
void EnterNode(Search& search) {
  ++search.m_nodes;
  CheckSearchLimits(search);
  // Input is polled only when the count's bits under INPUT_POLL_MASK are all zero.
  if ((search.m_nodes & INPUT_POLL_MASK) == 0) {
    HandleInputWhileSearching(search);
  }
}

// The parameters come from the settings file unchecked; they are held where the window
// arithmetic cannot overflow and every null-move search is shallower than its node, so that
// no value can make the search misbehave or never end.
int32_t FutilityMargin(int32_t depth) {
  int32_t margin;
  switch (depth) {
    case 1:
      margin = g_searchParams.PruningMargin1;
      break;
    case 2:
      margin = g_searchParams.PruningMargin2;
      break;
    default:
      margin = g_searchParams.PruningMargin3;
      break;
  }
  return std::clamp(margin, -SEARCH_INFINITY, SEARCH_INFINITY);
}

int32_t NullMoveReduction() {
  return std::clamp(g_searchParams.NullMoveReduction, 0, int32_t{MAX_PLY});
}

bool IsReducible(const Search& search, Move move, bool givesCheck, bool nullWindow, bool inCheck,
                 int32_t depth, int32_t moveNumber) {
  // Checks, captures, promotions, moves made out of check and any move searched in an open window
  // always keep full depth.
  if (givesCheck || MoveCaptured(move) != 0 || MovePromotion(move) != 0 || !nullWindow || inCheck) {
    return false;
  }
  if (depth < g_searchParams.LmrMinDepth || moveNumber < g_searchParams.LmrMinMoveNumber) {
    return false;
  }
  const int piece = MovePiece(move);
  const int to = MoveTo(move);
  // Uses integer halving: 3 successes in 7 tries gives 3 <= 3, so the move is reduced; 4 successes
  // in 7 tries is not reduced.
  return search.m_histSuccess[piece][to] <= search.m_histTry[piece][to] / 2;
}

}  // namespace

Move MakeNextLegalMove(Position& pos, MoveList& list, int& i, bool inCheck) {
  while (i < list.count) {
    const Move move = TakeBestRemainingMove(list, i++);
    // DoMove answers other than 1 skip the move. The index has already passed it, so it is never
    // tried again.
    if (DoMove(pos, move, inCheck) == 1) {
      return move;
    }
  }
  return 0;
}

int32_t ExtendedDepth(Move move, int32_t depth, bool givesCheck) {
  if (givesCheck) {
    return depth;
  }
  const int piece = MovePiece(move);
  const int toRow = Row(MoveTo(move));
  // Row 1 is rank 7 and row 6 is rank 2, so both tests catch a pawn reaching its seventh rank.
  if ((piece == PW && toRow == 1) || (piece == PB && toRow == 6)) {
    return depth;
  }
  return depth - 1;
}

int32_t SearchNode(Search& search, int32_t alpha, int32_t beta, int32_t depth, int32_t ply,
                   int afterNull) {
  Position& pos = search.m_pos;
  EnterNode(search);
  // The per-ply arrays end at MAX_PLY, so a node that deep scores as a draw instead of indexing
  // past them.
  if (ply >= MAX_PLY) {
    return 0;
  }
  search.m_pv[ply].length = 0;

  // Material classes up to MATERIAL_WRONG_BISHOP score as a draw without a search.
  if (ClassifyMaterial(pos) <= MATERIAL_WRONG_BISHOP) {
    return 0;
  }
  // Skipped right after a null move. Otherwise a repetition count of 2 or more is a draw.
  if (afterNull == 0 && CountRepetitions(pos) >= 2) {
    return 0;
  }

  Move hashMove = 0;
  // The hash move is kept for move ordering even when the entry is too shallow to decide the node.
  if (const HashEntry* entry = ProbeHashTable(search)) {
    hashMove = entry->move;
    if (entry->depth >= depth) {
      const int32_t score = ScoreFromHashTable(entry->score, ply);
      const int bound = entry->Bound();
      if (bound == HASH_EXACT) {
        return score;
      }
      // An upper bound at or below alpha, or a lower bound at or above beta, settles the node. The
      // window edge is returned, not the stored score.
      if (bound == HASH_ALPHA && score <= alpha) {
        return alpha;
      }
      if (bound == HASH_BETA && score >= beta) {
        return beta;
      }
    }
  }

  const bool inCheck = IsSideToMoveInCheck(pos) != 0;
  // In check, a node at or below depth 0 still searches its evasions, so quiescence never starts
  // from a position in check.
  if (depth <= 0 && !inCheck) {
    --search.m_nodes;  // the quiescence node counts itself
    return SearchCaptures(search, alpha, beta, ply, 0);
  }

  MoveList& list = search.m_lists[ply];
  if (inCheck) {
    GenerateCheckEvasions(list, pos);
  } else {
    // Futility pruning applies only in a null window at depths 1 to 3. With margin 100 and alpha
    // 20, an evaluation of -90 (at or below -80) drops to quiescence, and one at or above beta +
    // 100 cuts at once.
    if (depth <= 3 && beta - alpha == 1) {
      const int32_t margin = FutilityMargin(depth);
      const int32_t e = EvaluatePosition(pos, alpha - margin, beta + margin);
      if (e <= alpha - margin) {
        return SearchCaptures(search, alpha, beta, ply, 0);
      }
      if (e >= beta + margin) {
        return beta;
      }
    }
    // The null move requires m_matIndex of the side to move at 5 or more, never two in a row, and
    // at least NullMoveMinDepth. At depth 6 with reduction 2, the child searches at depth 3 in a
    // one-point window at beta.
    if (pos.m_matIndex[pos.m_side] >= 5 && afterNull == 0 &&
        depth >= g_searchParams.NullMoveMinDepth) {
      DoNullMove(pos);
      PrefetchHashSlot(search);
      const int32_t s =
          -SearchNode(search, -beta, -beta + 1, depth - 1 - NullMoveReduction(), ply + 1, 1);
      UndoNullMove(pos);
      if (s >= beta) {
        return beta;
      }
    }
    GenerateAllMoves(list, pos);
  }

  ScoreMovesForOrdering(search, list, hashMove, ply);
  // Ordering runs first, then an empty list is scored: mate in check, stalemate otherwise. It is
  // stored as exact with no move.
  if (list.count == 0) {
    const int32_t score = inCheck ? MatedScore(ply) : 0;
    StoreHashEntry(search, 0, depth, score, HASH_EXACT, ply);
    return score;
  }

  const bool nullWindow = beta - alpha == 1;
  Move best = 0;
  // The bound stays HASH_ALPHA unless some move raises alpha.
  uint8_t bound = HASH_ALPHA;
  int32_t legal = 0;
  int next = 0;
  while (const Move move = MakeNextLegalMove(pos, list, next, inCheck)) {
    PrefetchHashSlot(search);
    RecordMoveTried(search, move, depth);
    // moveNumber counts this move. legal is raised only after the stop check, so an interrupted
    // move is never counted.
    const int32_t moveNumber = legal + 1;
    const bool givesCheck = IsSideToMoveInCheck(pos) != 0;
    int32_t newDepth = ExtendedDepth(move, depth, givesCheck);
    const bool reduced =
        IsReducible(search, move, givesCheck, nullWindow, inCheck, depth, moveNumber);
    if (reduced) {
      --newDepth;
    }

    int32_t s;
    // The first legal move gets the full window. Later moves are tried in a null window at alpha,
    // re-searched one ply deeper if a reduced try beats alpha, and with the full window if the
    // score lands inside it.
    if (legal == 0) {
      s = -SearchNode(search, -beta, -alpha, newDepth, ply + 1, 0);
    } else {
      s = -SearchNode(search, -alpha - 1, -alpha, newDepth, ply + 1, 0);
      if (s > alpha && reduced) {
        ++newDepth;
        s = -SearchNode(search, -alpha - 1, -alpha, newDepth, ply + 1, 0);
      }
      if (s > alpha && s < beta) {
        s = -SearchNode(search, -beta, -alpha, newDepth, ply + 1, 0);
      }
    }
    UndoMove(pos);
    // A stopped search's score is meaningless, and returning here keeps it out of the hash table.
    if (search.m_stop) {
      return alpha;
    }

    legal = moveNumber;
    if (s > alpha) {
      RecordAlphaRaised(search, move, depth);
      best = move;
      // A cutoff stores a lower bound with this move and leaves this ply's line as it was. A raise
      // inside the window puts this move in front of the child's line.
      if (s >= beta) {
        RecordBetaCutoff(search, move, s, ply);
        bound = HASH_BETA;
        alpha = s;
        break;
      }
      SetLine(search.m_pv[ply], move, search.m_pv[ply + 1]);
      bound = HASH_EXACT;
      alpha = s;
    }
  }

  int32_t result = alpha;
  // legal stays 0 when DoMove refused every generated move, so the node is mate or stalemate. With
  // the fifty-move counter at 100 or more, even a searched node is a draw.
  if (legal == 0) {
    result = inCheck ? MatedScore(ply) : 0;
  } else if (pos.m_fifty >= 100) {
    result = 0;
  }
  StoreHashEntry(search, best, depth, result, bound, ply);
  return result;
}

int32_t SearchCaptures(Search& search, int32_t alpha, int32_t beta, int32_t ply, int32_t qply) {
  Position& pos = search.m_pos;
  EnterNode(search);
  if (ply >= MAX_PLY) {
    return 0;
  }
  search.m_pv[ply].length = 0;

  // The stand-pat score only counts out of check, so it is not computed in check.
  const bool inCheck = IsSideToMoveInCheck(pos) != 0;
  if (!inCheck) {
    const int32_t e = EvaluatePosition(pos, alpha, beta);
    // Standing pat: the side to move may decline every capture, so its evaluation is a lower
    // bound.
    if (e > alpha) {
      alpha = e;
    }
    if (alpha >= beta) {
      return beta;
    }
  }

  MoveList& list = search.m_lists[ply];
  if (inCheck) {
    GenerateCheckEvasions(list, pos);
  } else {
    // The generator's flag is 1 only on the first two quiescence plies.
    GenerateTacticalMoves(list, pos, qply < 2 ? 1 : 0);
  }
  ScoreCapturesForOrdering(search, list);

  int32_t legal = 0;
  for (int i = 0; i < list.count; ++i) {
    const Move move = TakeBestRemainingMove(list, i);
    // Out of check, captures that lose material in the exchange are skipped; in check, every
    // evasion is tried.
    if (!inCheck && ExchangeValueOfMove(pos, move) < 0) {
      continue;
    }
    if (DoMove(pos, move, inCheck) == 0) {
      continue;
    }
    const int32_t s = -SearchCaptures(search, -beta, -alpha, ply + 1, qply + 1);
    UndoMove(pos);
    if (search.m_stop) {
      return alpha;
    }
    ++legal;
    if (s > alpha) {
      if (s >= beta) {
        // On a cutoff, the child's own score is returned, with no hash store in quiescence.
        return s;
      }
      SetLine(search.m_pv[ply], move, search.m_pv[ply + 1]);
      alpha = s;
    }
  }
  // Only in check can having no legal move mean mate. Out of check, the stand-pat score in alpha
  // stands.
  if (inCheck && legal == 0) {
    return MatedScore(ply);
  }
  return alpha;
}
