/*
 * Drives AdsAllInOne against scripted ad-network packages that the fixture installs for each test.
 * It checks the banner waterfall from network A to network B, interstitials, the promotion
 * requester, offline networks and the log line about a missing banner unit. Each test sets service
 * settings first and only then builds AdsAllInOne on a FakePresenter. The scripted networks record
 * each call as a string and let the test choose when and how they answer.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/ApplicationState.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ServiceSettings.h"
#include "platform/TemporaryFolder.h"
#include "platform/sdk/AdMediationPackage.h"
#include "platform/sdk/NetworkAAd.h"
#include "platform/sdk/ScriptedNetworkA.h"
#include "platform/sdk/ScriptedNetworkB.h"
#include "platform/sdk/ScriptedPromotion.h"
#include "shell/AdsAllInOne.h"
#include "shell/PromotionOpenRequester.h"

namespace {

using Lines = std::vector<std::string>;

// std::map::merge leaves a key already in settings untouched and keeps that duplicate in extra, so
// an extra cannot override an ad-unit setting.
std::map<std::string, std::string> Settings(std::map<std::string, std::string> extra) {
  std::map<std::string, std::string> settings = AdUnitSettings();
  settings.merge(extra);
  return settings;
}

const std::map<std::string, std::string> kBothNetworks{{"networkA.appId", "A1"},
                                                       {"networkA.pid", "P1"},
                                                       {"networkB.appId", "B1"},
                                                       {"networkB.secretKey", "S1"}};

// The desktop's own mediation package asking scripted networks, as the settings configure
// them, for a wrapper of its own on a phone in portrait.
class DesktopMediationTest : public testing::Test {
 protected:
  // Pending loop work runs and the shared promotion requester is dropped before the members go, so
  // no callback or requester carries into the next test.
  ~DesktopMediationTest() override {
    MainRunLoop().RunPending(MainRunLoop().Now());
    PromotionOpenRequester::dropSharedRequester();
  }

  ScopedDevice device{"iphone"};
  ScopedApplicationState active{kApplicationActive};
  ScriptedNetworkA networkA;
  // Each ScopedPackage is declared after its network, so it is destroyed first and uninstalls
  // before the network it points to is gone.
  ScopedPackage<NetworkAPackage> useNetworkA{networkA};
  ScriptedNetworkB networkB;
  ScopedPackage<NetworkBPackage> useNetworkB{networkB};
  ScriptedPromotion promotion;
  ScopedPackage<PromotionPackage> usePromotion{promotion};
  // The desktop's package of this test alone, so that no interstitial's events outlive it.
  OfflineAdMediation mediation;
  ScopedPackage<AdMediationPackage> useMediation{mediation};
};

TEST_F(DesktopMediationTest, BannerFromTheFirstNetworkIsPlacedOnceItArrives) {
  ScopedServiceSettings settings(Settings(kBothNetworks));
  FakePresenter presenter;
  AdsAllInOne ads(&presenter);
  ads.createBanner(AdsAllInOne::kBottomCenter);
  // Until the session starts nothing is loaded; finishing it successfully makes A load a banner
  // with pid P1.
  EXPECT_EQ(networkA.calls, Lines{"startSession A1"});
  ASSERT_TRUE(networkA.finishSessionStart(true));
  EXPECT_EQ(networkA.calls, (Lines{"startSession A1", "load banner P1"}));
  ASSERT_NE(networkA.lastAd(), nullptr);

  networkA.lastAd()->deliverReceived();
  EXPECT_FALSE(ads.adView()->hidden());
  // The bottom-centre banner lands at y 430 on this portrait phone, and B is never asked.
  EXPECT_EQ(ads.adView()->frame().y, 430);
  EXPECT_TRUE(networkB.calls.empty()) << "the first network delivered";
}

TEST_F(DesktopMediationTest, EachNetworkIsAskedInTurnAndTheBannerHidesWhenAllFail) {
  ScopedServiceSettings settings(Settings(kBothNetworks));
  FakePresenter presenter;
  AdsAllInOne ads(&presenter);
  ads.createBanner(AdsAllInOne::kTopCenter);
  // A's session fails with code 9, so the waterfall moves on to B, and the banner stays visible
  // while B connects.
  ASSERT_TRUE(networkA.finishSessionStart(false, 9));
  EXPECT_EQ(networkB.calls, Lines{"connect B1 S1 logging off"});
  EXPECT_FALSE(ads.adView()->hidden()) << "still loading";

  networkB.post(kNetworkBConnectSucceeded);
  // B's failed answer exhausts the waterfall, and the banner view is then hidden instead of
  // destroyed.
  ASSERT_TRUE(networkB.answerDisplayAd(false));
  ASSERT_NE(ads.adView(), nullptr);
  EXPECT_TRUE(ads.adView()->hidden());
}

TEST_F(DesktopMediationTest, InterstitialFromTheSecondNetworkIsShownWhenItArrives) {
  // Only network B is configured, so the interstitial goes straight to B once it connects.
  ScopedServiceSettings settings(
      Settings({{"networkB.appId", "B1"}, {"networkB.secretKey", "S1"}}));
  FakePresenter presenter;
  AdsAllInOne ads(&presenter);
  ads.requestInterstitialAd();
  networkB.post(kNetworkBConnectSucceeded);
  EXPECT_EQ(networkB.calls, (Lines{"connect B1 S1 logging off", "requestFullScreenAd"}));

  // Swallows whatever the full-screen response prints.
  testing::internal::CaptureStdout();
  networkB.post(kNetworkBFullScreenAdResponse);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(networkB.calls.back(), "showFullScreenAd");
  EXPECT_TRUE(networkA.calls.empty()) << "network A is not configured";
}

TEST_F(DesktopMediationTest, ABannerReplacedBeforeItsAnswerHearsNothingOfIt) {
  ScopedServiceSettings settings(Settings(kBothNetworks));
  FakePresenter presenter;
  AdsAllInOne ads(&presenter);
  ads.createBanner(AdsAllInOne::kTopCenter);
  // Replaces the first banner before A's session has answered.
  ads.createBanner(AdsAllInOne::kBottomCenter);
  ASSERT_TRUE(networkA.finishSessionStart(true));  // the first banner's session
  ASSERT_NE(networkA.lastAd(), nullptr);
  networkA.lastAd()->deliverReceived();
  // The first waterfall's ad arrives after the replacement, but the top-centre banner stays at y
  // 0.
  EXPECT_EQ(ads.adView()->frame().y, 0) << "the second banner is not placed by the first's ad";
  EXPECT_TRUE(networkB.calls.empty());
  ads.destroyBanner();
  // Running the loop after destroyBanner lets the waterfalls let go of their ads, which clears
  // lastAd.
  MainRunLoop().RunPending(MainRunLoop().Now());
  EXPECT_EQ(networkA.lastAd(), nullptr) << "the banners' events went with their waterfalls";
}

TEST_F(DesktopMediationTest, PromotionRequesterComesWithTheFirstInterstitialRequest) {
  ScopedServiceSettings settings(Settings({{"promotion.token", "T1"}, {"promotion.secret", "X1"}}));
  FakePresenter presenter;
  AdsAllInOne ads(&presenter);
  ads.createBanner(AdsAllInOne::kTopCenter);
  EXPECT_TRUE(promotion.calls.empty()) << "a banner is not the promotion network's business";

  ads.requestInterstitialAd();
  ads.requestInterstitialAd();
  // Both interstitial requests are queued; the adapter opens only when the loop runs.
  EXPECT_TRUE(promotion.calls.empty()) << "the adapter runs when the service answers";
  MainRunLoop().RunPending(MainRunLoop().Now());
  EXPECT_EQ(promotion.calls, Lines{"open T1 X1"}) << "one requester for both requests";
  // A later activation reopens the same requester, giving a second identical call.
  DefaultNotificationCenter().Post(kApplicationDidBecomeActive);
  EXPECT_EQ(promotion.calls, Lines(2, "open T1 X1"));
}

TEST_F(DesktopMediationTest, WithoutNetworksOrWithTheDesktopsOwnEveryRequestFailsAtOnce) {
  const std::map<std::string, std::string> noNetworks;
  // Runs once with no networks and once with both; the offline packages scoped inside the loop
  // replace the fixture's scripted ones for that pass only.
  for (const auto* extra : {&noNetworks, &kBothNetworks}) {
    ScopedServiceSettings settings(Settings(*extra));
    OfflineNetworkA offlineA;
    ScopedPackage<NetworkAPackage> useOfflineA(offlineA);
    OfflineNetworkB offlineB;
    ScopedPackage<NetworkBPackage> useOfflineB(offlineB);
    FakePresenter presenter;
    AdsAllInOne ads(&presenter);
    testing::internal::CaptureStdout();
    ads.createBanner(AdsAllInOne::kTopCenter);
    ads.requestInterstitialAd();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(ads.adView(), nullptr);
    EXPECT_TRUE(ads.adView()->hidden());
  }
  // The scripted networks, shadowed on both passes, saw no calls.
  EXPECT_TRUE(networkA.calls.empty());
  EXPECT_TRUE(networkB.calls.empty());
}

// With only a full-screen unit for this device, read from the file named on the command line,
// the line about the missing banner unit names that file and says what stays on.
TEST_F(DesktopMediationTest, AMissingBannerUnitIsSaidWithTheFileReadAndWhatIsOn) {
  TemporaryFolder folder;
  // The file configures only a phone interstitial unit and network A, so banners have no unit on
  // this device.
  const std::string named = folder.Write("mine.ini",
                                         "[ads]\n"
                                         "phoneInterstitial = " +
                                             std::string(kPhoneInterstitialUnit) +
                                             "\n"
                                             "[networkA]\n"
                                             "appId = A1\n");
  SetServicesFile(named);
  FakePresenter presenter;
  AdsAllInOne ads(&presenter);
  testing::internal::CaptureStdout();
  ads.requestInterstitialAd();
  ads.createBanner(AdsAllInOne::kTopCenter);
  ads.createBanner(AdsAllInOne::kTopCenter);
  const std::string log = testing::internal::GetCapturedStdout();
  // The services file is reset before the expectations, so a failure cannot leave it set for later
  // tests.
  SetServicesFile("");
  EXPECT_EQ(networkA.calls.size(), 1u) << "the interstitial was asked for";
  // The line must name the file actually read, not services.ini, and must say that full-screen ads
  // stay on rather than reporting all ads off.
  EXPECT_NE(log.find("ad banners: off (no banner unit for this device in " + named +
                     "; full-screen ads are on)\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("ads: off"), std::string::npos) << log;
  EXPECT_EQ(log.find("services.ini"), std::string::npos) << log;
}

}  // namespace
