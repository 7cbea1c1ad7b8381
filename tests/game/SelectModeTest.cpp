#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenFlowFixture.h"
#include "states/CGS_Game.h"
#include "states/CGS_SelectMode.h"
#include "states/GameGlobals.h"
#include "states/TuningParam.h"
#include "states/UndoEntry.h"

namespace {

constexpr float kKnobMax = 8.854167f;  // 340 canvas pixels in world units
constexpr float kFillLead = 0.13020833f;
constexpr float kBarY = 380;  // canvas pixels: the bar's middle line
constexpr float kBarLeft = 211;

// The mode screen, reached as the alert's new-game button reaches it, on a started game.
class SelectModeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(flow.Ready());
    flow.Start();
    Enter();
  }

  void Enter() {
    g_stateManager->Switch(new CGS_SelectMode);
    flow.Frame();
    ASSERT_NE(nullptr, Screen());
  }

  CGS_SelectMode* Screen() const { return flow.Top<CGS_SelectMode>(); }
  const CMenuSprite& Sprite(size_t index) const { return Screen()->Sprites()[index]; }
  const CMenuSprite& Knob() const { return Screen()->SliderSprites()[CGS_SelectMode::kKnobIndex]; }
  float KnobX() const { return Knob().GetOffset().x; }
  float FillWidth() const {
    return Screen()->SliderSprites()[CGS_SelectMode::kFillIndex].GetFirstRect().w;
  }

  ScreenFlow flow;
};

TEST_F(SelectModeTest, EnteringStartsTheMatchAfreshAndSavesIt) {
  g_undoList.push_back(UndoEntry{"e2e4", -1, 0});
  g_player1Score = 2;
  g_player2Score = 1;
  g_player1Time = 40;
  Enter();
  EXPECT_EQ(0, g_player1Score);
  EXPECT_EQ(0, g_player2Score);
  EXPECT_TRUE(g_undoList.empty());
  EXPECT_EQ(0.0f, g_player1Time);
  EXPECT_EQ(std::string::npos, flow.ConfigText().find("<undo"));
}

TEST_F(SelectModeTest, ModeButtonsAndSideSwitchAreSavedAtEachPress) {
  flow.TapSprite(Sprite(CGS_SelectMode::kTwoPlayersIndex));
  EXPECT_TRUE(g_twoPlayer);
  EXPECT_NE(std::string::npos, flow.ConfigText().find("TwoPlayer=\"1\""));
  flow.TapSprite(Sprite(CGS_SelectMode::kOnePlayerIndex));
  EXPECT_FALSE(g_twoPlayer);
  EXPECT_NE(std::string::npos, flow.ConfigText().find("TwoPlayer=\"0\""));

  // Player 1's colour is the pawn at its own place; the other pawn stands 386 pixels right.
  const float opposite = 10.052083f;
  for (const bool playerW : {false, true}) {
    flow.TapSprite(Sprite(CGS_SelectMode::kSideSwitchIndex));
    EXPECT_EQ(playerW, g_playerW);
    EXPECT_NE(std::string::npos,
              flow.ConfigText().find(playerW ? "PlayerW=\"1\"" : "PlayerW=\"0\""));
    EXPECT_FLOAT_EQ(playerW ? 0 : opposite, Sprite(CGS_SelectMode::kWhitePawnIndex).GetOffset().x);
    EXPECT_FLOAT_EQ(playerW ? opposite : 0, Sprite(CGS_SelectMode::kBlackPawnIndex).GetOffset().x);
  }
}

struct BarTouch {
  float canvasX;
  float knobX;
  int strength;
};

class SliderBarTest : public SelectModeTest, public testing::WithParamInterface<BarTouch> {};

TEST_P(SliderBarTest, ATouchOnTheBarPutsTheKnobUnderTheFingerWithinTheBar) {
  const BarTouch& touch = GetParam();
  flow.Down(touch.canvasX, kBarY);
  EXPECT_FLOAT_EQ(touch.knobX, KnobX());
  EXPECT_EQ(touch.strength, g_strength);
  EXPECT_NE(std::string::npos,
            flow.ConfigText().find("Strength=\"" + std::to_string(touch.strength) + "\""));
  EXPECT_FLOAT_EQ(touch.knobX + kFillLead, FillWidth());
  flow.Up(touch.canvasX, kBarY);
  EXPECT_EQ(touch.strength, g_strength);
}

void PrintTo(const BarTouch& touch, std::ostream* out) {
  *out << "canvas x " << touch.canvasX;
}

// The bar's picture reaches 17 pixels beyond the knob's path at both ends.
INSTANTIATE_TEST_SUITE_P(Places, SliderBarTest,
                         testing::Values(BarTouch{195, 0, 0}, BarTouch{kBarLeft, 0, 0},
                                         BarTouch{kBarLeft + 340, kKnobMax, 340},
                                         BarTouch{565, kKnobMax, 340},
                                         BarTouch{kBarLeft + 192, 5.0f, 192}));

TEST_F(SelectModeTest, DraggingTheKnobSetsTheStrengthAndRewritesTheTuningList) {
  flow.Down(kBarLeft, kBarY);  // the knob to the left end
  flow.Up(kBarLeft, kBarY);
  ASSERT_EQ(0.0f, KnobX());
  flow.Down(kBarLeft, kBarY);
  flow.Move(kBarLeft + 38.4f, kBarY + 30);
  EXPECT_NEAR(1.0f, KnobX(), 1e-3f);
  EXPECT_EQ(38, g_strength);
  EXPECT_EQ(-203, g_tuningParams[0].value);   // LazyEval: int(-250 + 46.08)
  EXPECT_EQ(-253, g_tuningParams[19].value);  // KingPawnShield: int(-300 + 46.08)
  // The drag goes on past the bar's end, the knob staying at it.
  flow.Move(kBarLeft + 600, kBarY + 200);
  EXPECT_FLOAT_EQ(kKnobMax, KnobX());
  EXPECT_EQ(340, g_strength);
  EXPECT_EQ(158, g_tuningParams[0].value);
  flow.Up(kBarLeft + 600, kBarY + 200);
  // Released: moving another finger over the screen leaves the knob alone.
  flow.Down(300, 900);
  flow.Move(100, 900);
  EXPECT_EQ(340, g_strength);
}

