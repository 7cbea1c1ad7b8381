#include <gtest/gtest.h>

#include <cstdlib>

#include "states/CLogList.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

// The first start: what every screen sees before "config.cfg" was ever written.
void ExpectInitialValues() {
  EXPECT_TRUE(g_soundFX);
  EXPECT_TRUE(g_music);
  EXPECT_FALSE(g_twoPlayer);
  EXPECT_TRUE(g_playerW);
  EXPECT_EQ(g_strength, 172);
  EXPECT_EQ(g_gameResult, kNoResult);
  EXPECT_EQ(g_gameResult, -1);
  EXPECT_FALSE(g_gameFinished);
  EXPECT_FALSE(g_checkWhite);
  EXPECT_FALSE(g_checkBlack);
  EXPECT_FALSE(g_promotionSide);
  EXPECT_EQ(g_player1Score, 0);
  EXPECT_EQ(g_player2Score, 0);
  EXPECT_EQ(g_player1Time, 0.0f);
  EXPECT_EQ(g_player2Time, 0.0f);
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_TRUE(g_moveLog.entries.empty());
  EXPECT_FALSE(g_pieceMoving);
  EXPECT_FALSE(g_hintShown);
  EXPECT_EQ(g_frameFactor, 0.0f);
  EXPECT_EQ(g_frameTicks, 0.0f);
}

// Other tests of this program change the globals, so the values at program start are looked
// at in a fresh run of the program (which the "threadsafe" style starts for the child).
TEST(GameGlobals, InitialValues) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ExpectInitialValues();
        std::exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
