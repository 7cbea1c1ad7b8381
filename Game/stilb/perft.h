#pragma once

// Counting the leaves of the move tree: the standard check of move generation and making.

#include <cstdint>

#include "stilb/position.h"

// The number of legal move sequences of depth plies from pos. Generates every move with
// GenerateAllMoves and tests legality by making it, as the search does.
uint64_t Perft(Position& pos, int depth);

// Positions whose leaf counts are well known, with the counts from depth 1 on.
struct PerftCase {
  const char* name;
  const char* text;
  int depths;
  uint64_t leaves[6];
};

inline constexpr int PERFT_SUITE_SIZE = 6;
extern const PerftCase PERFT_SUITE[PERFT_SUITE_SIZE];
