#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stilb/enginetables.h"
#include "stilb/position.h"

// A position read from text; the test fails at once (ADD_FAILURE) when the text is refused.
std::unique_ptr<Position> TestPosition(const std::string& text);

// The moves made from a position, by coordinate text; the test fails when one is not legal.
void PlayMoves(Position& pos, const std::vector<std::string>& moves);

// The legal moves of the position, in generation order.
std::vector<Move> LegalMoves(Position& pos);

// Every field of the position that move making keeps up to date incrementally equals the
// value computed afresh from the board.
void ExpectConsistent(const Position& pos);
