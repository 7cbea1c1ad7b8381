#include "stilb/skill.h"

namespace {

// Scores from here on announce a mate within the deepest line.
constexpr int32_t MATE_BOUND = CHECKMATE_SCORE - MAX_PLY;

// SplitMix64: small, fast, and the same sequence for the same seed on every machine.
uint64_t NextSkillRandom(Search& search) {
  uint64_t z = (search.m_skillRandom += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int32_t RandomBonus(Search& search) {
  const auto range = static_cast<uint64_t>(search.m_skillMargin);
  return static_cast<int32_t>(NextSkillRandom(search) % range);
}

// Index of the highest score, the first of equals.
int32_t TopIndex(const RootScores& root) {
  int32_t top = 0;
  for (int32_t i = 1; i < root.count; ++i) {
    if (root.scores[i] > root.scores[top]) {
      top = i;
    }
  }
  return top;
}

}  // namespace

void SeedSkill(Search& search, uint64_t seed) {
  search.m_skillRandom = seed;
}

Move PickSkilledMove(Search& search, Move best) {
  const RootScores& root = search.m_rootScores;
  if (search.m_skillMargin <= 0 || best == 0 || root.count == 0) {
    return best;
  }
  const int32_t top = TopIndex(root);
  const int32_t bestScore = root.scores[top];
  if (root.moves[top] != best || bestScore >= MATE_BOUND || bestScore <= -MATE_BOUND) {
    return best;
  }
  // The bonus stays below the margin, so a move that scores the margin or more below the
  // best can never come out on top.
  Move chosen = best;
  int32_t chosenValue = bestScore + RandomBonus(search);
  for (int32_t i = 0; i < root.count; ++i) {
    if (i == top) {
      continue;
    }
    const int32_t value = root.scores[i] + RandomBonus(search);
    if (value > chosenValue) {
      chosen = root.moves[i];
      chosenValue = value;
    }
  }
  return chosen;
}
