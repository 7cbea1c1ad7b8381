#pragma once

// One side of a match, named on the command line:
//   level:N   the computer opponent at strength level N (0 to 9), limits as in the game
//   nodes:N   the full search with its time limit replaced by N nodes, so that a loaded
//             machine plays it as an idle one would
//   anchor    the beginner stand-in (BeginnerAnchor.h)

#include <cstdint>
#include <memory>
#include <string>

#include "BeginnerAnchor.h"
#include "stilb/position.h"
#include "stilb/search.h"

class MatchPlayer {
 public:
  // nullptr, with a line on standard error, for a name it does not know.
  static std::unique_ptr<MatchPlayer> FromName(const std::string& name, uint64_t seed);

  // Chooses a move and makes it on pos; false when it has none (pos is then unchanged).
  [[nodiscard]] bool Play(Position& pos);

  // Totals over the moves played: processor milliseconds and nodes searched.
  double m_cpuMs = 0;
  uint64_t m_nodes = 0;
  int m_moves = 0;

 private:
  MatchPlayer(std::unique_ptr<Search> search, uint64_t seed);

  std::unique_ptr<Search> m_search;  // none for the anchor
  BeginnerAnchor m_anchor;
};
