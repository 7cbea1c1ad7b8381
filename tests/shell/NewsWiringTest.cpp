/*
 * Drives the launched application headlessly on the tablet profile to check the news button and
 * the shell's links. The tests cover the button's red badge, presses that go to a browser hand-off
 * rather than to the game's touch manager, panels awaiting an answer that cover it, the web
 * addresses the game opens, and the social invitation. The fixture pumps the loop with Refresh,
 * reads screen pixels to judge the badge's colour, and feeds touches straight to the controller's
 * view. A loopback feed server answers the feed and site addresses that each test installs through
 * scoped service settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "NewsFeedServer.h"
#include "RecordingFacebookListener.h"
#include "ShellFixture.h"
#include "engine/CMenuSprite.h"
#include "engine/CTouchManager.h"
#include "platform/ServiceSettings.h"
#include "platform/UserDefaults.h"
#include "platform/sdk/ScriptedSocialNetwork.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BrowserHandOff.h"
#include "shell/ControlFacebook.h"
#include "shell/GameDrawnAlerts.h"
#include "shell/NWebView.h"
#include "shell/NewsTolvane.h"
#include "shell/Tolvane.h"
#include "states/CGS_Alert.h"
#include "states/CGS_Game.h"
#include "states/CStateManager.h"

namespace {

// The real application headless, with the maker's servers on the loopback and the browser
// hand-off recorded.
class NewsWiringTest : public ShellFixture {
 protected:
  Tolvane& Button() { return *Controller().mTolvaneButton(); }

  // Passes of the loop (each pumps the HTTP transfers) until `done`; the deadline only guards
  // against a hang.
  bool RefreshUntil(const std::function<bool()>& done) {
    // Twenty seconds is far beyond what loopback transfers need, so reaching it means the
    // condition never came; the final done() then reports false and the caller's ASSERT fails
    // instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Refresh();
      Http().Wait(10);
    }
    return done();
  }

  // A point of the badge's red beside its number.
  UiPoint BadgePoint() {
    // The badge centre is relative to the button, so the button's origin is added to get window
    // coordinates; the 8-point shift left keeps the sample off the number drawn at the centre.
    return UiPoint{Button().frame.x + Button().badge().center.x - 8.0f,
                   Button().frame.y + Button().badge().center.y};
  }
  bool LooksRed(UiPoint p) {
    const auto pixel = ScreenPixel(p.x, p.y);
    // Strong red with weak green and blue: a pixel of (200, 40, 40) passes, (200, 100, 40) fails
    // on green, and white (255, 255, 255) fails on both green and blue.
    return pixel[0] > 150 && pixel[1] < 90 && pixel[2] < 90;
  }

  void Press(UiPoint p, std::uintptr_t identity) {
    // The identity tells touches apart, so each press in a test uses a new one; a refresh after
    // the begin and another after the end let the loop handle the down and the up in separate
    // passes.
    const PlatformTouch touch{identity, p.x, p.y};
    Controller().view().touchesBegan({&touch, 1});
    Refresh();
    Controller().view().touchesEnded({&touch, 1});
    Refresh();
  }

  NewsFeedServer server;
  // Each address given to the browser hand-off, in order; declared before recording so the vector
  // exists before the callback can fill it and is destroyed after recording.
  std::vector<std::string> handedOff;
  ScopedBrowserHandOff recording{[this](const std::string& url) { handedOff.push_back(url); }};
};

TEST_F(NewsWiringTest, TheButtonShowsItsBadgeOverTheGameAndAPressOpensThePageNotTheGame) {
  // Feed and site both point at the loopback server, so its request count tells how often the feed
  // was fetched.
  ScopedServiceSettings settings(
      {{"news.feed", server.Url("/feed.xml")}, {"news.site", server.Url("/")}});
  Launch("ipad");
  Refresh(5);
  ASSERT_FALSE(Button().badge().hidden);
  EXPECT_TRUE(LooksRed(BadgePoint())) << "the badge of the first launch";
  const UiRect frame = Button().frame;
  // Centred in x and 70% of the way down: a 100-high frame at y 900 gives y 970. The same point is
  // pressed twice.
  const UiPoint centre{frame.x + frame.w / 2, frame.y + frame.h * 0.7f};

  Press(centre, 7001);
  EXPECT_EQ(g_touchManager.GetTouchCount(), 0) << "the game never holds the button's press";
  ASSERT_TRUE(RefreshUntil([&] { return !handedOff.empty(); }));
  EXPECT_EQ(handedOff, std::vector<std::string>{server.Url("/")});
  // Exactly one feed request and no transfer in flight means no response is left to arrive and
  // change the badge before it is checked.
  ASSERT_TRUE(RefreshUntil([&] { return server.Requests("/feed.xml") == 1 && Http().Idle(); }));
  Refresh(2);
  EXPECT_EQ(&Button().navigationController().Top(), static_cast<ViewController*>(&Controller()))
      << "the page went to the browser: the game is back";
  EXPECT_TRUE(Button().badge().hidden);
  EXPECT_FALSE(LooksRed(BadgePoint()));

  // A new identity, since the first touch has ended; the hand-off list must grow to two.
  Press(centre, 7002);
  ASSERT_TRUE(RefreshUntil([&] { return handedOff.size() == 2; }))
      << "a second press opens it again";
}

TEST_F(NewsWiringTest, WithoutServicesTheButtonShowsNoBadgeAndTheMenuHidesIt) {
  // No settings at all: no feed to fetch and no site to open.
  ScopedServiceSettings none({});
  Launch("ipad");
  Refresh(3);
  EXPECT_TRUE(Button().badge().hidden);
  EXPECT_FALSE(LooksRed(BadgePoint()));
  // With the button hidden, a press just inside its top-left corner must not push anything over
  // the root controller.
  Shell().hideNewsButton();
  Press(UiPoint{Button().frame.x + 5.0f, Button().frame.y + 20.0f}, 7003);
  EXPECT_EQ(&Button().navigationController().Top(), static_cast<ViewController*>(&Controller()));
  Shell().showNewsButton();
  EXPECT_FALSE(Button().hidden);
}

// The continue-or-new-game panel over the menu and a message the game draws itself wait for
// an answer: the button lies under them and a press on it is the game's.
TEST_F(NewsWiringTest, APanelWaitingForAnAnswerCoversTheButtonAndTakesItsPresses) {
  ScopedServiceSettings settings(
      {{"news.feed", server.Url("/feed.xml")}, {"news.site", server.Url("/")}});
  Launch("ipad");
  Refresh(5);
  ASSERT_TRUE(LooksRed(BadgePoint()));
  const UiRect frame = Button().frame;
  const UiPoint centre{frame.x + frame.w / 2, frame.y + frame.h * 0.7f};
  // Built outside the loop so the drawn panel's takeAway withdraws the same alert its show
  // presented.
  AlertView alert("News", "Read it later.", {"OK"});
  GameDrawnAlerts drawn;
  struct Panel {
    const char* name;
    std::function<void()> show;
    std::function<void()> takeAway;
  };
  // Captured by reference in both lambdas, so takeAway removes exactly the state that show pushed.
  CGS_Alert* continuePanel = nullptr;
  const std::vector<Panel> panels = {
      {"continue or new game", [&] { g_stateManager->Push(continuePanel = new CGS_Alert); },
       [&] { g_stateManager->Remove(continuePanel); }},
      {"drawn alert", [&] { drawn.Present(alert); }, [&] { drawn.Withdraw(alert); }}};
  // Pre-incremented before each press, giving identities 7101 to 7104 across the two panels.
  std::uintptr_t identity = 7100;
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.name);
    panel.show();
    Press(centre, ++identity);  // in the frame that brings the panel
    Refresh(2);
    // Covered by the panel, the badge's red is gone from the screen.
    EXPECT_FALSE(LooksRed(BadgePoint()));
    Press(centre, ++identity);
    Refresh(2);
    EXPECT_EQ(&Button().navigationController().Top(), static_cast<ViewController*>(&Controller()));
    // Still empty after both panels: no press reached the button.
    EXPECT_TRUE(handedOff.empty());

    // Removing the panel leaves the button uncovered before the next panel is shown.
    panel.takeAway();
    Refresh(2);
    EXPECT_TRUE(LooksRed(BadgePoint())) << "uncovered again";
  }
}

TEST_F(NewsWiringTest, TheGamesAddressesOpenInTheBrowserWhichResigningActiveCancels) {
  // Only the feed is set; the addresses opened here come straight from goWeb.
  ScopedServiceSettings settings(
      std::map<std::string, std::string>{{"news.feed", server.Url("/feed.xml")}});
  Launch("ipad");
  Shell().goWeb(server.Url("/a"));
  NWebView* first = Controller().webView();
  ASSERT_NE(first, nullptr);
  Shell().goWeb(server.Url("/b"));
  ASSERT_NE(Controller().webView(), nullptr);
  // Waits for the hand-off and for the loopback transfers to finish.
  ASSERT_TRUE(RefreshUntil([&] { return !handedOff.empty() && Http().Idle(); }));
  EXPECT_EQ(handedOff, (std::vector<std::string>{server.Url("/a"), server.Url("/b")}))
      << "each address goes to the browser as it is opened";
  EXPECT_EQ(Controller().webView()->webView.History(), std::vector<std::string>{server.Url("/b")})
      << "the second browser replaced the first";
  // Resigning active hides the web view and clears its history, from one entry to none.
  m_app->applicationWillResignActive();
  EXPECT_TRUE(Controller().webView()->GetView().hidden);
  EXPECT_EQ(Controller().webView()->CountHistory(), 0);
}

TEST_F(NewsWiringTest, WithoutTheSocialNetworksSettingsNoInvitationIsOffered) {
  // Launched with the fixture's defaults and no app id, so no invitation is offered.
  Launch("ipad");
  EXPECT_FALSE(Shell().isFBInvite());
}

TEST_F(NewsWiringTest, AConfirmedInvitationTakesTheBoardsButtonAwayAndAddressesAreLoggedByHost) {
  ScopedServiceSettings settings(
      std::map<std::string, std::string>{{"social.app_id", "123456789012345"}});
  ScriptedSocialNetwork network;
  ScopedSocialNetwork usingNetwork(network);
  // The scripted invitation dialog reports success with a request id.
  network.dialogResult = {"", true, "fbconnect://success?request=9"};
  Launch("ipad");
  CMenuSprite boardButton("data/Menu/Game/FB", CMenuSprite::kNoId);
  // The board's invitation button, registered in the global the shell uses to reach it.
  g_fbInviteSprite = &boardButton;
  EXPECT_TRUE(Shell().isFBInvite());
  Shell().inviteFriends();
  EXPECT_TRUE(boardButton.IsEnabled()) << "the invitation waits for the sign-in";
  // Finishing sign-in lets the waiting invitation run, and its success result ends the offer.
  network.CompleteSignIn("TOKEN", "");
  EXPECT_FALSE(Shell().isFBInvite());
  EXPECT_FALSE(boardButton.IsEnabled()) << "the board loses its invitation button";
  boardButton.ReleaseImages();
  // Reading the stored file anew with true as the default proves that false was written to disk.
  UserDefaults reopened(m_documents.File(kUserDefaultsFileName));
  EXPECT_FALSE(reopened.GetBool(kFBInviteKey, true));

  // stdout is captured around openURL to see what handling the link logged.
  testing::internal::CaptureStdout();
  const bool handled =
      m_app->openURL("fb123456789012345://authorize#access_token=LINKED", "browser");
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(handled) << "a link while signed in is taken, and ignored";
  EXPECT_EQ(Controller().faceBook()->Session()->AccessToken(), "TOKEN");
  // The log holds the address up to its fragment, but never the token inside the fragment.
  EXPECT_EQ(log.find("LINKED"), std::string::npos) << log;
  EXPECT_NE(log.find("fb123456789012345://authorize"), std::string::npos) << log;
}

}  // namespace
