#pragma once

// One iteration at the root of the tree.

#include <cstdint>

#include "stilb/search.h"

// Searches every root move of the search's position to depth within (alpha, beta) and
// returns the root's score; m_pv[0] then holds the best line found (the first legal move's
// line when none raised alpha). A root move scoring exactly 0 counts as the DrawScore
// weight. With MultiPV 2 or more every move is searched with a window 1200 wider on each
// side. A weaker player (m_skillMargin set) searches every move with alpha lowered by its
// margin and keeps the moves' scores in m_iterationScores.
int32_t SearchRoot(Search& search, int32_t alpha, int32_t beta, int32_t depth);
