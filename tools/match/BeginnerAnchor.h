#pragma once

// The fixed point at the bottom of the strength ladder: a player that stands in for a
// beginner. It mates when a move mates at once; otherwise it takes the material it can win
// outright (the best capture by static exchange); otherwise it plays a random move that
// does not leave the moved piece to be taken for nothing. It never looks further: it leaves
// its other pieces hanging and walks into every threat it does not see.

#include <cstdint>

#include "stilb/position.h"

class BeginnerAnchor {
 public:
  explicit BeginnerAnchor(uint64_t seed) : m_random(seed) {}

  // A legal move of pos, 0 when there is none; pos is left as it was.
  Move Choose(Position& pos);

 private:
  uint32_t NextRandom(uint32_t below);

  uint64_t m_random;
};
