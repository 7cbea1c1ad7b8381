#pragma once

// The console line of one iteration: depth, score, time in hundredths of a second, nodes,
// and the best line in standard notation, with "#" and the announced mate where the line
// ends in it, and "?" or "!" after the first move when the iteration failed low or high.

#include "stilb/search.h"

void PrintSearchInfo(Search& search);
