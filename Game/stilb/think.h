#pragma once

// Turning a position into a move: the opening book first, else iterative deepening from
// depth 1 with an aspiration window around the previous score, one console line per
// iteration, until the time limit, a mate within the searched depth, a stop command or the
// deepest iteration.

#include <cstdint>
#include <string>

#include "stilb/book.h"
#include "stilb/search.h"

// The computer opponent's opening book, which the hint engine's searches ask as well.
extern Book g_book;

// Searches position and, when a move is found, prints it, makes it on position and returns
// it as coordinate text in moveText and as standard notation (computed before the move) in
// san. When the game is already over in position, prints the result and leaves moveText
// empty, san as passed and position untouched.
void ThinkBestMove(std::string& moveText, Search& search, Position& position, std::string& san);

// ThinkBestMove for the computer opponent, which declines to move only when the side to
// move has no legal move (mate or stalemate). At a draw that could be claimed (third
// repetition, insufficient material) it prints the result and searches on, because such a
// draw does not end the game and the player must get a turn again.
void ThinkOpponentMove(std::string& moveText, Search& search, Position& position, std::string& san);

// Readies search for a new search of position: starts its clock, copies the position,
// advances the table's age and clears the lines, counters, histories and killers. The
// table, the limits, LimitKnps and MultiPV stay.
void PrepareSearch(Search& search, const Position& position);

// For tests and benchmarks: how far ThinkWithLimits searches.
struct SearchLimits {
  int32_t depth = MAX_SEARCH_DEPTH;  // the deepest iteration
  uint64_t nodes = 0;                // stop once this many nodes are searched; 0 for no limit
  int32_t timeMs = 0;       // hard and soft time in milliseconds; 0 for none, as a test needs
  int32_t skillMargin = 0;  // as in Search; 0 plays the best move, so the result repeats
};

// Puts limits in place of the search's own while it lives, and the search's own back when
// it goes. The book is still asked first by ThinkBestMove.
class ScopedSearchLimits {
 public:
  ScopedSearchLimits(Search& search, const SearchLimits& limits);
  ~ScopedSearchLimits();
  ScopedSearchLimits(const ScopedSearchLimits&) = delete;
  ScopedSearchLimits& operator=(const ScopedSearchLimits&) = delete;

 private:
  Search& m_search;
  int32_t m_hardTime;
  int32_t m_softTime;
  int32_t m_depthLimit;
  uint64_t m_nodeLimit;
  int32_t m_skillMargin;
};

// ThinkBestMove without the book, with these limits in place of the search's own, from an
// empty table and age, so that a search limited by depth alone gives the same result
// every time. The search's own limits are restored afterwards.
void ThinkWithLimits(std::string& moveText, Search& search, Position& position, std::string& san,
                     const SearchLimits& limits);
