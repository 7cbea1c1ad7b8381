#include "stilb/strength.h"

#include <algorithm>

namespace {

// The levels aim at even steps of about 150 points on the rating scale of a limited-strength
// sparring engine (tools/match, README): each searches as deep or deeper and more nodes than
// the one below, and strays less far from its best move. Below level 5 a step comes mostly
// from the margin and a few thousand nodes, above it from depth and nodes, since there each
// doubling of the nodes is worth less. The weakest margin, a rook's worth, lets the left end
// now and then leave a minor piece, as a beginner does, but never a rook or the queen; from
// level 1 up the margin shrinks, and from level 3 up it is at most a minor piece's worth.
// The levels stop at their depth or node count long before their time; the time only bounds
// them on a slow device.
constexpr StrengthLevel kLevels[kStrengthLevelCount] = {
    {1, 400, 300, 600},                              // 0
    {2, 800, 300, 420},                              // 1
    {2, 1000, 300, 380},                             // 2
    {3, 2000, 300, 300},                             // 3
    {3, 4000, 350, 200},                             // 4
    {4, 8000, 450, 130},                             // 5
    {5, 20000, 500, 85},                             // 6
    {6, 40000, 800, 50},                             // 7
    {7, 150000, 1200, 30},                           // 8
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
