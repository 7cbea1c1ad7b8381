#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/CTimer.h"
#include "states/CGS_Alert.h"
#include "states/CGS_Game.h"
#include "states/CGS_MainMenu.h"
#include "states/GameGlobals.h"

namespace {

// A frame whose picture equals the last one's is not drawn; every frame in which something
// moves, blinks or changes its text is.

const CVector2 kPlay(387.5f, 343);        // the main menu's Play on a tablet
const CVector2 kInfoHeader(99, 83);       // the main menu's left panel's header
const std::vector<std::string> kOpening = {"e2e4", "e7e5", "g1f3"};

// A game between two players, both clocks short of a whole second.
std::string SavedTwoPlayerGame() {
  std::string text =
      "<ConfigPack SoundFX=\"0\" Music=\"0\" TwoPlayer=\"1\" PlayerW=\"1\" Strength=\"172\" "
      "Player1Score=\"1\" Player2Score=\"2\" Player1Time=\"61.5\" Player2Time=\"42.5\">";
  for (const std::string& move : kOpening) {
    text += "<undo hod=\"" + move + "\" kill=\"-1\" queen=\"0\" />";
  }
  return text + "</ConfigPack>";
}

double g_gameSeconds = 0;

double GameSeconds() {
  return g_gameSeconds;
}

class FrameSkipTest : public testing::Test {
 protected:
  FrameSkipTest() : m_previousClock(ReplaceTimerClock(GameSeconds)) {}
  ~FrameSkipTest() override { ReplaceTimerClock(m_previousClock); }
  void SetUp() override { ASSERT_TRUE(flow.Ready()); }

  // A frame a sixtieth of a second after the last, as the clocks see it.
  bool Frame() {
    g_gameSeconds += 1.0 / 60.0;
    return flow.Frame();
  }

  // The saved game continued, its pieces at rest.
  void ContinueTheSavedGame() {
    flow.WriteConfig(SavedTwoPlayerGame());
    flow.Start();
    flow.Tap(kPlay);
    ASSERT_NE(nullptr, flow.Top<CGS_Alert>());
    flow.TapFolder("data/Menu/Alert/Continue");
    ASSERT_NE(nullptr, flow.Top<CGS_Game>());
    flow.FramesUntilLanded();
  }
  // Frames until one is not drawn, at most `limit`; how many were drawn.
  int FramesUntilOneIsSkipped(int limit) {
    for (int drawn = 0; drawn < limit; ++drawn) {
      if (!flow.Frame()) {
        return drawn;
      }
    }
    return limit;
  }
  // The clock seconds as the board shows them.
  static int ShownSeconds() {
    return static_cast<int>(std::floor(g_player1Time)) * 100000 +
           static_cast<int>(std::floor(g_player2Time));
  }

  ScreenFlow flow;

 private:
  TimerClock m_previousClock;
};

TEST_F(FrameSkipTest, AnIdleMenuIsDrawnOnceAndThenKeptWhileATouchAndAFoldRedrawIt) {
  flow.Start();
  EXPECT_LT(FramesUntilOneIsSkipped(5), 5);
  const std::vector<std::uint8_t> menu = flow.gl.Screenshot();
  for (int i = 0; i < 30; ++i) {
    EXPECT_FALSE(flow.Frame()) << "idle frame " << i;
  }
  EXPECT_EQ(menu, flow.gl.Screenshot());

  // A finger on Play shows the button pressed; lifted off it elsewhere, released again.
  flow.Down(kPlay.x, kPlay.y);
  EXPECT_NE(menu, flow.gl.Screenshot());
  EXPECT_FALSE(flow.Frame()) << "held still";
  flow.Move(kPlay.x, 900);
  flow.Up(kPlay.x, 900);
  EXPECT_LT(FramesUntilOneIsSkipped(5), 5);
  EXPECT_EQ(menu, flow.gl.Screenshot());

  // Every frame of a fold is drawn, up to the one where the panel rests.
  const auto* mainMenu = flow.Top<CGS_MainMenu>();
  ASSERT_NE(nullptr, mainMenu);
  flow.Tap(kInfoHeader);
  int folding = 0;
  while (mainMenu->InfoPanel().GetHeight() != mainMenu->InfoPanel().GetOpenHeight() &&
         folding < 600) {
    EXPECT_TRUE(flow.Frame()) << "fold frame " << folding;
    ++folding;
  }
  EXPECT_GT(folding, 5);
  EXPECT_LT(FramesUntilOneIsSkipped(5), 5);
}

TEST_F(FrameSkipTest, ABoardWithClocksRunningIsDrawnWhenAShownSecondChanges) {
  ContinueTheSavedGame();
  int drawn = 0;
  for (int i = 0; i < 150; ++i) {
    const int before = ShownSeconds();
    const bool frameDrawn = Frame();
    EXPECT_EQ(before != ShownSeconds(), frameDrawn) << "frame " << i;
    drawn += frameDrawn ? 1 : 0;
  }
  EXPECT_GE(drawn, 2);
  EXPECT_LE(drawn, 3);
}

TEST_F(FrameSkipTest, AGlidingPieceIsDrawnEveryFrame) {
  ContinueTheSavedGame();
  flow.TapFolder("data/Menu/Game/Undo");
  int gliding = 0;
  while (g_pieceMoving && gliding < 600) {
    const int before = ShownSeconds();
    EXPECT_TRUE(Frame() || before != ShownSeconds()) << "glide frame " << gliding;
    ++gliding;
  }
  EXPECT_GT(gliding, 5);
}

TEST_F(FrameSkipTest, TheHintsBlinkIsDrawn) {
  ContinueTheSavedGame();
  flow.TapFolder("data/Menu/Game/Help");
  flow.FramesUntilTheEngineIsIdle();
  flow.Frame();
  ASSERT_TRUE(g_hintShown);
  // The first turn of the blink hands the markers from hidden to hidden; the turns after it
  // show and hide them, each as the board is drawn, so the next frame shows it.
  const bool firstBlink = g_hintBlink;
  for (int i = 0; i < 100 && g_hintBlink == firstBlink; ++i) {
    Frame();
  }
  Frame();
  int blinks = 0;
  bool blinkedLastFrame = false;
  for (int i = 0; i < 150; ++i) {
    const bool blinkBefore = g_hintBlink;
    const int secondsBefore = ShownSeconds();
    const bool drawn = Frame();
    EXPECT_EQ(blinkedLastFrame || secondsBefore != ShownSeconds(), drawn) << "frame " << i;
    blinkedLastFrame = blinkBefore != g_hintBlink;
    blinks += blinkedLastFrame ? 1 : 0;
  }
  EXPECT_GE(blinks, 4);
}

}  // namespace
