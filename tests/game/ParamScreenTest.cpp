/*
 * Tests the tuning-parameter screen through ScreenFlow. A touch selects the row under it, a
 * sideways drag changes that row's value by one per canvas pixel, touches outside the rows select
 * nothing, the last row shifts every value on release, and Play leads to the board. The fixture
 * starts the game and switches to the screen, on a tablet profile unless a subclass names another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "states/CGS_Game.h"
#include "states/CGS_Param.h"
#include "states/TuningParam.h"

namespace {

// Canvas y of the middle of row k: rows stand 25 pixels apart from the top.
float RowY(int row) {
  // Row 0 centres at 1023 - 12 = 1011, and row 20 at 1023 - 500 - 12 = 511.
  return 1023.0f - 25.0f * static_cast<float>(row) - 12.0f;
}

// The parameters screen on a started game, switched to as the board switches to it.
class ParamScreenTest : public testing::Test {
 protected:
  explicit ParamScreenTest(const char* device = "ipad") : flow(device) {}

  void SetUp() override {
    ASSERT_TRUE(flow.Ready());
    flow.Start();
    g_stateManager->Switch(new CGS_Param);
    // The switch takes effect on the next frame.
    flow.Frame();
    ASSERT_NE(nullptr, Screen());
  }
  CGS_Param* Screen() const { return flow.Top<CGS_Param>(); }
  int Value(int row) const { return g_tuningParams[row].value; }

  ScreenFlow flow;
};

TEST_F(ParamScreenTest, ADragAlongARowChangesItsValueByOnePerPixel) {
  flow.Down(300, 1010);
  EXPECT_EQ(0, Screen()->SelectedRow());
  flow.Move(340, 1010);
  EXPECT_EQ(190, Value(0));  // LazyEval, 150 + 40
  // Once selected, the row follows the finger's x wherever the finger goes.
  flow.Move(250, 500);
  // Going back 90 pixels from 340 takes row 0 down from 190 to 100; row 1 keeps its value, because
  // only the selected row changes.
  EXPECT_EQ(100, Value(0));
  EXPECT_EQ(-10, Value(1));
  flow.Up(250, 500);
  // Releasing drops the selection and keeps the new value, while the defaults table stays at 150.
  EXPECT_EQ(-1, Screen()->SelectedRow());
  EXPECT_EQ(100, Value(0));
  EXPECT_EQ(150, g_tuningDefaults[0].value);
}

struct MissedTouch {
  const char* name;
  float x;
  float y;
};

void PrintTo(const MissedTouch& touch, std::ostream* out) {
  *out << touch.name;
}

class ParamScreenMissTest : public ParamScreenTest,
                            public testing::WithParamInterface<MissedTouch> {};

TEST_P(ParamScreenMissTest, ATouchOutsideTheRowsSelectsNothing) {
  const MissedTouch& touch = GetParam();
  const std::vector<TuningParam> before = g_tuningParams;
  flow.Down(touch.x, touch.y);
  EXPECT_EQ(-1, Screen()->SelectedRow());
  flow.Up(touch.x, touch.y);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].value, g_tuningParams[i].value) << i;
  }
}

// BelowTheLastRow sits at row 21, y 486, one row past the last row, 20.
INSTANTIATE_TEST_SUITE_P(Places, ParamScreenMissTest,
                         testing::Values(MissedTouch{"BelowTheLowestTouchLine", 300, 163},
                                         MissedTouch{"LeftOfTheRows", 63, 1010},
                                         MissedTouch{"RightOfTheRows", 636, 1010},
                                         MissedTouch{"BelowTheLastRow", 300, RowY(21)},
                                         MissedTouch{"FarBelowTheLastRow", 300, 400}),
                         [](const testing::TestParamInfo<MissedTouch>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ParamScreenTest, ADragThatEntersARowStartsThere) {
  flow.Down(30, RowY(2));
  EXPECT_EQ(-1, Screen()->SelectedRow());
  // Entering row 2 from the left selects it with its value unchanged, and later movement counts
  // from x 100.
  flow.Move(100, RowY(2));
  EXPECT_EQ(2, Screen()->SelectedRow());
  EXPECT_EQ(-10, Value(2));
  flow.Move(120, RowY(2));
  EXPECT_EQ(10, Value(2));  // PawnIsolated, -10 + 20 from where the row was entered
}

TEST_F(ParamScreenTest, TheLastRowMovesEveryValueAndGoesBackToZero) {
  const std::vector<TuningParam> before = g_tuningParams;
  flow.Down(400, RowY(20));
  ASSERT_EQ(20, Screen()->SelectedRow());
  // Dragging the last row 30 pixels left shows -30 on that row alone; the release moves every
  // other value by the same amount and puts the row back to zero.
  flow.Move(370, RowY(20));
  EXPECT_EQ(-30, Value(20));
  EXPECT_EQ(before[0].value, Value(0)) << "the others wait for the release";
  flow.Up(370, RowY(20));
  for (size_t i = 0; i + 1 < before.size(); ++i) {
    EXPECT_EQ(before[i].value - 30, g_tuningParams[i].value) << i;
  }
  EXPECT_EQ(0, Value(20));
}

TEST_F(ParamScreenTest, PlayLeadsToANewBoard) {
  flow.Tap(384, 230);
  EXPECT_NE(nullptr, flow.Top<CGS_Game>());
}

// The rows are read where they are drawn, on every screen shape.
class ParamScreenOnPhoneTest : public ParamScreenTest {
 protected:
  ParamScreenOnPhoneTest() : ParamScreenTest("iphone5") {}
};

TEST_F(ParamScreenOnPhoneTest, TheFingerPicksTheRowUnderIt) {
  for (const int row : {0, 7, 20}) {
    SCOPED_TRACE(row);
    flow.Down(300, RowY(row));
    EXPECT_EQ(row, Screen()->SelectedRow());
    flow.Up(300, RowY(row));
  }
  flow.Down(200, RowY(0));
  flow.Move(240, RowY(0));
  // A 40-pixel drag from 200 should add 40 to row 0's 150; the phone's mapping between canvas
  // pixels and points allows one either way.
  EXPECT_NEAR(190, Value(0), 1);
}

}  // namespace
