#pragma once

// The fixed point at the bottom of the strength ladder: a player that stands in for a
// beginner who looks one move ahead for material. It mates when a move mates at once;
// otherwise it takes the most material it can win outright (by static exchange); otherwise
// it plays a random move after which the opponent has no capture that wins material. It has
// no plan and sees no combination: forks, pins and mates in two come as a surprise.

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
