#pragma once

#include <cstdint>

#include "stilb/movegen.h"
#include "stilb/position.h"

// Move ordering: a sort value for every generated move, so that the search visits good
// moves first, from the hash move, captures, killers and the history of the search.

struct Search;

// Sort value bands, highest first.
inline constexpr int32_t ORDER_HASH_MOVE = 0x40000000;
inline constexpr int32_t ORDER_CAPTURE = 0x20000000;  // + 10 x victim value - mover's code
inline constexpr int32_t ORDER_MATE_KILLER = 0x18000000;
inline constexpr int32_t ORDER_KILLER = 0x10000000;

// A cut-off score from here up to CHECKMATE_SCORE makes a mate killer.
inline constexpr int32_t MATE_KILLER_SCORE = 32705;

// Orders the moves of an interior node or the root: the hash move, captures (the more
// valuable victim first, then the cheaper attacker), the mate killer and the killer of
// the ply, then quiet moves by their history's success rate (0 to 100).
void ScoreMovesForOrdering(const Search& search, MoveList& list, Move hashMove, int ply);

// The quiescence variant: captures as above, every other move by its history.
void ScoreCapturesForOrdering(const Search& search, MoveList& list);

// The search's updates of the history and the killers.
// A legal move searched at the root or an interior node, at that node's remaining depth.
void RecordMoveTried(Search& search, Move move, int32_t depth);
// A move whose score rose above alpha; only non-captures count.
void RecordAlphaRaised(Search& search, Move move, int32_t depth);
// A move that caused a beta cut-off with score; a non-capture becomes a killer of the ply.
void RecordBetaCutoff(Search& search, Move move, int32_t score, int ply);
// Forgets the history and the killers; every search starts without them.
void ClearMoveOrderingMemory(Search& search);
