#pragma once

#include <cstdint>

#include "stilb/position.h"

// Static exchange evaluation: what a move wins or loses in the exchange it starts on its
// target square, when both sides may stop capturing whenever they like.

// Piece values of the exchange, by piece code; the king last of all.
extern const int32_t SEE_VALUES[14];

// The material the moving side gains; negative when the move loses material.
int32_t ExchangeValueOfMove(const Position& pos, Move move);

// One step of the exchange: side may capture on square (occupied holds the pieces still
// on the board), where balance is what side has if it stops now and onSquare the value of
// the piece it would take. Returns what side ends up with.
int32_t ExchangeValueOnSquare(const Position& pos, int square, int side, int32_t balance,
                              int32_t onSquare, Bitboard occupied);
