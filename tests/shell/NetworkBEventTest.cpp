/*
 * Table-driven tests for the network B banner and interstitial events, which hear the network
 * through notifications that a scripted double posts. A template table runs each row with a fresh
 * network, package scope and two recording delegates, and replays the row's steps. It then
 * compares the network call log, the ordered reports, whether the event still listens, and how
 * many observers the spend-points notification has. Other... steps lazily create a second event of
 * the same kind, to check that notifications aimed at another request are ignored. Further tests
 * check that a destroyed event hears nothing, that closing is reported while the event still
 * listens, and that an event destroyed inside a closing report reports nothing more.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/sdk/RecordingCustomEventDelegate.h"
#include "platform/sdk/ScriptedNetworkB.h"
#include "shell/AdNetworkIds.h"
#include "shell/NetworkBBannerEvent.h"
#include "shell/NetworkBInterstitialEvent.h"

namespace {

using Lines = std::vector<std::string>;

// What network B does after a request is made, in order. The Other... steps concern a second
// request of the same kind, made just before the step.
enum class Step {
  Connected,
  ConnectFailed,
  DisplayAdArrives,
  DisplayAdFails,
  FullScreenAd,
  FullScreenAdError,
  AdClosed,
  SpendPoints,
  Show,
  OtherConnectFailed,
  OtherFullScreenAd,
  OtherAdClosed,
  OtherSpendPoints
};

struct Row {
  const char* name;
  CustomEventInfo info;
  const char* classAppId;
  std::vector<Step> steps;
  Lines networkCalls;
  Lines reports;
  // The expected listening() after the steps; it also sets how many spend-points observers should
  // remain.
  bool listeningAfter;
};

const CustomEventInfo kInfo{{"appId", "B1"}, {"secretKey", "S1"}};
// The connect call expected for kInfo's app id and secret key.
const std::string kConnect = "connect B1 S1 logging off";

struct FakeController : AdPresentingController {
  int interfaceOrientation() override { return 1; }
};

// Network B on a scripted double, the mediation package's side recorded. `Event` is the
// banner or the interstitial event.
template <class Event>
class NetworkBTable {
 public:
  // Everything the row touches is local, so each row gets a fresh network and fresh delegates;
  // locals are destroyed in reverse, so the events go before their delegates and the network.
  void Run(const Row& row) {
    SCOPED_TRACE(row.name);
    ScriptedNetworkB network;
    ScopedPackage<NetworkBPackage> useNetwork(network);
    RecordingCustomEventDelegate mediation;
    RecordingCustomEventDelegate otherMediation;
    Event::setAppId(row.classAppId);
    Event event;
    event.setDelegate(&mediation);
    Request(event, row.info);
    std::unique_ptr<Event> other;
    for (const Step step : row.steps) {
      // The second event is made the first time an Other step comes up, just before that step is
      // played.
      if (!other && (step == Step::OtherConnectFailed || step == Step::OtherFullScreenAd ||
                     step == Step::OtherAdClosed || step == Step::OtherSpendPoints)) {
        other = std::make_unique<Event>();
        other->setDelegate(&otherMediation);
        Request(*other, kInfo);
      }
      Play(network, event, step);
    }
    // In every row with an Other step that step comes last, so the other request's connect is the
    // final call and pop_back removes exactly it.
    Lines calls = network.calls;
    if (other) {
      calls.pop_back();  // the other request's connect
    }
    EXPECT_EQ(calls, row.networkCalls);
    EXPECT_EQ(mediation.reports, row.reports);
    EXPECT_EQ(event.listening(), row.listeningAfter);
    // Spend-points notifications stand for taps; the count must equal the number of listening
    // events, e.g. 1 when only the row's event still listens.
    EXPECT_EQ(DefaultNotificationCenter().ObserverCount(kNetworkBSpendPointsResponse),
              (row.listeningAfter ? 1 : 0) + (other && other->listening() ? 1 : 0))
        << "the taps are heard while, and only while, the event listens";
    Event::setAppId("");
  }

 private:
  // Overloads picked by the event type let Run and Play serve both events; a banner has nothing to
  // show, so its Show does nothing.
  static void Request(NetworkBBannerEvent& event, const CustomEventInfo& info) {
    event.requestAd({320, 50}, info);
  }
  static void Request(NetworkBInterstitialEvent& event, const CustomEventInfo& info) {
    event.requestInterstitial(info);
  }
  static void Show(NetworkBBannerEvent&) {}
  static void Show(NetworkBInterstitialEvent& event) {
    FakeController controller;
    event.showInterstitialFrom(controller);
  }

  static void Play(ScriptedNetworkB& network, Event& event, Step step) {
    switch (step) {
      case Step::Connected:
        return network.post(kNetworkBConnectSucceeded);
      case Step::ConnectFailed:
        return network.post(kNetworkBConnectFailed);
      case Step::DisplayAdArrives:
        ASSERT_TRUE(network.answerDisplayAd(true));
        return;
      case Step::DisplayAdFails:
        ASSERT_TRUE(network.answerDisplayAd(false));
        return;
      case Step::FullScreenAd:
        return network.post(kNetworkBFullScreenAdResponse);
      case Step::FullScreenAdError:
        return network.post(kNetworkBFullScreenAdError);
      case Step::AdClosed:
        return network.post(kNetworkBAdViewClosed);
      case Step::SpendPoints:
        return network.post(kNetworkBSpendPointsResponse);
      case Step::Show:
        return Show(event);
      case Step::OtherConnectFailed:
        // The trailing 1 aims the notification at the second request, which the row's own event
        // must ignore.
        return network.post(kNetworkBConnectFailed, 1);
      case Step::OtherFullScreenAd:
        return network.post(kNetworkBFullScreenAdResponse, 1);
      case Step::OtherAdClosed:
        return network.post(kNetworkBAdViewClosed, 1);
      case Step::OtherSpendPoints:
        return network.post(kNetworkBSpendPointsResponse, 1);
    }
  }
};

// For a banner, a connect success leads to a display-ad request. A failure or a close reports once
// and stops listening, so a tap after closing reports nothing, while a full-screen answer is only
// logged and keeps the banner listening. Class-level id "C2" fills in for a missing appId, and
// with no ids at all the connect sends the placeholders instead of failing.
const Row kBannerRows[] = {
    {"display ad arrives",
     kInfo,
     "",
     {Step::Connected, Step::DisplayAdArrives},
     {kConnect, "requestDisplayAd"},
     {"banner loaded none"},
     true},
    {"nothing reported before anything arrives",
     kInfo,
     "",
     {Step::Connected},
     {kConnect, "requestDisplayAd"},
     {},
     true},
    {"display ad fails with its error",
     kInfo,
     "",
     {Step::Connected, Step::DisplayAdFails},
     {kConnect, "requestDisplayAd"},
     {"banner failed error 2"},
     false},
    {"connection fails",
     kInfo,
     "",
     {Step::ConnectFailed},
     {kConnect},
     {"banner failed none"},
     false},
    {"full-screen answer only logged", kInfo, "", {Step::FullScreenAd}, {kConnect}, {}, true},
    {"full-screen error",
     kInfo,
     "",
     {Step::FullScreenAdError},
     {kConnect},
     {"banner failed none"},
     false},
    {"closed",
     kInfo,
     "",
     {Step::Connected, Step::DisplayAdArrives, Step::AdClosed},
     {kConnect, "requestDisplayAd"},
     {"banner loaded none", "banner did finish action"},
     false},
    {"a tap (the spend-points answer) begins an action",
     kInfo,
     "",
     {Step::Connected, Step::DisplayAdArrives, Step::SpendPoints},
     {kConnect, "requestDisplayAd"},
     {"banner loaded none", "banner will begin action"},
     true},
    {"another request's tap is not ours",
     kInfo,
     "",
     {Step::OtherSpendPoints},
     {kConnect},
     {},
     true},
    {"no tap heard once closed",
     kInfo,
     "",
     {Step::Connected, Step::DisplayAdArrives, Step::AdClosed, Step::SpendPoints},
     {kConnect, "requestDisplayAd"},
     {"banner loaded none", "banner did finish action"},
     false},
    {"another request's failure is not ours",
     kInfo,
     "",
     {Step::OtherConnectFailed},
     {kConnect},
     {},
     true},
    {"another request's closing is not ours",
     kInfo,
     "",
     {Step::OtherAdClosed},
     {kConnect},
     {},
     true},
    {"class-level id", {{"secretKey", "S1"}}, "C2", {}, {"connect C2 S1 logging off"}, {}, true},
    {"missing ids send the placeholders",
     {},
     "",
     {},
     {std::string("connect ") + kAppIdPlaceholder + " " + kSecretKeyPlaceholder + " logging off"},
     {},
     true},
};

// One table object runs every row; Run keeps no state between rows.
TEST(NetworkBEventTest, BannerReportsTable) {
  NetworkBTable<NetworkBBannerEvent> table;
  for (const Row& row : kBannerRows) {
    table.Run(row);
  }
}

// An arrived interstitial reports loaded and waits; a Show before it arrives calls nothing, and
// only a close or a failure stops the event listening.
const Row kInterstitialRows[] = {
    {"arrives, shown, closed",
     kInfo,
     "",
     {Step::Connected, Step::FullScreenAd, Step::Show, Step::AdClosed},
     {kConnect, "requestFullScreenAd", "showFullScreenAd"},
     {"interstitial loaded none", "interstitial will appear", "interstitial did appear",
      "interstitial will disappear", "interstitial did disappear"},
     false},
    {"nothing reported before anything arrives",
     kInfo,
     "",
     {Step::Connected},
     {kConnect, "requestFullScreenAd"},
     {},
     true},
    {"an arrived ad waits to be shown",
     kInfo,
     "",
     {Step::Connected, Step::FullScreenAd},
     {kConnect, "requestFullScreenAd"},
     {"interstitial loaded none"},
     true},
    {"no show before the ad arrived",
     kInfo,
     "",
     {Step::Connected, Step::Show},
     {kConnect, "requestFullScreenAd"},
     {},
     true},
    {"connection fails",
     kInfo,
     "",
     {Step::ConnectFailed},
     {kConnect},
     {"interstitial failed none"},
     false},
    {"full-screen error",
     kInfo,
     "",
     {Step::Connected, Step::FullScreenAdError},
     {kConnect, "requestFullScreenAd"},
     {"interstitial failed none"},
     false},
    {"a tap (the spend-points answer) is received",
     kInfo,
     "",
     {Step::Connected, Step::FullScreenAd, Step::Show, Step::SpendPoints},
     {kConnect, "requestFullScreenAd", "showFullScreenAd"},
     {"interstitial loaded none", "interstitial will appear", "interstitial did appear",
      "interstitial received tap"},
     true},
    {"another request's tap is not ours",
     kInfo,
     "",
     {Step::OtherSpendPoints},
     {kConnect},
     {},
     true},
    {"another request's ad is not ours",
     kInfo,
     "",
     {Step::Connected, Step::OtherFullScreenAd},
     {kConnect, "requestFullScreenAd"},
     {},
     true},
    {"class-level id", {{"secretKey", "S1"}}, "C4", {}, {"connect C4 S1 logging off"}, {}, true},
    {"missing ids send the placeholders",
     {},
     "",
     {},
     {std::string("connect ") + kAppIdPlaceholder + " " + kSecretKeyPlaceholder + " logging off"},
     {},
     true},
};

TEST(NetworkBEventTest, InterstitialReportsTable) {
  NetworkBTable<NetworkBInterstitialEvent> table;
  for (const Row& row : kInterstitialRows) {
    table.Run(row);
  }
}

// The event goes out of scope after its connection succeeded; network.connections() must then be
// empty, no connect observer may remain, and a later display-ad answer must reach no delegate.
TEST(NetworkBEventTest, AnEventThatIsGoneHearsNothingMore) {
  ScriptedNetworkB network;
  ScopedPackage<NetworkBPackage> useNetwork(network);
  RecordingCustomEventDelegate mediation;
  {
    NetworkBBannerEvent event;
    event.setDelegate(&mediation);
    event.requestAd({320, 50}, kInfo);
    network.post(kNetworkBConnectSucceeded);
  }
  EXPECT_TRUE(network.connections().empty());
  EXPECT_EQ(DefaultNotificationCenter().ObserverCount(kNetworkBConnectSucceeded), 0);
  EXPECT_TRUE(network.answerDisplayAd(true));
  EXPECT_TRUE(mediation.reports.empty());
}

// The package hears of the closed ad while the event still listens, and may let the event go
// on any of those reports.
class ClosingMediation : public RecordingCustomEventDelegate {
 public:
  // Set by each test to read the event's listening() at the moment of a report.
  std::function<bool()> listening;
  std::function<void()> onReport;  // the package's answer to each closing report
  std::vector<bool> listeningAtReports;

  void bannerEventDidFinishAction() override { Closing("banner did finish action"); }
  void interstitialEventWillDisappear() override { Closing("interstitial will disappear"); }
  void interstitialEventDidDisappear() override { Closing("interstitial did disappear"); }

 private:
  // The listening state is read before onReport runs, because onReport may destroy the event.
  void Closing(const char* report) {
    reports.emplace_back(report);
    listeningAtReports.push_back(listening());
    if (onReport) {
      onReport();
    }
  }
};

// Requests, connects and closes the ad with no arrival in between; if constexpr picks the request
// call, since the two event types request differently.
template <class Event>
void CloseAd(Event& event, ScriptedNetworkB& network) {
  if constexpr (std::is_same_v<Event, NetworkBBannerEvent>) {
    event.requestAd({320, 50}, kInfo);
  } else {
    event.requestInterstitial(kInfo);
  }
  network.post(kNetworkBConnectSucceeded);
  network.post(kNetworkBAdViewClosed);
}

TEST(NetworkBEventTest, AClosedAdIsReportedBeforeTheEventStopsListening) {
  ScriptedNetworkB network;
  ScopedPackage<NetworkBPackage> useNetwork(network);
  {
    ClosingMediation mediation;
    NetworkBBannerEvent banner;
    banner.setDelegate(&mediation);
    // Captures the banner by reference, so each report reads its live state.
    mediation.listening = [&banner] { return banner.listening(); };
    CloseAd(banner, network);
    EXPECT_EQ(mediation.reports, Lines{"banner did finish action"});
    // A single true entry: the closing was reported while the banner still listened, and it stops
    // listening only afterwards.
    EXPECT_EQ(mediation.listeningAtReports, std::vector<bool>{true});
    EXPECT_FALSE(banner.listening());
  }
  {
    ClosingMediation mediation;
    NetworkBInterstitialEvent interstitial;
    interstitial.setDelegate(&mediation);
    mediation.listening = [&interstitial] { return interstitial.listening(); };
    CloseAd(interstitial, network);
    EXPECT_EQ(mediation.reports,
              (Lines{"interstitial will disappear", "interstitial did disappear"}));
    // Both interstitial closing reports come while it still listens.
    EXPECT_EQ(mediation.listeningAtReports, (std::vector<bool>{true, true}));
    EXPECT_FALSE(interstitial.listening());
  }
}

TEST(NetworkBEventTest, AnEventLetGoOnAClosingReportReportsNothingMore) {
  ScriptedNetworkB network;
  ScopedPackage<NetworkBPackage> useNetwork(network);
  {
    ClosingMediation mediation;
    auto banner = std::make_unique<NetworkBBannerEvent>();
    banner->setDelegate(&mediation);
    mediation.listening = [] { return true; };
    // Destroys the banner from inside its own closing report, while it is still handling the
    // notification.
    mediation.onReport = [&banner] { banner.reset(); };
    CloseAd(*banner, network);
    EXPECT_EQ(mediation.reports, Lines{"banner did finish action"});
  }
  {
    ClosingMediation mediation;
    auto interstitial = std::make_unique<NetworkBInterstitialEvent>();
    interstitial->setDelegate(&mediation);
    mediation.listening = [] { return true; };
    mediation.onReport = [&interstitial] { interstitial.reset(); };
    CloseAd(*interstitial, network);
    // The interstitial destroyed on "will disappear" must not go on to report "did disappear".
    EXPECT_EQ(mediation.reports, Lines{"interstitial will disappear"});
  }
  // With both events gone, nothing may still observe the closing notification.
  EXPECT_EQ(DefaultNotificationCenter().ObserverCount(kNetworkBAdViewClosed), 0);
}

}  // namespace
