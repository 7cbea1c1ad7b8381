#pragma once

#include <cstdint>
#include <memory>

#include "stilb/hashtable.h"
#include "stilb/position.h"

// A side mated at distance ply from the root scores ply - CHECKMATE_SCORE.
inline constexpr int32_t CHECKMATE_SCORE = 32768;
// Per-ply storage exists for plies 0 to MAX_PLY - 1.
inline constexpr int MAX_PLY = 64;

// One engine copy's searcher: its transposition table, its move-ordering memory and its own
// position.
struct Search {
  // Transposition table.
  std::unique_ptr<HashEntry[]> m_table;
  uint8_t m_age = 0;  // 0 to 15
  int32_t m_entries = 0;

  // History by moving piece code and target square: the sums of the remaining depths at
  // which such a move was searched, and at which such a non-capture raised alpha.
  int32_t m_histTry[14][64] = {};
  int32_t m_histSuccess[14][64] = {};
  // By ply: the last non-capture that caused a beta cut-off with an ordinary score.
  Move m_killers[MAX_PLY] = {};

  // Node-rate limit in nodes per millisecond; high enough never to slow the search.
  double LimitKnps = 999999.0;

  // By ply: the last non-capture that caused a beta cut-off with a mate score.
  Move m_mateKillers[MAX_PLY] = {};

  // The search's own copy of the position.
  Position m_pos = {};
};