TEST_F(SelectModeTest, TheSliderTakesNoTouchInTwoPlayerModeAndIsDimmed) {
  const CVector2 knob = SpriteCentre(Knob());
  const Rgba bright = flow.gl.PixelAtWorld(ToWorld(knob.x), ToWorld(knob.y));
  flow.TapSprite(Sprite(CGS_SelectMode::kTwoPlayersIndex));
  ASSERT_TRUE(g_twoPlayer);
  const int strength = g_strength;
  flow.Tap(kBarLeft, kBarY);
  flow.Down(knob.x, knob.y);
  flow.Move(knob.x + 100, knob.y);
  flow.Up(knob.x + 100, knob.y);
  EXPECT_EQ(strength, g_strength);
  const Rgba dimmed = flow.gl.PixelAtWorld(ToWorld(knob.x), ToWorld(knob.y));
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, bright.r + bright.g + bright.b);
  // Back to one player, the slider reacts again.
  flow.TapSprite(Sprite(CGS_SelectMode::kOnePlayerIndex));
  flow.Tap(kBarLeft, kBarY);
  EXPECT_EQ(0, g_strength);
}

// The saved strength is read without a range check; the slider keeps the knob on its bar.
// Building the screen rewrites the tuning list from the knob, whatever was edited before.
TEST_F(SelectModeTest, ASavedStrengthOutsideTheBarIsClampedToIt) {
  struct Saved {
    int strength;
    float knobX;
    int lazyEval;  // default 150, minus 400, plus 1.2 a canvas pixel of the knob
  };
  for (const Saved saved : {Saved{172, 4.4791665f, -43}, Saved{100000, kKnobMax, 158},
                            Saved{-50, 0, -250}, Saved{-2147483647, 0, -250}}) {
    SCOPED_TRACE(saved.strength);
    g_strength = saved.strength;
    g_tuningParams[0].value = 12345;  // an edit on the parameters screen
    Enter();
    EXPECT_FLOAT_EQ(saved.knobX, KnobX());
    EXPECT_FLOAT_EQ(saved.knobX + kFillLead, FillWidth());
    EXPECT_GT(FillWidth(), 0.0f);
    EXPECT_EQ(saved.lazyEval, g_tuningParams[0].value);
  }
}

TEST_F(SelectModeTest, PlayLeadsToTheBoard) {
  flow.TapSprite(Sprite(CGS_SelectMode::kPlayIndex));
  EXPECT_NE(nullptr, flow.Top<CGS_Game>());
  EXPECT_EQ(1u, flow.StackSize());
}

// The mode screen on a started game on the flow's device; null when it did not come up.
const CGS_SelectMode* EnterModeScreen(ScreenFlow& flow) {
  if (!flow.Ready()) {
    return nullptr;
  }
  flow.Start();
  g_stateManager->Switch(new CGS_SelectMode);
  flow.Frame();
  return flow.Top<CGS_SelectMode>();
}

// Phones squeeze the pictures to 95 % of their height; the buttons still work where drawn.
TEST(SelectModeOnPhones, SqueezedButtonsTakeTouchesWhereTheyAreDrawn) {
  ScreenFlow flow("iphone");
  const CGS_SelectMode* screen = EnterModeScreen(flow);
  ASSERT_NE(nullptr, screen);
  const CMenuSprite& twoPlayers = screen->Sprites()[CGS_SelectMode::kTwoPlayersIndex];
  EXPECT_FLOAT_EQ(twoPlayers.GetFirstRect().y, twoPlayers.GetHitRect().y);
  flow.TapSprite(twoPlayers);
  EXPECT_TRUE(g_twoPlayer);
}

// On every device the side switch stands clear above the slider's caption ("Strength"), and
// the caption's ends ("Easy", "Hard") clear above Play, however the phones squeeze the
// pictures.
class SelectModeLayout : public testing::TestWithParam<const char*> {};

TEST_P(SelectModeLayout, TheSideSwitchAndPlayStandClearOfTheSlidersCaption) {
  ScreenFlow flow(GetParam());
  const CGS_SelectMode* screen = EnterModeScreen(flow);
  ASSERT_NE(nullptr, screen);
  const CMenuSprite& side = screen->Sprites()[CGS_SelectMode::kSideSwitchIndex];
  const CMenuSprite& play = screen->Sprites()[CGS_SelectMode::kPlayIndex];
  const SpriteRect caption = screen->SliderSprites()[CGS_SelectMode::kCaptionIndex].GetFirstRect();
  const float sideBottom = std::min(side.GetFirstRect().y, side.GetSecondRect().y);
  const float playTop = std::max(play.GetFirstRect().y + play.GetFirstRect().h,
                                 play.GetSecondRect().y + play.GetSecondRect().h);
  constexpr float kClear = 8 * 20.0f / 768;  // 8 canvas pixels in world units
  EXPECT_GE(sideBottom - (caption.y + caption.h), kClear);
  EXPECT_GE(caption.y - playTop, kClear);
}

INSTANTIATE_TEST_SUITE_P(Devices, SelectModeLayout,
                         testing::Values("ipad", "iphone", "iphone5", "ipod"));

}  // namespace
