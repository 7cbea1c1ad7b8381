#include "stilb/strength.h"

#include <algorithm>

namespace {

// Each level searches at least one ply deeper and two to three times the nodes of the one
// below, and strays less far from its best move. The weakest margin, a rook's worth, lets the
// left end now and then leave a minor piece, as a beginner does, but never a rook or the
// queen; from level 1 up the margin stays below a minor piece's worth. The levels stop at
// their depth or node count long before their time; the time only bounds them on a slow
// device.
constexpr StrengthLevel kLevels[kStrengthLevelCount] = {
    {1, 400, 300, 600},                              // 0
    {2, 1500, 300, 350},                             // 1
    {3, 4000, 400, 170},                             // 2
    {4, 10000, 500, 120},                            // 3
    {5, 25000, 700, 80},                             // 4
    {6, 60000, 900, 50},                             // 5
    {7, 150000, 1200, 30},                           // 6
    {9, 400000, 1500, 15},                           // 7
    {12, 1000000, SEARCH_TIME_LIMIT_MS, 0},          // 8
    {MAX_SEARCH_DEPTH, 0, SEARCH_TIME_LIMIT_MS, 0},  // 9: the full search
};

}  // namespace

const StrengthLevel& StrengthLevelAt(int level) {
  return kLevels[std::clamp(level, 0, kFullStrengthLevel)];
}

int StrengthLevelOfKnob(int knob) {
  return std::clamp(knob, 0, kStrengthKnobMax) * kStrengthLevelCount / (kStrengthKnobMax + 1);
}

void SetSearchStrength(Search& search, int level) {
  const StrengthLevel& chosen = StrengthLevelAt(level);
  search.m_depthLimit = chosen.depth;
  search.m_nodeLimit = chosen.nodes;
  search.m_hardTime = chosen.timeMs;
  search.m_softTime = chosen.timeMs;
  search.m_skillMargin = chosen.skillMargin;
}
