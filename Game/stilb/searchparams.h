#pragma once

#include <cstdint>

// The search's pruning and reduction parameters, one record shared by both engine copies.
// The built-in values hold from program start; the hint engine's start reads them from
// the settings file under the keys of the same names.
struct SearchParams {
  int32_t NullMoveReduction = 3;  // extra depth taken off the null-move search
  int32_t NullMoveMinDepth = 2;   // smallest remaining depth at which a null move is tried
  int32_t PruningMargin1 = 50;    // futility margin at remaining depth 1
  int32_t PruningMargin2 = 350;   // futility margin at remaining depth 2
  int32_t PruningMargin3 = 550;   // futility margin at remaining depth 3
  int32_t LmrMinDepth = 3;        // smallest remaining depth at which a move may be reduced
  int32_t LmrMinMoveNumber = 4;   // smallest number (from 1) of a reducible legal move
};

extern SearchParams g_searchParams;
