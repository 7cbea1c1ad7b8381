// The playing strength: the knob's stretches map onto ten levels, the levels search more
// the higher they stand and the top one is the search as it always was, and a weak level
// sometimes plays a sensible move other than its best but never gives away material or a
// mate.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineTestSupport.h"
#include "SearchTestSupport.h"
#include "StdioRedirect.h"
#include "stilb/notation.h"
#include "stilb/skill.h"
#include "stilb/strength.h"

namespace {

// A quiet opening position with several moves of about equal worth.
constexpr char kQuietFen[] =
    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R w KQkq - 1 5";

struct LevelOutcome {
  std::string move;
  uint64_t nodes = 0;
  int32_t depth = 0;
  RootScores rootScores;
};

// A search at a level from an empty table, with the time limit out of the way so that the
// machine's speed cannot decide where it stops.
LevelOutcome ThinkAtLevel(int level, const std::string& fen, uint64_t seed) {
  auto search = NewTestSearch();
  SeedSkill(*search, seed);
  auto pos = TestPosition(fen);
  const NullStdin noCommands;
  const StrengthLevel& limits = StrengthLevelAt(level);
  ThinkOutcome outcome;
  CaptureStdout([&] {
    ThinkWithLimits(outcome.moveText, *search, *pos, outcome.san,
                    {.depth = limits.depth,
                     .nodes = limits.nodes,
                     .timeMs = 0,
                     .skillMargin = limits.skillMargin});
  });
  return {outcome.moveText, search->m_nodes, search->m_depth, search->m_rootScores};
}

int32_t RootScoreOf(const RootScores& root, const std::string& moveText) {
  for (int32_t i = 0; i < root.count; ++i) {
    if (MoveToCoordinateText(root.moves[i]) == moveText) {
      return root.scores[i];
    }
  }
  ADD_FAILURE() << moveText << " is not among the root moves";
  return 0;
}

// The move with the highest root score, the first of equals.
std::string TopMove(const RootScores& root) {
  int32_t top = 0;
  for (int32_t i = 1; i < root.count; ++i) {
    if (root.scores[i] > root.scores[top]) {
      top = i;
    }
  }
  return MoveToCoordinateText(root.moves[top]);
}

TEST(StrengthKnob, EqualStretchesOfTheKnobMapOntoTheLevelsInOrder) {
  const struct {
    int knob;
    int level;
  } cases[] = {{-20, 0}, {0, 0},   {34, 0},  {35, 1},  {68, 1},  {69, 2},
               {172, 5}, {306, 8}, {307, 9}, {340, 9}, {341, 9}, {1000, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(StrengthLevelOfKnob(c.knob), c.level) << "knob " << c.knob;
  }
  int stretch[kStrengthLevelCount] = {};
  for (int knob = 0; knob <= kStrengthKnobMax; ++knob) {
    EXPECT_LE(StrengthLevelOfKnob(knob), StrengthLevelOfKnob(knob + 1)) << "knob " << knob;
    ++stretch[StrengthLevelOfKnob(knob)];
  }
  for (int level = 0; level < kStrengthLevelCount; ++level) {
    EXPECT_GE(stretch[level], 34) << "level " << level;
    EXPECT_LE(stretch[level], 35) << "level " << level;
  }
}

TEST(StrengthLevel, TheTopLevelIsTheSearchAsConstructedAndTheOthersClimbTowardIt) {
  Search full;
  Search weakened;
  SetSearchStrength(weakened, 0);
  SetSearchStrength(weakened, kFullStrengthLevel);
  EXPECT_EQ(weakened.m_depthLimit, full.m_depthLimit);
  EXPECT_EQ(weakened.m_nodeLimit, full.m_nodeLimit);
  EXPECT_EQ(weakened.m_hardTime, full.m_hardTime);
  EXPECT_EQ(weakened.m_softTime, full.m_softTime);
  EXPECT_EQ(weakened.m_skillMargin, full.m_skillMargin);

  for (int level = 1; level < kFullStrengthLevel; ++level) {
    const StrengthLevel& below = StrengthLevelAt(level - 1);
    const StrengthLevel& above = StrengthLevelAt(level);
    EXPECT_LE(below.depth, above.depth) << "level " << level;
    EXPECT_LT(below.nodes, above.nodes) << "level " << level;
    EXPECT_LE(below.timeMs, above.timeMs) << "level " << level;
    EXPECT_GE(below.skillMargin, above.skillMargin) << "level " << level;
  }
  // The weakest level answers within half a second even on a slow device.
  EXPECT_LE(StrengthLevelAt(0).timeMs, 500);
  EXPECT_EQ(&StrengthLevelAt(-1), &StrengthLevelAt(0));
  EXPECT_EQ(&StrengthLevelAt(kStrengthLevelCount), &StrengthLevelAt(kFullStrengthLevel));
}

// Up to the level whose node budget a sanitizer build still searches in moments.
TEST(StrengthLevel, EachLevelSearchesMoreThanTheOneBelow) {
  LevelOutcome below = ThinkAtLevel(0, kQuietFen, 1);
  EXPECT_EQ(below.depth, 1);
  for (int level = 1; level <= 6; ++level) {
    const LevelOutcome above = ThinkAtLevel(level, kQuietFen, 1);
    EXPECT_GT(above.nodes, below.nodes) << "level " << level;
    EXPECT_GE(above.depth, below.depth) << "level " << level;
    EXPECT_LE(above.nodes, StrengthLevelAt(level).nodes + 10000) << "level " << level;
    below = above;
  }
  EXPECT_GE(below.depth, 4);
}

TEST(StrengthSkill, AWeakLevelSometimesPlaysASensibleMoveOtherThanItsBest) {
  const int level = 1;
  const int32_t margin = StrengthLevelAt(level).skillMargin;
  std::set<std::string> played;
  std::set<std::string> best;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const LevelOutcome outcome = ThinkAtLevel(level, kQuietFen, seed);
    played.insert(outcome.move);
    best.insert(TopMove(outcome.rootScores));
    const int32_t top = RootScoreOf(outcome.rootScores, TopMove(outcome.rootScores));
    EXPECT_GT(RootScoreOf(outcome.rootScores, outcome.move), top - margin) << outcome.move;
    // The same seed chooses the same move.
    EXPECT_EQ(ThinkAtLevel(level, kQuietFen, seed).move, outcome.move) << "seed " << seed;
  }
  // The search itself does not depend on the seed: only the choice does.
  ASSERT_EQ(best.size(), 1U);
  EXPECT_EQ(played.count(*best.begin()), 1U) << *best.begin();
  EXPECT_GE(played.size(), 2U);
}

struct ForcedCase {
  const char* name;
  const char* fen;
  const char* move;
};

class ForcedMoveTest : public ::testing::TestWithParam<ForcedCase> {};

// A move far better than every other is played at the weakest level whatever the seed.
TEST_P(ForcedMoveTest, TheWeakestLevelNeverMissesIt) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    EXPECT_EQ(ThinkAtLevel(0, GetParam().fen, seed).move, GetParam().move) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    StrengthSkill, ForcedMoveTest,
    ::testing::Values(
        ForcedCase{"QueenLeftHanging",
                   "rnb1kbnr/pppp1ppp/8/4p3/3qP3/2N2N2/PPPP1PPP/R1BQKB1R w KQkq - 0 4", "f3d4"},
        ForcedCase{"MateInOne", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1a8"}),
    [](const ::testing::TestParamInfo<ForcedCase>& info) { return std::string(info.param.name); });

}  // namespace
