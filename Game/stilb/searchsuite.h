#pragma once

// A fixed set of middlegame and endgame positions, each with the depth it is searched to and
// the nodes that search visits from an empty table of SEARCH_SUITE_TABLE_MEGABYTES. The
// benchmark times these searches; the tests hold the search to the node counts, which move
// with any change to the search's behaviour: move order, pruning, keys, the slot a position
// takes in the table.

#include <cstdint>

struct SearchSuiteCase {
  const char* name;
  const char* fen;
  int depth;
  uint64_t nodes;
};

inline constexpr int SEARCH_SUITE_SIZE = 24;
extern const SearchSuiteCase SEARCH_SUITE[SEARCH_SUITE_SIZE];
inline constexpr double SEARCH_SUITE_TABLE_MEGABYTES = 32.0;
