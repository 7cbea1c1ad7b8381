/*
 * Checks how settings read from an ini map reach the engine: the hash size in megabytes, a
 * search's LimitKnps, and the global evaluation weights and search parameters. The global structs
 * are compared with value-initialized ones through the field-by-field equality operators below.
 * Because ApplyHintEngineSettings writes those globals, the fixture's TearDown restores both after
 * every test so no change leaks into the next. The last test reads the shipped settings file from
 * the folder named by CHESS_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stilb/enginesettings.h"
#include "stilb/evaluation.h"
#include "stilb/search.h"
#include "stilb/searchparams.h"

namespace {

// Compares field by field; a field added to EvalWeights must be added here too, or the tests would
// not notice it.
bool operator==(const EvalWeights& a, const EvalWeights& b) {
  return a.Material == b.Material && a.BoardControl == b.BoardControl && a.Mobility == b.Mobility &&
         a.PawnStruct == b.PawnStruct && a.PawnPassed == b.PawnPassed &&
         a.KingSafety == b.KingSafety && a.LazyEvalMargin == b.LazyEvalMargin &&
         a.DrawScore == b.DrawScore;
}

bool operator==(const SearchParams& a, const SearchParams& b) {
  return a.NullMoveReduction == b.NullMoveReduction && a.NullMoveMinDepth == b.NullMoveMinDepth &&
         a.PruningMargin1 == b.PruningMargin1 && a.PruningMargin2 == b.PruningMargin2 &&
         a.PruningMargin3 == b.PruningMargin3 && a.LmrMinDepth == b.LmrMinDepth &&
         a.LmrMinMoveNumber == b.LmrMinMoveNumber;
}

class EngineSettings : public ::testing::Test {
 protected:
  // Runs after each test, pass or fail.
  void TearDown() override {
    g_evalWeights = EvalWeights{};
    g_searchParams = SearchParams{};
  }
};

TEST_F(EngineSettings, HashSizeDependsOnTheDevice) {
  EXPECT_EQ(HashMegabytesSetting({}, true), 16.0);
  EXPECT_EQ(HashMegabytesSetting({}, false), 32.0);
  EXPECT_EQ(HashMegabytesSetting({{"HashMB", "8"}}, true), 8.0);
  // A value that does not parse gives 0, not the device's default.
  EXPECT_EQ(HashMegabytesSetting({{"HashMB", "abc"}}, false), 0.0);
}

TEST_F(EngineSettings, HintStartWritesEveryValueWithItsDefault) {
  const IniMap changed = {
      {"LimitKnps", "12.5"},      {"Material", "60"},        {"BoardControl", "51"},
      {"Mobility", "52"},         {"PawnStruct", "53"},      {"PawnPassed", "54"},
      {"KingSafety", "55"},       {"LazyEvalMargin", "300"}, {"DrawScore", "-20"},
      {"NullMoveReduction", "2"}, {"NullMoveMinDepth", "3"}, {"PruningMargin1", "60"},
      {"PruningMargin2", "360"},  {"PruningMargin3", "560"}, {"LmrMinDepth", "4"},
      {"LmrMinMoveNumber", "5"},  {"Material ", "99"},
  };
  const auto search = std::make_unique<Search>();
  ApplyHintEngineSettings(changed, *search);
  EXPECT_EQ(search->LimitKnps, 12.5);
  EXPECT_TRUE(g_evalWeights == (EvalWeights{60, 51, 52, 53, 54, 55, 300, -20}));
  EXPECT_TRUE(g_searchParams == (SearchParams{2, 3, 60, 360, 560, 4, 5}));

  // Without a file every value goes back to its default.
  ApplyHintEngineSettings({}, *search);
  EXPECT_EQ(search->LimitKnps, 9999.0);
  EXPECT_TRUE(g_evalWeights == EvalWeights{});
  EXPECT_TRUE(g_searchParams == SearchParams{});
}

TEST_F(EngineSettings, ShippedFileHoldsEveryDefaultButTheTableSize) {
  const char* source = std::getenv("CHESS_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const IniMap shipped = ReadIniFile(std::string(source) + "/data/Stilb.ini");
  // The sixteen hint settings of the test above, with no HashMB.
  EXPECT_EQ(shipped.size(), 16u);
  EXPECT_EQ(shipped.count("HashMB"), 0u);
  const auto search = std::make_unique<Search>();
  // Moving two fields off their defaults first shows that applying the file writes the defaults
  // back rather than just leaving the globals alone.
  g_evalWeights.Material = 1;
  g_searchParams.LmrMinDepth = 1;
  ApplyHintEngineSettings(shipped, *search);
  EXPECT_EQ(search->LimitKnps, 9999.0);
  EXPECT_TRUE(g_evalWeights == EvalWeights{});
  EXPECT_TRUE(g_searchParams == SearchParams{});
}

}  // namespace
