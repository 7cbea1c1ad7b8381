#pragma once

// The tree below the root: alpha-beta with principal-variation re-searches, and the
// quiescence search of captures that resolves its leaves. Scores are from the side to
// move's point of view; once the stop flag is set both return at once with meaningless
// results, which the iteration discards.

#include <cstdint>

#include "stilb/search.h"

// depth is the remaining depth, ply the distance from the root (1 for the root's
// children), afterNull 1 when a null move led here. Leaves m_pv[ply] holding the best line
// from this node when the score lies strictly inside the window.
int32_t SearchNode(Search& search, int32_t alpha, int32_t beta, int32_t depth, int32_t ply,
                   int afterNull);

// qply counts the plies since quiescence began (0 at its first node).
int32_t SearchCaptures(Search& search, int32_t alpha, int32_t beta, int32_t ply, int32_t qply);

// Makes the next legal move of list, taking them best first from index i on, and returns
// it; 0 once none is left. i moves past every move taken. inCheck: whether the side to move
// is in check.
Move MakeNextLegalMove(Position& pos, MoveList& list, int& i, bool inCheck);

// The depth at which a move is searched before any reduction: a check or a pawn stepping
// onto its seventh rank keeps the parent's depth.
int32_t ExtendedDepth(Move move, int32_t depth, bool givesCheck);
