#include <gtest/gtest.h>

#include "states/TuningParam.h"

namespace {

class TuningListTest : public testing::Test {
 protected:
  void SetUp() override { BuildTuningLists(); }
  void TearDown() override {
    g_tuningDefaults.clear();
    g_tuningParams.clear();
  }
};

TEST_F(TuningListTest, HoldsTheTwentyOneParametersWithTheDefaultsAsValues) {
  ASSERT_EQ(21u, g_tuningDefaults.size());
  EXPECT_EQ("LazyEval", g_tuningDefaults[0].name);
  EXPECT_EQ(150, g_tuningDefaults[0].value);
  EXPECT_EQ("BishopTrapped", g_tuningDefaults[12].name);
  EXPECT_EQ(-50, g_tuningDefaults[12].value);
  EXPECT_EQ("All", g_tuningDefaults[20].name);
  EXPECT_EQ(0, g_tuningDefaults[20].value);
  ASSERT_EQ(g_tuningDefaults.size(), g_tuningParams.size());
  for (size_t i = 0; i < g_tuningParams.size(); ++i) {
    EXPECT_EQ(g_tuningDefaults[i].name, g_tuningParams[i].name);
    EXPECT_EQ(g_tuningDefaults[i].value, g_tuningParams[i].value);
  }
  // Built again, as a second start would: still 21.
  BuildTuningLists();
  EXPECT_EQ(21u, g_tuningDefaults.size());
}

TEST_F(TuningListTest, StrengthRewritesEveryValueFromItsDefault) {
  g_tuningParams[3].value = 12345;  // an edit on the parameters screen goes
  ApplyStrength(0);
  for (size_t i = 0; i < g_tuningParams.size(); ++i) {
    EXPECT_EQ(g_tuningDefaults[i].value - 400, g_tuningParams[i].value) << i;
    EXPECT_EQ(g_tuningDefaults[i].name, g_tuningParams[i].name);
  }
  // At the bar's right end the knob is worth 408 (in single precision, a hair above).
  ApplyStrength(8.854167f);
  EXPECT_EQ(158, g_tuningParams[0].value);   // LazyEval
  EXPECT_EQ(108, g_tuningParams[19].value);  // KingPawnShield
  EXPECT_EQ(8, g_tuningParams[20].value);    // All
  // Truncated toward zero: -250 + 46.08 and -410 + 46.08.
  ApplyStrength(1.0f);
  EXPECT_EQ(-203, g_tuningParams[0].value);
  EXPECT_EQ(-363, g_tuningParams[1].value);
}

TEST(TuningList, StrengthLeavesAnEmptyListAlone) {
  ApplyStrength(4.0f);
  EXPECT_TRUE(g_tuningParams.empty());
}

}  // namespace
