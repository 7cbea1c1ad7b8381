#pragma once

// One side of a match, named on the command line:
//   level:N   the computer opponent at strength level N (0 to 9), limits as in the game
//   nodes:N   the full search with its time limit replaced by N nodes, so that a loaded
//             machine plays it as an idle one would
//   anchor    the beginner stand-in (BeginnerAnchor.h)
//   sfN       Debian's stockfish limited to UCI_Elo N, 150 ms a move on one thread: the
//             common yardstick of the levels (tools/match/install-stockfish installs it)

#include <cstdint>
#include <memory>
#include <string>

#include "BeginnerAnchor.h"
#include "UciEngine.h"
#include "stilb/position.h"
#include "stilb/search.h"

class MatchPlayer {
 public:
  // nullptr, with a line on standard error, for a name it does not know.
  static std::unique_ptr<MatchPlayer> FromName(const std::string& name, uint64_t seed);

  // Chooses a move and makes it on pos, which holds every move since the start position;
  // false when it has none (pos is then unchanged).
  [[nodiscard]] bool Play(Position& pos);

  // Whether the player broke down during a game (a sparring engine died or fell silent),
  // so that the game says nothing about the strengths.
  bool Failed() const { return m_failed; }

  // The UCI_Elo of a sparring engine, 0 for the others.
  int UciElo() const { return m_uciElo; }

  // Totals over the moves played: processor milliseconds and nodes searched.
  double m_cpuMs = 0;
  uint64_t m_nodes = 0;
  int m_moves = 0;

 private:
  MatchPlayer(std::unique_ptr<Search> search, uint64_t seed);
  static std::unique_ptr<MatchPlayer> Sparring(int elo, uint64_t seed);
  bool PlaySparring(Position& pos);

  std::unique_ptr<Search> m_search;  // none for the anchor and a sparring engine
  BeginnerAnchor m_anchor;
  std::unique_ptr<UciEngine> m_uci;
  int m_uciElo = 0;
  bool m_failed = false;
};
