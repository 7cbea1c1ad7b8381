#pragma once

// The searcher of one engine copy: everything a search needs besides the position it is
// given, kept in one record that lives for the whole program, so that nothing is
// allocated while it searches.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>

#include "stilb/hashtable.h"
#include "stilb/movegen.h"
#include "stilb/position.h"

// A side mated at distance ply from the root scores ply - CHECKMATE_SCORE.
inline constexpr int32_t CHECKMATE_SCORE = 32768;
// Per-ply storage exists for plies 0 to MAX_PLY - 1.
inline constexpr int MAX_PLY = 64;
// The deepest iteration of the game's searches.
inline constexpr int32_t MAX_SEARCH_DEPTH = MAX_PLY - 1;
// Every score lies within this bound; the root uses it as infinity.
inline constexpr int32_t SEARCH_INFINITY = 50000;
inline constexpr int32_t ASPIRATION_WINDOW = 100;
inline constexpr int32_t SEARCH_TIME_LIMIT_MS = 2000;
// Nodes between two looks at standard input, minus one (a system call each).
inline constexpr uint64_t INPUT_POLL_MASK = 8191;
// Nodes between two readings of the processor clock, minus one: reading the thread's
// clock is a system call, far dearer than a node.
inline constexpr uint64_t TIME_CHECK_MASK = 1023;

// A line of moves with room for the longest line the search can build.
struct MoveLine {
  Move moves[MAX_PLY] = {};
  int32_t length = 0;
};

// line = first followed by rest.
inline void SetLine(MoveLine& line, Move first, const MoveLine& rest) {
  assert(rest.length < MAX_PLY);
  line.moves[0] = first;
  for (int32_t i = 0; i < rest.length; ++i) {
    line.moves[i + 1] = rest.moves[i];
  }
  line.length = rest.length + 1;
}

enum : int32_t { SEARCH_IDLE = 0, SEARCH_THINKING = 2 };

// The root moves of one iteration with their scores, in the order they were searched.
struct RootScores {
  Move moves[MAX_MOVES] = {};
  int32_t scores[MAX_MOVES] = {};
  int32_t count = 0;
};

struct Search {
  int32_t m_state = SEARCH_IDLE;  // SEARCH_THINKING from the start of the first search on
  bool m_stop = false;            // ends the search; cleared when a search starts
  // Set by another thread to end the search at its next node (or pause) and discard it;
  // whoever hands the search to a thread clears it first, so the search never clears it.
  std::atomic<bool> m_cancel{false};

  // Transposition table.
  HashEntries m_table;
  uint8_t m_age = 0;  // 0 to 15
  int32_t m_entries = 0;
  SlotDivisor m_slots;  // divides by m_entries

  // History by moving piece code and target square: the sums of the remaining depths at
  // which such a move was searched, and at which such a non-capture raised alpha.
  int32_t m_histTry[14][64] = {};
  int32_t m_histSuccess[14][64] = {};

  int32_t m_depth = 0;  // the iteration being searched
  int32_t m_score = 0;  // result of the last finished iteration

  // By ply: the last non-capture that caused a beta cut-off with an ordinary score.
  Move m_killers[MAX_PLY] = {};

  // Node-rate limit in nodes per millisecond; high enough never to slow the search.
  double LimitKnps = 999999.0;

  MoveList m_lists[MAX_PLY] = {};  // one move list per ply

  // By ply: the last non-capture that caused a beta cut-off with a mate score.
  Move m_mateKillers[MAX_PLY] = {};

  int32_t MultiPV = 1;  // 2 or more widens the root window
  uint64_t m_nodes = 0;

  // The search's own copy of the position.
  Position m_pos = {};

  // The best line from each ply; one more than plies, because the deepest node copies the
  // line of the ply below it.
  MoveLine m_pv[MAX_PLY + 1];
  MoveLine m_bestLine;  // of the last iteration that raised alpha at the root
  int32_t m_rootAlpha = 0;
  int32_t m_rootBeta = 0;
  int32_t m_window = ASPIRATION_WINDOW;
  int64_t m_start = 0;  // thread processor time in nanoseconds when the search began
  int32_t m_hardTime = SEARCH_TIME_LIMIT_MS;  // milliseconds, 0 for none
  int32_t m_softTime = SEARCH_TIME_LIMIT_MS;  // milliseconds, 0 for none

  // Limits that only tests and benchmarks change (see ThinkWithLimits).
  int32_t m_depthLimit = MAX_SEARCH_DEPTH;
  uint64_t m_nodeLimit = 0;  // 0 for none
  uint64_t m_timeCheckMask = TIME_CHECK_MASK;

  // A weaker player (see strength.h): in centipawns, how much worse than the best root move
  // a move may score and still be played. 0 plays the best move, as the full strength does.
  int32_t m_skillMargin = 0;
  // The searcher's own random generator for that choice; the game seeds it from the clock,
  // tests with a number of their own.
  uint64_t m_skillRandom = 0;
  // While m_skillMargin is set: the root scores of the iteration in progress, and of the
  // last iteration that finished inside its window.
  RootScores m_iterationScores;
  RootScores m_rootScores;
};

// Starts loading the table slot of the search's position into the cache. Called as soon as
// a move is made, so that the load runs while the child node does its first work instead of
// stalling the child's probe.
inline void PrefetchHashSlot(const Search& search) {
  if (search.m_entries > 0) {
    __builtin_prefetch(&search.m_table[search.m_slots.Remainder(FullKey(search.m_pos))]);
  }
}
