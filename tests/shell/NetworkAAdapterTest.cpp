/*
 * Table-driven tests drive the network A banner and interstitial adapters against a scripted
 * network double and compare two ordered logs: the calls the adapters made into the network and
 * the reports they sent to the recording mediation delegate. Each row sets the application state,
 * whether a session already exists, the custom event info and a class-level app id, then replays
 * steps that stand for the network's answers. Each row starts with the double and the reports
 * reset, and the class-level id is cleared after it, so rows don't leak into each other. Two
 * further tests check session reuse across adapters and that answers arriving after an adapter is
 * destroyed reach no delegate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ApplicationState.h"
#include "platform/sdk/NetworkAAd.h"
#include "platform/sdk/RecordingCustomEventDelegate.h"
#include "platform/sdk/ScriptedNetworkA.h"
#include "shell/NetworkABannerAdapter.h"
#include "shell/NetworkAInterstitialAdapter.h"

namespace {

using Lines = std::vector<std::string>;

// What happens to a request after it is made, in order.
enum class Step {
  SessionStarts,
  SessionFails,
  AdFails,
  AdReceived,
  AdDisplayed,
  AdClicked,
  AdClosed,
  // The only step that acts on the adapter instead of the network; only interstitial rows use it,
  // since banner rows pass no adapter to Play.
  Show
};

struct Row {
  const char* name;
  ApplicationState state;
  // When set, a session is started and finished before the request and its calls are cleared, so
  // the row's networkCalls leave out startSession.
  bool sessionExists;
  CustomEventInfo info;
  // Set as the adapter class's app id; the rows show it is used when the info has no appId and
  // loses to the info's own id.
  const char* classAppId;
  std::vector<Step> steps;
  Lines networkCalls;
  Lines reports;
};

const CustomEventInfo kInfo{{"appId", "A1"}, {"pid", "P1"}};
constexpr ApplicationState kActive = kApplicationActive;

// Network A on a scripted double, the mediation package's side recorded.
class NetworkAAdapterTest : public testing::Test {
 protected:
  ScopedApplicationState active{kApplicationActive};
  ScriptedNetworkA network;
  ScopedPackage<NetworkAPackage> useNetwork{network};
  RecordingCustomEventDelegate mediation;

  // Starts the session under another id, "earlier"; the reused-session rows expect no new
  // startSession, so the adapters take a started session whatever its id.
  void StartSessionBeforehand() {
    network.startSession("earlier", [](const AdError*) {});
    network.finishSessionStart(true);
    network.calls.clear();
  }

  // A failed ASSERT here returns only from Play, so the row's loop goes on and the log comparisons
  // still run.
  void Play(Step step, InterstitialCustomEvent* interstitial) {
    FakeController controller;
    switch (step) {
      case Step::SessionStarts:
        ASSERT_TRUE(network.finishSessionStart(true));
        break;
      case Step::SessionFails:
        // The failure code 5 is what the rows expect back as "failed error 5".
        ASSERT_TRUE(network.finishSessionStart(false, 5));
        break;
      case Step::AdFails:
        ASSERT_NE(network.lastAd(), nullptr);
        // Code 7 comes back in banner reports as "error 7", while the interstitial rows expect
        // "failed none" for the same step.
        network.lastAd()->deliverFailed({7, "no fill"});
        break;
      case Step::AdReceived:
        ASSERT_NE(network.lastAd(), nullptr);
        network.lastAd()->deliverReceived();
        break;
      case Step::AdDisplayed:
        network.lastAd()->deliverDisplayed();
        break;
      case Step::AdClicked:
        network.lastAd()->deliverClicked();
        break;
      case Step::AdClosed:
        network.lastAd()->deliverClosed();
        break;
      case Step::Show:
        interstitial->showInterstitialFrom(controller);
        break;
    }
  }

  struct FakeController : AdPresentingController {
    int interfaceOrientation() override { return 1; }
  };
};

// In background or inactive state a banner request makes no network call and fails with no error,
// and an empty appId with no class-level id fails with error -1 before any call.
const Row kBannerRows[] = {
    {"received",
     kActive,
     false,
     kInfo,
     "",
     {Step::SessionStarts, Step::AdReceived},
     {"startSession A1", "load banner P1"},
     {"banner loaded view"}},
    {"ad failed with its error",
     kActive,
     false,
     kInfo,
     "",
     {Step::SessionStarts, Step::AdFails},
     {"startSession A1", "load banner P1"},
     {"banner failed error 7"}},
    {"displayed, clicked, closed",
     kActive,
     false,
     kInfo,
     "",
     {Step::SessionStarts, Step::AdReceived, Step::AdDisplayed, Step::AdClicked, Step::AdClosed},
     {"startSession A1", "load banner P1"},
     {"banner loaded view", "banner will begin action", "banner did finish action"}},
    {"nothing reported before the session answers",
     kActive,
     false,
     kInfo,
     "",
     {},
     {"startSession A1"},
     {}},
    {"background", kApplicationBackground, false, kInfo, "", {}, {}, {"banner failed none"}},
    {"inactive", kApplicationInactive, false, kInfo, "", {}, {}, {"banner failed none"}},
    {"session reused",
     kActive,
     true,
     kInfo,
     "",
     {Step::AdReceived},
     {"load banner P1"},
     {"banner loaded view"}},
    {"class-level id",
     kActive,
     false,
     {{"pid", "P2"}},
     "C1",
     {Step::SessionStarts},
     {"startSession C1", "load banner P2"},
     {}},
    {"information's id before the class-level one",
     kActive,
     false,
     kInfo,
     "C1",
     {},
     {"startSession A1"},
     {}},
    {"missing ids fail at once",
     kActive,
     false,
     {{"appId", ""}},
     "",
     {},
     {},
     {"banner failed error -1"}},
    {"session that fails to start reports its error",
     kActive,
     false,
     kInfo,
     "",
     {Step::SessionFails},
     {"startSession A1"},
     {"banner failed error 5"}},
};

TEST_F(NetworkAAdapterTest, BannerReportsTable) {
  for (const Row& row : kBannerRows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a fresh double and an empty report log, so nothing carries over from
    // the row before.
    network = ScriptedNetworkA();
    mediation.reports.clear();
    if (row.sessionExists) {
      StartSessionBeforehand();
    }
    // Overrides the fixture's active state for this row only; it ends with the loop iteration.
    ScopedApplicationState state(row.state);
    NetworkABannerAdapter::setAppId(row.classAppId);
    NetworkABannerAdapter adapter;
    adapter.setDelegate(&mediation);
    adapter.requestAd({320, 50}, row.info);
    for (const Step step : row.steps) {
      Play(step, nullptr);
    }
    EXPECT_EQ(network.calls, row.networkCalls);
    EXPECT_EQ(mediation.reports, row.reports);
    // A view exists only in some rows; where it does, it must keep the requested 320 by 50 size
    // and report to the adapter.
    if (adapter.bannerView() != nullptr) {
      EXPECT_EQ(adapter.bannerView()->frame().width, 320);
      EXPECT_EQ(adapter.bannerView()->frame().height, 50);
      EXPECT_EQ(adapter.bannerView()->delegate(), &adapter);
    }
    // Clears the class-level id so it cannot reach the next row or test.
    NetworkABannerAdapter::setAppId("");
  }
}

// Unlike banners, interstitial requests go ahead in the background, and a failed ad reports no
// error code.
const Row kInterstitialRows[] = {
    {"received, shown, tapped, closed",
     kActive,
     false,
     kInfo,
     "",
     {Step::SessionStarts, Step::AdReceived, Step::Show, Step::AdDisplayed, Step::AdClicked,
      Step::AdClosed},
     {"startSession A1", "load fullscreen", "show fullscreen"},
     {"interstitial loaded ad", "interstitial will appear", "interstitial did appear",
      "interstitial received tap", "interstitial did disappear"}},
    {"ad failed",
     kActive,
     false,
     kInfo,
     "",
     {Step::SessionStarts, Step::AdFails},
     {"startSession A1", "load fullscreen"},
     {"interstitial failed none"}},
    {"nothing reported before the session answers",
     kActive,
     false,
     kInfo,
     "",
     {},
     {"startSession A1"},
     {}},
    {"no application-state test",
     kApplicationBackground,
     false,
     kInfo,
     "",
     {Step::SessionStarts, Step::AdReceived},
     {"startSession A1", "load fullscreen"},
     {"interstitial loaded ad"}},
    {"session reused", kActive, true, kInfo, "", {}, {"load fullscreen"}, {}},
    {"class-level id", kActive, false, {}, "C3", {}, {"startSession C3"}, {}},
    {"missing ids fail at once", kActive, false, {}, "", {}, {}, {"interstitial failed error -1"}},
    {"session that fails to start reports its error",
     kActive,
     false,
     kInfo,
     "",
     {Step::SessionFails},
     {"startSession A1"},
     {"interstitial failed error 5"}},
};

TEST_F(NetworkAAdapterTest, InterstitialReportsTable) {
  for (const Row& row : kInterstitialRows) {
    SCOPED_TRACE(row.name);
    network = ScriptedNetworkA();
    mediation.reports.clear();
    if (row.sessionExists) {
      StartSessionBeforehand();
    }
    ScopedApplicationState state(row.state);
    NetworkAInterstitialAdapter::setAppId(row.classAppId);
    NetworkAInterstitialAdapter adapter;
    adapter.setDelegate(&mediation);
    adapter.requestInterstitial(row.info);
    for (const Step step : row.steps) {
      // The adapter is passed so the Show step can present it.
      Play(step, &adapter);
    }
    EXPECT_EQ(network.calls, row.networkCalls);
    EXPECT_EQ(mediation.reports, row.reports);
    NetworkAInterstitialAdapter::setAppId("");
  }
}

TEST_F(NetworkAAdapterTest, ASecondRequestAfterTheSessionStartedStartsNoNewSession) {
  NetworkABannerAdapter first;
  first.setDelegate(&mediation);
  // The first request starts the session; once it is finished, the second adapter's request loads
  // at once without a second startSession.
  first.requestAd({320, 50}, kInfo);
  ASSERT_TRUE(network.finishSessionStart(true));
  NetworkAInterstitialAdapter second;
  second.setDelegate(&mediation);
  second.requestInterstitial(kInfo);
  EXPECT_EQ(network.calls, (Lines{"startSession A1", "load banner P1", "load fullscreen"}));
}

TEST_F(NetworkAAdapterTest, AnswersAfterTheAdapterIsGoneReachNobody) {
  {
    NetworkABannerAdapter adapter;
    adapter.setDelegate(&mediation);
    adapter.requestAd({320, 50}, kInfo);
  }
  ASSERT_TRUE(network.finishSessionStart(true));
  EXPECT_EQ(network.lastAd(), nullptr);
  EXPECT_TRUE(mediation.reports.empty());

  {
    // Here the session is already started, so the request loads straight away; the ad must be gone
    // along with the adapter.
    NetworkAInterstitialAdapter adapter;
    adapter.setDelegate(&mediation);
    adapter.requestInterstitial(kInfo);
  }
  EXPECT_EQ(network.lastAd(), nullptr) << "the full-screen ad went with its adapter";
  EXPECT_TRUE(mediation.reports.empty());
}

}  // namespace
