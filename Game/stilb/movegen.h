#pragma once

// The three move generators. They produce pseudo-legal moves (DoMove is the legality test)
// in a fixed order that the search's tie-breaking and the opening book depend on; only
// castling is checked fully here.

#include <cstdint>

#include "stilb/position.h"

inline constexpr int MAX_MOVES = 256;

struct ScoredMove {
  Move move;
  int32_t value;  // sort value, set by the move ordering
};

struct MoveList {
  ScoredMove moves[MAX_MOVES];
  int32_t count;
};

// Every pseudo-legal move of the side to move, castling included.
void GenerateAllMoves(MoveList& list, const Position& pos);
// The moves of GenerateAllMoves that land on one of the targets, in the same order: what
// reading a move's text needs, at a fraction of the cost.
void GenerateMovesOnto(MoveList& list, const Position& pos, Bitboard targets);
// Captures (en passant included) and promotions; with withChecks 1 also the quiet moves of
// knights, bishops, rooks and queens onto squares from which they attack the enemy king.
void GenerateTacticalMoves(MoveList& list, const Position& pos, int withChecks);
// For a side in check: the moves that may resolve the check.
void GenerateCheckEvasions(MoveList& list, const Position& pos);

// Brings the entry with the highest sort value among i .. count - 1 to place i and returns
// its move; ties keep the earlier entry.
Move TakeBestRemainingMove(MoveList& list, int i);
