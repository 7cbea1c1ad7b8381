#pragma once

// How a weaker player chooses its move: among the root moves that score within its margin
// of the best, each gets a random bonus of up to the margin, and the highest total is
// played. So the best move is played most often, a move a little worse now and then, and a
// move worse by more than the margin (a piece left hanging, a mate walked into) never.

#include <cstdint>

#include "stilb/search.h"

// Restarts the searcher's own generator.
void SeedSkill(Search& search, uint64_t seed);

// The move to play instead of best, the first move of the search's best line: best itself
// at full strength, for a mate, or when the last finished iteration's root scores do not
// have best on top (the search stopped after an iteration that failed high).
Move PickSkilledMove(Search& search, Move best);
