/*
 * Tests the news button, its news page, the subscribe page and the in-game browser against the
 * maker's pages served on the loopback. Each test gets a fresh fixture: a temporary documents
 * folder, service settings that point the feed and the site at the loopback server, a shell bridge
 * that records each banner call as a string, and a hand-off hook that records every address the
 * pages open. The button and, through it, the shared news feed object and the navigation
 * controller are built only on first use. Pump drives the HTTP work until nothing is pending, so a
 * test checks loading state before a Pump and finished results after one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NewsFeedServer.h"
#include "engine/CImage.h"
#include "platform/DeviceFacts.h"
#include "platform/Folders.h"
#include "platform/RecordingShellBridge.h"
#include "platform/ServiceSettings.h"
#include "platform/TemporaryFolder.h"
#include "platform/ui/BrowserHandOff.h"
#include "platform/ui/MainScreen.h"
#include "shell/NWebView.h"
#include "shell/NewsTolvane.h"
#include "shell/SubscribeViewController.h"
#include "shell/Tolvane.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Runs the test as a system version of its own, then puts the one before back.
class ScopedSystemVersion {
 public:
  // Copying is deleted so that exactly one object puts the saved version back; the test that walks
  // system versions builds one per case, so each case runs under its own version and the next
  // starts from the restored one.
  explicit ScopedSystemVersion(float version) : m_previous(g_systemVersion) {
    g_systemVersion = version;
  }
  ~ScopedSystemVersion() { g_systemVersion = m_previous; }
  ScopedSystemVersion(const ScopedSystemVersion&) = delete;
  ScopedSystemVersion& operator=(const ScopedSystemVersion&) = delete;

 private:
  float m_previous;
};

// A root view controller whose orientation answers differ from every default.
class TurningRoot : public ViewController {
 public:
  // The browser test built on this root expects these three answers back unchanged, which shows
  // the browser asks its root rather than answering for itself.
  int supportedInterfaceOrientations() const override { return 30; }
  bool shouldAutorotate() const override { return false; }
  int preferredInterfaceOrientationForPresentation() override { return kOrientationLandscapeRight; }
};

// The game's root view controller, the maker's servers on the loopback, the shell bridge and
// the browser hand-off recorded. The news button is made when a test first asks for it, so
// that a test can change the settings first.
class NewsPagesTest : public testing::Test {
 protected:
  // The resource folder comes from CHESS_RESOURCES, or is empty when the variable is unset; the
  // button's picture is looked up there, and the button-position test asserts a non-zero width to
  // catch a missing folder.
  NewsPagesTest() {
    SetDocumentsFolder(documents.Path());
    const char* resources = std::getenv("CHESS_RESOURCES");
    SetResourceFolder(resources != nullptr ? resources : "");
  }
  // The button is released before the shared feed object is deleted, since the feed holds the
  // button as the one it tells (see the last test); both folders are then cleared so the next test
  // inherits neither.
  ~NewsPagesTest() override {
    button.reset();
    NewsTolvane::Delete();
    SetDocumentsFolder("");
    SetResourceFolder("");
  }

  // The button is built once per test and centred on the bottom edge of the main screen, so a test
  // may replace the service settings or the system version before the button first exists.
  Tolvane& Button() {
    if (button == nullptr) {
      const UiRect screen = MainScreenBounds();
      button = std::make_unique<Tolvane>(root, UiPoint{screen.w / 2, screen.h}, 0);
    }
    return *button;
  }
  NavigationController& Navigation() { return Button().navigationController(); }
  // A fatal assertion inside a helper returns only from the helper, so a failed pump does not by
  // itself end the calling test.
  void Pump() { ASSERT_TRUE(PumpUntilIdle(Http())); }
  UiPoint ButtonCentre() {
    const UiRect frame = Button().frame;
    return UiPoint{frame.x + frame.w / 2, frame.y + frame.h / 2};
  }
  // Matches one whole recorded call anywhere in the list, ignoring order and how many times it was
  // made.
  bool Called(const std::string& call) const {
    return std::find(shell.calls.begin(), shell.calls.end(), call) != shell.calls.end();
  }

  // Members are built in declaration order and destroyed in reverse: the server exists before the
  // settings ask it for URLs, and the settings, shell bridge and hand-off hook are in place before
  // the button and still there when it goes; the recording hook also goes before the vector its
  // lambda fills.
  TemporaryFolder documents;
  NewsFeedServer server;
  ScopedServiceSettings settings{
      {{"news.feed", server.Url("/feed.xml")}, {"news.site", server.Url("/")}}};
  RecordingShellBridge shell;
  ScopedShellBridge usingShell{shell};
  std::vector<std::string> handedOff;
  ScopedBrowserHandOff recording{[this](const std::string& url) { handedOff.push_back(url); }};
  ViewController root;
  std::unique_ptr<Tolvane> button;
};

// On a first launch the badge shows "1" with nothing downloaded; after the page loads, the one
// feed download it starts brings "One" and "Two" as seen, so the badge hides and the icon count
// drops to 0.
TEST_F(NewsPagesTest, APressPushesTheNewsPageOnceAndItsLoadMarksTheNewsSeen) {
  server.SetFeed(NewsFeedServer::Rss({"One", "Two"}));
  EXPECT_FALSE(Button().badge().hidden);
  EXPECT_EQ(Button().badge().text, "1");
  EXPECT_EQ(Button().iconBadgeNumber(), 1);
  EXPECT_TRUE(Navigation().IsNavigationBarHidden());

  ASSERT_TRUE(Button().HandlePress(ButtonCentre()));
  // A second press while the page is up pushes nothing more, so the stack stays at two: the root
  // and the news page.
  Button().ButtonPressed();  // the second tap of a double tap
  EXPECT_EQ(Navigation().Stack().size(), 2u);
  EXPECT_EQ(&Navigation().Top(), &Button().tolvaneView());
  EXPECT_FALSE(Navigation().IsNavigationBarHidden());
  EXPECT_TRUE(Called("createBanner 5"));
  EXPECT_TRUE(Button().tolvaneView().activityIndicator.IsAnimating());

  Pump();
  EXPECT_EQ(handedOff, std::vector<std::string>{server.Url("/")});
  EXPECT_FALSE(Button().tolvaneView().activityIndicator.IsAnimating());
  EXPECT_TRUE(NewsTolvane::GetNewsTolvane()->IsSubscription());
  EXPECT_EQ(server.Requests("/feed.xml"), 1) << "the first load starts the first download";
  EXPECT_TRUE(Button().badge().hidden) << "the titles on the page are no news";
  EXPECT_EQ(Button().iconBadgeNumber(), 0);
  EXPECT_EQ(NewsTolvane::GetNewsTolvane()->OldNews(), (std::vector<std::string>{"One", "Two"}));
}

// These settings replace the fixture's for this test only; "/broken" answers 500, so the load
// fails and the subscription flag stays false.
TEST_F(NewsPagesTest, AFailedLoadLeavesTheNewsUnseen) {
  ScopedServiceSettings brokenSite(
      {{"news.feed", server.Url("/feed.xml")}, {"news.site", server.Url("/broken")}});
  Button().ButtonPressed();
  Pump();
  EXPECT_FALSE(NewsTolvane::GetNewsTolvane()->IsSubscription());
  EXPECT_EQ(Button().badge().text, "1");
  EXPECT_FALSE(Button().badge().hidden);
  EXPECT_EQ(handedOff, std::vector<std::string>{server.Url("/broken")})
      << "the browser shows the failure";
  EXPECT_FALSE(Button().tolvaneView().activityIndicator.IsAnimating());
}

// The left bar button reads "Game" while the page is at the site's root and "Back" once a link has
// been followed; each press first steps the web view back, then pops to the root, hides the bar
// and hides the banner.
TEST_F(NewsPagesTest, TheBarOffersGameUntilALinkIsFollowedThenBack) {
  Button().ButtonPressed();
  Pump();
  EXPECT_EQ(Navigation().LeftButtonTitle(), "Game");
  TolvaneView& page = Button().tolvaneView();
  page.webView.LoadRequest(server.Url("/a"));  // a link on the page
  Pump();
  EXPECT_EQ(Navigation().LeftButtonTitle(), "Back");
  Navigation().PressLeftButton();
  EXPECT_EQ(page.webView.CurrentUrl(), server.Url("/"));
  EXPECT_EQ(Navigation().LeftButtonTitle(), "Game");
  Navigation().PressLeftButton();
  EXPECT_EQ(&Navigation().Top(), &root);
  EXPECT_TRUE(Navigation().IsNavigationBarHidden());
  EXPECT_EQ(shell.calls.back(), "hideBanner 1");
  EXPECT_TRUE(Button().HandlePress(ButtonCentre())) << "the page can be opened again";
}

// Opening the subscribe page sets the subscription flag at once, before its load has finished; its
// left button names the news page it returns to.
TEST_F(NewsPagesTest, TheSubscribePageLoadsItsAddressCountsAsSeenAndGoesWhenPopped) {
  Button().ButtonPressed();
  Button().tolvaneView().showSubscribe();
  auto* subscribe = dynamic_cast<SubscribeViewController*>(&Navigation().Top());
  ASSERT_NE(subscribe, nullptr);
  EXPECT_TRUE(NewsTolvane::GetNewsTolvane()->IsSubscription());
  EXPECT_EQ(Navigation().LeftButtonTitle(), "News");
  Pump();
  EXPECT_EQ(subscribe->webView.CurrentUrl(), server.Url("/subscribe"));
  EXPECT_FALSE(subscribe->activityIndicator.IsAnimating());
  Navigation().PressLeftButton();
  EXPECT_EQ(&Navigation().Top(), &Button().tolvaneView());
}

TEST_F(NewsPagesTest, TheNewsPageShowsTheBannerOnlyUpright) {
  Button().ButtonPressed();
  TolvaneView& page = Button().tolvaneView();
  // The web view's top is moved away from 0 first, so each case shows that the rotation itself
  // puts it back at 0.
  page.webView.frame.y = 44.0f;
  const struct {
    int orientation;
    std::string call;
    float webViewTop;
  } cases[] = {
      {kOrientationLandscapeRight, "hideBanner 1", 0.0f},
      {kOrientationPortrait, "createBanner 1", 0.0f},
      {kOrientationLandscapeLeft, "hideBanner 1", 0.0f},
      {kOrientationPortraitUpsideDown, "createBanner 1", 0.0f},
  };
  for (const auto& c : cases) {
    shell.calls.clear();
    page.willRotateToInterfaceOrientation(c.orientation, 0.3);
    // Landscape orientations hide the banner and upright ones create it, each rotation making
    // exactly one shell call.
    EXPECT_EQ(shell.calls, std::vector<std::string>{c.call}) << c.orientation;
    EXPECT_EQ(page.webView.frame.y, c.webViewTop) << c.orientation;
  }
}

// Four addresses are opened, the failing one among them; after them the history counts 3, and
// Cancel steps all the way back to the first address, hides the browser and clears the Back
// button.
TEST_F(NewsPagesTest, TheBrowserGoesBackOncePerFinishedLoadWhenCancelled) {
  NWebView browser(root);
  browser.goWeb(server.Url("/a"));
  Pump();
  for (const char* path : {"/b", "/c"}) {
    browser.webView.LoadRequest(server.Url(path));
    Pump();
  }
  browser.webView.LoadRequest(server.Url("/broken"));
  Pump();
  EXPECT_EQ(browser.CountHistory(), 3);
  EXPECT_EQ(browser.BarItem().leftBarButtonItem->title, "Back");
  EXPECT_EQ(browser.BarItem().rightBarButtonItem->title, "Cancel");
  EXPECT_EQ(browser.GetView().Superview(), &root.GetView());

  browser.BarItem().rightBarButtonItem->Press();
  EXPECT_EQ(browser.CountHistory(), 0);
  EXPECT_TRUE(browser.GetView().hidden);
  EXPECT_EQ(browser.webView.CurrentUrl(), server.Url("/a"));
  EXPECT_EQ(browser.BarItem().leftBarButtonItem, nullptr);
  EXPECT_EQ(shell.calls.back(), "hideBanner 1");
  // Only the four addresses opened were handed off; stepping back under Cancel adds none.
  EXPECT_EQ(handedOff.size(), 4u) << "each address opened, the failed one too; none going back";
}

// Resigning active cancels the browser whether or not it is shown: a browser already hidden
// must not take away the banner that the screen beneath has made since.
TEST_F(NewsPagesTest, ACancelledBrowserLeavesTheBannerAloneWhenCancelledAgain) {
  NWebView browser(root);
  NWebView neverOpened(root);
  browser.goWeb(server.Url("/a"));
  Pump();
  browser.doCancel();
  EXPECT_EQ(shell.calls.back(), "hideBanner 1");
  // Clearing here means the empty check below covers only the second cancel and the cancel of a
  // browser that never opened.
  shell.calls.clear();
  browser.doCancel();
  neverOpened.doCancel();
  EXPECT_TRUE(shell.calls.empty());
}

// The root's orientation is set before each browser is built; the banner call is expected straight
// after goWeb or goHideWeb, before any Pump, and the browser goes out of scope at the end of each
// case.
TEST_F(NewsPagesTest, TheBrowserShowsTheBottomBannerOnlyUprightAndNeverWhenHidingIt) {
  const struct {
    int rootOrientation;
    bool hideBanner;
    std::vector<std::string> calls;
  } cases[] = {
      {kOrientationPortrait, false, {"createBanner 5"}},
      {kOrientationPortraitUpsideDown, false, {"createBanner 5"}},
      {kOrientationLandscapeLeft, false, {}},
      {kOrientationPortrait, true, {}},
  };
  for (const auto& c : cases) {
    root.SetInterfaceOrientation(c.rootOrientation);
    shell.calls.clear();
    NWebView browser(root);
    if (c.hideBanner) {
      browser.goHideWeb(server.Url("/a"));
    } else {
      browser.goWeb(server.Url("/a"));
    }
    EXPECT_EQ(shell.calls, c.calls) << c.rootOrientation << " " << c.hideBanner;
    Pump();
  }
}

// A browser built under a landscape root swaps the main screen's width and height for its own
// frame; after a rotation the web view starts at the navigation bar's height, and turning back
// upright creates "createBanner 5" where the news page made "createBanner 1".
TEST_F(NewsPagesTest, TheBrowserTakesTheScreenTurnedWithTheRootAndMovesUnderItsBar) {
  const UiRect screen = MainScreenBounds();
  root.SetInterfaceOrientation(kOrientationLandscapeRight);
  NWebView landscape(root);
  EXPECT_EQ(landscape.GetView().frame.w, screen.h);
  EXPECT_EQ(landscape.GetView().frame.h, screen.w);
  root.SetInterfaceOrientation(kOrientationPortrait);
  NWebView portrait(root);
  EXPECT_EQ(portrait.GetView().frame.w, screen.w);

  portrait.navigationBar.frame.h = 44.0f;
  shell.calls.clear();
  portrait.willRotateToInterfaceOrientation(kOrientationLandscapeLeft, 0.3);
  EXPECT_EQ(portrait.webView.frame.y, 44.0f);
  portrait.willRotateToInterfaceOrientation(kOrientationPortrait, 0.3);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"hideBanner 1", "createBanner 5"}));
}

// The badge starts inside the button's left-to-right extent and in its top half;
// changePositionBadge(1) keeps its x and moves its centre to the button's bottom edge.
TEST_F(NewsPagesTest, TheButtonStandsOnTheBottomEdgeWithItsBadgeAtTheChosenCorner) {
  const UiRect screen = MainScreenBounds();
  const UiRect frame = Button().frame;
  ASSERT_GT(frame.w, 0.0f) << "the news button's picture is in the resource folder";
  EXPECT_FLOAT_EQ(frame.x + frame.w / 2, screen.w / 2);
  EXPECT_FLOAT_EQ(frame.y + frame.h, screen.h);
  EXPECT_EQ(Button().Superview(), &root.GetView());
  const UiPoint top = Button().badge().center;
  EXPECT_LT(top.x, frame.w);
  EXPECT_GT(top.y, 0.0f);
  EXPECT_LT(top.y, frame.h / 2);

  Button().changePositionBadge(1);
  EXPECT_EQ(Button().badge().center.x, top.x);
  EXPECT_FLOAT_EQ(Button().badge().center.y, Button().frame.h);
}

// A point one unit left of the frame misses; a hidden button ignores presses; after a press has
// pushed the page, a further press is refused and the stack stays at two.
TEST_F(NewsPagesTest, AHiddenButtonOrAPressBesideItDoesNothing) {
  const UiRect frame = Button().frame;
  EXPECT_FALSE(Button().HandlePress(UiPoint{frame.x - 1.0f, frame.y + 1.0f}));
  Button().hideButton();
  EXPECT_FALSE(Button().HandlePress(ButtonCentre()));
  Button().showButton();
  EXPECT_TRUE(Button().HandlePress(ButtonCentre()));
  EXPECT_FALSE(Button().HandlePress(ButtonCentre())) << "the page covers the button";
  EXPECT_EQ(Navigation().Stack().size(), 2u);
}

// Both the navigation controller and the browser accept orientations 1 to 4 and refuse 0 and 5;
// the remaining answers of the browser are the turning root's own.
TEST_F(NewsPagesTest, TheNavigationTurnsEveryWayButShowsUprightTheBrowserAsksTheRoot) {
  TurningRoot turningRoot;
  NWebView browser(turningRoot);
  for (int orientation = 0; orientation <= 5; ++orientation) {
    const bool any = orientation >= 1 && orientation <= 4;
    EXPECT_EQ(Navigation().shouldAutorotateToInterfaceOrientation(orientation), any) << orientation;
    EXPECT_EQ(browser.shouldAutorotateToInterfaceOrientation(orientation), any) << orientation;
  }
  EXPECT_EQ(Navigation().supportedInterfaceOrientations(), 2);
  EXPECT_EQ(browser.supportedInterfaceOrientations(), 30);
  EXPECT_FALSE(browser.shouldAutorotate());
  EXPECT_EQ(browser.preferredInterfaceOrientationForPresentation(), kOrientationLandscapeRight);
}

// Standard output is captured per case, so each turn must print exactly one line: "e>" for the
// news page and ">>" for the browser, with the duration printed to six decimal places.
TEST_F(NewsPagesTest, TurningThePagesIsLoggedWithTheOrientationAndTheDuration) {
  NWebView browser(root);
  TolvaneView& page = Button().tolvaneView();
  const struct {
    const char* name;
    std::function<void()> turn;
    std::string line;
  } cases[] = {
      {"news page, will", [&] { page.willRotateToInterfaceOrientation(3, 0.25); },
       "e>3 time=0.250000\n"},
      {"news page, did", [&] { page.didRotateFromInterfaceOrientation(1); }, "e>1\n"},
      {"browser, will", [&] { browser.willRotateToInterfaceOrientation(4, 0.5); },
       ">>4 time=0.500000\n"},
      {"browser, did", [&] { browser.didRotateFromInterfaceOrientation(2); }, ">>2\n"},
  };
  for (const auto& c : cases) {
    CaptureStdout();
    c.turn();
    EXPECT_EQ(GetCapturedStdout(), c.line) << c.name;
  }
}

// The bar is hidden by hand, so only the subscribe page's appearance can bring it back.
TEST_F(NewsPagesTest, TheSubscribePageShowsTheBarWhenItAppears) {
  Button().ButtonPressed();
  Button().tolvaneView().showSubscribe();
  Navigation().SetNavigationBarHidden(true, false);
  Navigation().Top().ViewWillAppear(true);
  EXPECT_FALSE(Navigation().IsNavigationBarHidden());
}

// Back steps from "/b" to "/a" and, at the first page, the Back button is removed; the load of
// "/c" is started but not pumped, so destroying the browser must cancel it before it reaches the
// server.
TEST_F(NewsPagesTest, TheBrowsersBackButtonGoesBackAndTheBrowserLeavesTheGameWhenItGoes) {
  auto browser = std::make_unique<NWebView>(root);
  browser->goWeb(server.Url("/a"));
  Pump();
  browser->webView.LoadRequest(server.Url("/b"));
  Pump();
  ASSERT_NE(browser->BarItem().leftBarButtonItem, nullptr);
  browser->BarItem().leftBarButtonItem->Press();
  EXPECT_EQ(browser->webView.CurrentUrl(), server.Url("/a"));
  EXPECT_EQ(browser->BarItem().leftBarButtonItem, nullptr);

  browser->webView.LoadRequest(server.Url("/c"));  // still loading as the browser goes
  browser.reset();
  EXPECT_TRUE(root.GetView().Subviews().empty());
  Pump();
  EXPECT_EQ(server.Requests("/c"), 0) << "the load went with the browser";
}

// The subscribe address comes from the site setting and is handed off like any other load; with
// empty settings the call only logs that the page is off, starts no load and leaves the current
// address in place.
TEST_F(NewsPagesTest, TheBrowsersSubscribeButtonLoadsTheMakersSubscribePage) {
  NWebView browser(root);
  browser.goWeb(server.Url("/a"));
  Pump();
  browser.do_eVIP();
  Pump();
  EXPECT_EQ(browser.webView.CurrentUrl(), server.Url("/subscribe"));
  EXPECT_EQ(handedOff.back(), server.Url("/subscribe"));

  ScopedServiceSettings noSite({});
  CaptureStdout();
  browser.do_eVIP();
  EXPECT_NE(GetCapturedStdout().find("subscribe page: off"), std::string::npos);
  EXPECT_FALSE(browser.webView.IsLoading());
  EXPECT_EQ(browser.webView.CurrentUrl(), server.Url("/subscribe"));
}

// Each case builds its own page on the button under its own system version; the bar is shown by
// hand before the page goes, so the bar's state afterwards is what destroying the page does, and
// in every case the page removes itself from the stack.
TEST_F(NewsPagesTest, ThePageStartsBelowTheBarFromSystem7AndHidesTheBarAsItGoesBefore5) {
  const struct {
    float system;
    bool pushed;
    float top;
    bool barHiddenAfter;
  } cases[] = {
      {7.0f, true, NavigationBar::kHeight, false},
      {6.1f, true, 0.0f, false},
      {7.0f, false, 0.0f, false},
      {4.3f, true, 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << " pushed " << c.pushed);
    const ScopedSystemVersion version(c.system);
    auto page = std::make_unique<TolvaneView>(Button());
    if (c.pushed) {
      Navigation().Push(*page, false);
    }
    EXPECT_EQ(page->getTopPosYWevView(), c.top);
    Navigation().SetNavigationBarHidden(false, false);
    page.reset();
    EXPECT_EQ(Navigation().IsNavigationBarHidden(), c.barHiddenAfter);
    EXPECT_EQ(Navigation().Stack().size(), 1u) << "the page left the stack as it went";
  }
}

// The same button is reused across both cases, so the second starts from the frame the first left;
// the centre moves up by half the new height, so an old centre at y 500 with a picture 60 high
// ends at y 470.
TEST_F(NewsPagesTest, ANewImageIsTheDevicesAndTheButtonMovesUpByHalfItsHeight) {
  const bool wasIPad = g_isIPad;
  for (const bool iPad : {true, false}) {
    g_isIPad = iPad;
    const char* const expected = iPad ? "TOLVANE_SIL_iPad.png" : "TOLVANE_SIL.png";
    const CImage picture(expected);
    ASSERT_GT(picture.GetHeight(), 0);
    const UiRect before = Button().frame;
    Button().setNewImage("TOLVANE_SIL_iPad.png", "TOLVANE_SIL.png");
    EXPECT_EQ(Button().imageName(), expected);
    const UiRect after = Button().frame;
    EXPECT_EQ(after.w, static_cast<float>(picture.GetWidth())) << expected;
    EXPECT_EQ(after.h, static_cast<float>(picture.GetHeight())) << expected;
    EXPECT_FLOAT_EQ(after.y + after.h / 2, before.y + before.h / 2 - after.h / 2) << expected;
    EXPECT_FLOAT_EQ(after.x + after.w / 2, before.x + before.w / 2) << expected;
  }
  g_isIPad = wasIPad;
}

// The failure line joins the package name, the error's message and its code in that order.
TEST_F(NewsPagesTest, AnAdvertisingFailureOnTheSubscribePageIsLoggedWithThePackagesName) {
  SubscribeViewController page(Button());
  CaptureStdout();
  page.adPackageDidFail("network B", AdError{2, "no display ad"});
  EXPECT_EQ(GetCapturedStdout(), "network B failed: no display ad (error 2)\n");
}

// The cast takes the button to the delegate base the feed stores, so the two pointers compare as
// the same object.
TEST_F(NewsPagesTest, TheFeedKnowsTheButtonItTells) {
  Tolvane& button = Button();
  EXPECT_EQ(NewsTolvane::GetNewsTolvane()->GetTolvaneButton(),
            static_cast<NewsTolvaneDelegate*>(&button));
}

}  // namespace
