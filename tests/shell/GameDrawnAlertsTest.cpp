#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/CTouchManager.h"
#include "platform/ui/AlertView.h"
#include "shell/GameDrawnAlerts.h"
#include "states/CGS_Message.h"
#include "states/CStateManager.h"

namespace {

// The alerts that no dialog could show, drawn over the tablet's main menu.
class GameDrawnAlertsTest : public ShellFixture {
 protected:
  void SetUp() override {
    Launch("ipad");
    Refresh(5);
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    testing::internal::GetCapturedStdout();
    g_touchManager.Reset();
  }

  CGS_Message* Message() const {
    return g_stateManager->Stack().empty()
               ? nullptr
               : dynamic_cast<CGS_Message*>(g_stateManager->Stack().back());
  }

  // A tap at a point of the design canvas (origin bottom-left), which on the tablet is the
  // window's point (origin top-left) upside down.
  void Tap(float canvasX, float canvasY) {
    PlatformTouch touch;
    touch.identity = ++m_lastTouch;
    touch.x = canvasX;
    touch.y = 1024.0f - canvasY;
    Controller().view().touchesBegan({&touch, 1});
    Refresh(2);
    Controller().view().touchesEnded({&touch, 1});
    Refresh(2);
  }

  void TapButton(std::size_t index) {
    const CGS_Message::Box button = Message()->ButtonBox(index);
    Tap(button.x + button.width / 2, button.y + button.height / 2);
  }

  // A finger put down on the button `index` and lifted before the frame `between` runs.
  void TapButtonAround(std::size_t index, const std::function<void()>& between) {
    const CGS_Message::Box button = Message()->ButtonBox(index);
    PlatformTouch touch;
    touch.identity = ++m_lastTouch;
    touch.x = button.x + button.width / 2;
    touch.y = 1024.0f - (button.y + button.height / 2);
    Controller().view().touchesBegan({&touch, 1});
    Refresh(2);
    Controller().view().touchesEnded({&touch, 1});
    between();
    Refresh(2);
  }

  std::vector<int> heard;
  AlertView alert{"Which one?",
                  "Press one of the buttons.",
                  {"No", "Later", "Yes"},
                  [this](AlertView&, int index) { heard.push_back(index); }};

 private:
  std::uintptr_t m_lastTouch = 7000;
};

TEST_F(GameDrawnAlertsTest, StandsOverTheScreensUntilATouchOnAButtonAnswersIt) {
  GameDrawnAlerts drawn;
  alert.Show();
  drawn.Present(alert);
  drawn.Present(alert);  // presented again before it came up: still one
  Refresh(2);
  ASSERT_NE(Message(), nullptr);
  const std::size_t screens = g_stateManager->Stack().size();

  Tap(384, 1010);  // the menu's top edge, beside the message's buttons
  EXPECT_NE(Message(), nullptr);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(g_stateManager->Stack().size(), screens);

  TapButton(1);
  EXPECT_EQ(heard, std::vector<int>{1});
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(g_stateManager->Stack().size(), screens - 1);
  EXPECT_FALSE(alert.IsVisible());
}

TEST_F(GameDrawnAlertsTest, AnAlertWithdrawnOrOutlivedGoesUnanswered) {
  {
    GameDrawnAlerts drawn;
    alert.Show();
    drawn.Present(alert);
    Refresh(2);
    ASSERT_NE(Message(), nullptr);
    drawn.Withdraw(alert);
    Refresh(2);
    EXPECT_EQ(Message(), nullptr);

    drawn.Present(alert);
    Refresh(2);
    ASSERT_NE(Message(), nullptr);
  }
  Refresh(2);
  EXPECT_EQ(Message(), nullptr) << "the presenter took its message along";
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(alert.IsVisible());
}

// The code may take a message back, or answer it, while a finger is on one of its buttons:
// the message leaves at the end of the next frame, and the finger lifted before that frame
// answers nothing.
TEST_F(GameDrawnAlertsTest, AMessageTakenBackOrAnsweredTakesNoMoreTouches) {
  struct Case {
    const char* name;
    std::function<void(GameDrawnAlerts&)> takeBack;
    std::vector<int> heard;
  };
  const std::vector<Case> cases = {
      {"withdrawn", [this](GameDrawnAlerts& drawn) { drawn.Withdraw(alert); }, {}},
      {"replaced",
       [this](GameDrawnAlerts& drawn) {
         drawn.Withdraw(alert);
         drawn.Present(alert);
       },
       {}},
      {"answered by the code",
       [this](GameDrawnAlerts& drawn) {
         drawn.Withdraw(alert);
         alert.Press(0);
       },
       {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    GameDrawnAlerts drawn;
    alert.Show();
    drawn.Present(alert);
    Refresh(2);
    ASSERT_NE(Message(), nullptr);
    TapButtonAround(2, [&] { c.takeBack(drawn); });
    EXPECT_EQ(heard, c.heard);
  }
}

// The screen stack may drop the message with every other screen; the alert then stays up,
// and the presenter no longer holds the screen.
TEST_F(GameDrawnAlertsTest, AMessageSwitchedAwayLeavesTheAlertUnanswered) {
  GameDrawnAlerts drawn;
  alert.Show();
  drawn.Present(alert);
  Refresh(2);
  ASSERT_NE(Message(), nullptr);
  g_stateManager->Switch(new CGS_Message("Other", {}, {"OK"}, {}));
  Refresh(2);
  ASSERT_NE(Message(), nullptr);
  drawn.Withdraw(alert);
  Refresh(2);
  EXPECT_NE(Message(), nullptr) << "the other message stays";
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(alert.IsVisible());
}

}  // namespace
