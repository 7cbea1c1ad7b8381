#pragma once

// The computer opponent's playing strength: ten levels from one a beginner can beat to the
// full search. A weaker level searches less deeply, stops after fewer nodes and a shorter
// time, and may play a move a little worse than the best it found (skill.h). The hint
// always searches at full strength.

#include <cstdint>

#include "stilb/search.h"

struct StrengthLevel {
  int32_t depth;        // the deepest iteration
  uint64_t nodes;       // nodes after which the search stops; 0 for no limit
  int32_t timeMs;       // hard and soft time in milliseconds of processor time
  int32_t skillMargin;  // centipawns a chosen move may score below the best; 0 for none
};

inline constexpr int kStrengthLevelCount = 10;
inline constexpr int kFullStrengthLevel = kStrengthLevelCount - 1;
// The strength knob's range, as the mode screen saves it.
inline constexpr int kStrengthKnobMax = 340;

// Level 0 (weakest) to kFullStrengthLevel (the full search); a level outside is clamped.
const StrengthLevel& StrengthLevelAt(int level);

// The level of a knob position: equal stretches of the knob from 0 to kStrengthKnobMax; a
// position outside is clamped.
int StrengthLevelOfKnob(int knob);

// Puts a level's limits and skill in place of search's own; the full level restores the
// limits a searcher is constructed with.
void SetSearchStrength(Search& search, int level);
