/*
 * Tests the banner, interstitial and location wrapper against scripted mediation and location
 * packages, each test driving a request and then answering it by hand with answerBanner or
 * answerInterstitial. The fixture installs a device profile, the four configured units and both
 * scripted packages before it builds the wrapper over a fake presenter. Every package request is
 * recorded as a text line in the scripted package's calls list, so most assertions compare those
 * lines or the banner view the wrapper holds. The last test builds its own wrapper with no
 * settings to check how it behaves with nothing configured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/sdk/AdBannerView.h"
#include "platform/sdk/ScriptedAdMediation.h"
#include "platform/sdk/ScriptedLocationService.h"
#include "shell/AdsAllInOne.h"
#include "shell/ShellPresentingController.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A wrapper of its own on scripted packages, with every unit configured, on a phone in
// portrait unless the test says otherwise.
class AdsAllInOneTest : public testing::Test {
 protected:
  // Members are built in declaration order and destroyed in reverse, so the device, settings and
  // packages are in place before `ads` is constructed and are still in place when it is destroyed;
  // moving `ads` above them would break that.
  ScopedDevice device{"iphone"};
  ScopedServiceSettings settings{AdUnitSettings()};
  ScriptedAdMediation mediation;
  ScopedPackage<AdMediationPackage> useMediation{mediation};
  ScriptedLocationService location;
  ScopedPackage<LocationService> useLocation{location};
  FakePresenter presenter;
  AdsAllInOne ads{&presenter};
};

// One expected placement: the device profile name, the orientation the presenter reports, the
// position code passed to createBanner, and the frame and autoresizing mask the banner must have
// once its ad has loaded.
struct PlacementCase {
  const char* device;
  int orientation;
  int position;
  AdFrame frame;
  int mask;
};

// Worked out by hand from the screen (320 x 480 or 768 x 1024 points, long and short sides
// exchanged in landscape) and the banner (320 x 50 or 728 x 90).
const PlacementCase kPlacements[] = {
    {"iphone", 1, 0, {0, 0, 320, 50}, 36},    {"iphone", 1, 1, {0, 0, 320, 50}, 37},
    {"iphone", 1, 2, {0, 0, 320, 50}, 33},    {"iphone", 1, 3, {0, 215, 320, 50}, 45},
    {"iphone", 1, 4, {0, 430, 320, 50}, 12},  {"iphone", 1, 5, {0, 430, 320, 50}, 13},
    {"iphone", 1, 6, {0, 430, 320, 50}, 9},   {"iphone", 2, 5, {0, 430, 320, 50}, 13},
    {"iphone", 3, 0, {0, 0, 320, 50}, 36},    {"iphone", 3, 1, {80, 0, 320, 50}, 37},
    {"iphone", 3, 2, {160, 0, 320, 50}, 33},  {"iphone", 3, 3, {80, 135, 320, 50}, 45},
    {"iphone", 3, 4, {0, 270, 320, 50}, 12},  {"iphone", 3, 5, {80, 270, 320, 50}, 13},
    {"iphone", 4, 6, {160, 270, 320, 50}, 9}, {"ipad", 1, 0, {0, 0, 728, 90}, 36},
    {"ipad", 1, 1, {20, 0, 728, 90}, 37},     {"ipad", 1, 2, {40, 0, 728, 90}, 33},
    {"ipad", 1, 3, {20, 467, 728, 90}, 45},   {"ipad", 1, 4, {0, 934, 728, 90}, 12},
    {"ipad", 1, 5, {20, 934, 728, 90}, 13},   {"ipad", 1, 6, {40, 934, 728, 90}, 9},
    {"ipad", 3, 0, {0, 0, 728, 90}, 36},      {"ipad", 3, 1, {148, 0, 728, 90}, 37},
    {"ipad", 3, 2, {296, 0, 728, 90}, 33},    {"ipad", 3, 3, {148, 339, 728, 90}, 45},
    {"ipad", 3, 4, {0, 678, 728, 90}, 12},    {"ipad", 4, 5, {148, 678, 728, 90}, 13},
    {"ipad", 3, 6, {296, 678, 728, 90}, 9},
};

// Every row reuses the fixture's wrapper, and each createBanner replaces the previous banner, so
// the rows do not depend on one another. The rows show codes 0 to 6 running from top-left through
// top-centre, top-right and centre to bottom-left, bottom-centre and bottom-right. For example,
// iphone at orientation 3 with code 3 gives a 480 x 320 screen, so x = (480 - 320) / 2 = 80 and y
// = (320 - 50) / 2 = 135.
TEST_F(AdsAllInOneTest, LoadedBannerTakesThePlaceOfItsPositionCode) {
  for (const PlacementCase& row : kPlacements) {
    SCOPED_TRACE(std::string(row.device) + " orientation " + std::to_string(row.orientation) +
                 " position " + std::to_string(row.position));
    // Switches the profile only for this row; the destructor puts the fixture's iphone back at the
    // end of each iteration.
    ScopedDevice rowDevice(row.device);
    presenter.orientation = row.orientation;
    ads.createBanner(row.position);
    ASSERT_NE(ads.adView(), nullptr);
    // Placement is checked only after the answer, because the banner is positioned when its ad
    // arrives.
    ASSERT_TRUE(mediation.answerBanner(true));

    const AdFrame frame = ads.adView()->frame();
    EXPECT_EQ(frame.x, row.frame.x);
    EXPECT_EQ(frame.y, row.frame.y);
    EXPECT_EQ(frame.width, row.frame.width);
    EXPECT_EQ(frame.height, row.frame.height);
    EXPECT_EQ(ads.adView()->autoresizingMask(), row.mask);
    EXPECT_FALSE(ads.adView()->hidden());
  }
}

// Codes outside 0 to 6, whether above the range or negative, must leave the frame and mask exactly
// as the package set them.
TEST_F(AdsAllInOneTest, UnknownPositionCodeLeavesTheBannerWhereThePackagePutIt) {
  for (const int position : {7, -1}) {
    ads.createBanner(position);
    // The values are set on the pending banner before the answer, so a wrapper that repositioned
    // the banner on load would overwrite them and the test would fail.
    mediation.pendingBanner()->setFrame({5, 6, 320, 50});
    mediation.pendingBanner()->setAutoresizingMask(2);
    ASSERT_TRUE(mediation.answerBanner(true));
    EXPECT_EQ(ads.adView()->frame().x, 5);
    EXPECT_EQ(ads.adView()->frame().y, 6);
    EXPECT_EQ(ads.adView()->autoresizingMask(), 2);
    EXPECT_FALSE(ads.adView()->hidden());
  }
}

// The phone-class profiles (iphone, ipod, iphone5) must all ask for the phone unit at 320x50, and
// only ipad for the tablet unit at 728x90.
TEST_F(AdsAllInOneTest, BannerAsksForTheDeviceUnitHeldToPortraitInThePresentersView) {
  struct Case {
    const char* device;
    std::string call;
  };
  const Case cases[] = {{"iphone", "loadBanner " + kPhoneBannerUnit + " 320x50"},
                        {"ipod", "loadBanner " + kPhoneBannerUnit + " 320x50"},
                        {"iphone5", "loadBanner " + kPhoneBannerUnit + " 320x50"},
                        {"ipad", "loadBanner " + kTabletBannerUnit + " 728x90"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.device);
    ScopedDevice rowDevice(row.device);
    // The calls are cleared for each row, so calls.back() is the load request sent by this row's
    // createBanner.
    mediation.calls.clear();
    ads.createBanner(AdsAllInOne::kBottomCenter);
    ASSERT_NE(ads.adView(), nullptr);
    EXPECT_EQ(mediation.calls.back(), row.call);
    EXPECT_EQ(ads.adView()->lockedOrientation(), 1);
    EXPECT_EQ(ads.adView()->superview(), &presenter);
    EXPECT_EQ(ads.adView()->delegate(), &ads);
    EXPECT_EQ(ads.bannerPosition(), AdsAllInOne::kBottomCenter);
    EXPECT_EQ(ads.presentingController(), &presenter);
  }
}

// The presenter named last holds the next banner and presents the advertisements' own pages;
// their coming and going changes nothing of the banner.
TEST_F(AdsAllInOneTest, ThePresenterNamedLastTakesTheNextBannerAndTheModalPages) {
  // Three presenters are named in turn: another one, none, and the first one again. Naming none
  // makes the shell's controller the presenter. After each modal page opens and closes, the banner
  // must be the same object, at the same y, visible and still refreshing.
  FakePresenter other;
  const struct {
    const char* name;
    AdPresentingController* named;
    AdPresentingController* expected;
  } cases[] = {
      {"another", &other, &other},
      {"none: the shell", nullptr, &ShellPresentingController()},
      {"the first again", &presenter, &presenter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads.initializeView(c.named);
    EXPECT_EQ(ads.presentingController(), c.expected);
    ads.createBanner(AdsAllInOne::kBottomCenter);
    ASSERT_TRUE(mediation.answerBanner(true));
    AdBannerView& banner = *ads.adView();
    EXPECT_EQ(banner.superview(), c.expected);
    const AdFrame placed = banner.frame();
    ads.bannerWillPresentModal(banner);
    ads.bannerDidDismissModal(banner);
    EXPECT_EQ(ads.adView(), &banner);
    EXPECT_EQ(banner.frame().y, placed.y);
    EXPECT_FALSE(banner.hidden());
    EXPECT_TRUE(banner.refreshing());
  }
}

// The second create reports the first banner gone before it sends its own load, and only that load
// is still pending. Its y of 430 is 480 - 50, the bottom-centre of a portrait phone.
TEST_F(AdsAllInOneTest, CreatingTwiceDestroysTheFirstBannerAndKeepsOne) {
  ads.createBanner(AdsAllInOne::kTopCenter);
  ads.createBanner(AdsAllInOne::kBottomCenter);

  const std::string load = "loadBanner " + kPhoneBannerUnit + " 320x50";
  EXPECT_EQ(mediation.calls,
            (std::vector<std::string>{load, "bannerGone " + kPhoneBannerUnit, load}));
  ASSERT_TRUE(mediation.answerBanner(true));
  EXPECT_FALSE(mediation.answerBanner(true)) << "the first banner's request died with it";
  EXPECT_EQ(ads.adView()->frame().y, 430);
}

// hideBanner(false) keeps the view but hides it and stops its refresh, while hideBanner(true)
// drops the view. With no view left, show, hide and destroy do nothing, and a later create works
// normally.
TEST_F(AdsAllInOneTest, HideKeepsTheBannerStoppedAndShowBringsItBack) {
  ads.createBanner(AdsAllInOne::kTopCenter);
  ASSERT_TRUE(mediation.answerBanner(true));
  AdBannerView* const banner = ads.adView();

  ads.hideBanner(false);
  EXPECT_EQ(ads.adView(), banner);
  EXPECT_TRUE(banner->hidden());
  EXPECT_FALSE(banner->refreshing());

  ads.showBanner();
  EXPECT_EQ(ads.adView(), banner);
  EXPECT_FALSE(banner->hidden());
  EXPECT_TRUE(banner->refreshing());

  ads.hideBanner(true);
  EXPECT_EQ(ads.adView(), nullptr);
  ads.showBanner();
  ads.hideBanner(false);
  ads.destroyBanner();
  EXPECT_EQ(ads.adView(), nullptr) << "no banner, nothing to show, hide or destroy";

  ads.createBanner(AdsAllInOne::kTopCenter);
  ASSERT_NE(ads.adView(), nullptr);
  ASSERT_TRUE(mediation.answerBanner(true));
  EXPECT_FALSE(ads.adView()->hidden()) << "a banner comes back after destroy and create";
}

// A hidden state set while the ad is loading survives the load and any refresh. Only showBanner
// clears it, or a new createBanner, whose banner appears once it has loaded.
TEST_F(AdsAllInOneTest, ABannerHiddenWhileItLoadsStaysHiddenUntilShown) {
  ads.createBanner(AdsAllInOne::kBottomCenter);
  ads.hideBanner(false);
  ASSERT_TRUE(mediation.answerBanner(true));
  EXPECT_TRUE(ads.adView()->hidden()) << "the ad arrived after the banner was hidden";
  EXPECT_EQ(ads.adView()->frame().y, 430) << "placed all the same";

  // Sends another load, which the following answerBanner delivers; the banner must stay hidden
  // through it.
  ads.refreshAd(std::nullopt);
  ASSERT_TRUE(mediation.answerBanner(true));
  EXPECT_TRUE(ads.adView()->hidden());

  ads.showBanner();
  EXPECT_FALSE(ads.adView()->hidden());
  ads.refreshAd(std::nullopt);
  ASSERT_TRUE(mediation.answerBanner(true));
  EXPECT_FALSE(ads.adView()->hidden());

  ads.hideBanner(false);
  ads.createBanner(AdsAllInOne::kTopCenter);
  ASSERT_TRUE(mediation.answerBanner(true));
  EXPECT_FALSE(ads.adView()->hidden()) << "a new banner shows once it has loaded";
}

// A failed load keeps the view but hides it. A close request sent through the banner's delegate
// destroys the view altogether.
TEST_F(AdsAllInOneTest, FailedBannerStaysHiddenAndAClosingOneIsDestroyed) {
  ads.createBanner(AdsAllInOne::kTopCenter);
  ASSERT_TRUE(mediation.answerBanner(false));
  ASSERT_NE(ads.adView(), nullptr);
  EXPECT_TRUE(ads.adView()->hidden());

  ads.createBanner(AdsAllInOne::kTopCenter);
  ASSERT_TRUE(mediation.answerBanner(true));
  ads.adView()->delegate()->bannerShouldClose(*ads.adView());
  EXPECT_EQ(ads.adView(), nullptr);
}

// Size types 0 to 3 select the four banner sizes, and the given unit replaces the configured one.
// Only 320x50 and 728x90 expect a locked orientation of 1; the other two expect 0.
TEST_F(AdsAllInOneTest, BannerOfAChosenSizeAndUnit) {
  struct Case {
    int sizeType;
    const char* size;
    int lockedOrientation;
  };
  const Case cases[] = {{0, "320x50", 1}, {1, "300x250", 0}, {2, "728x90", 1}, {3, "160x600", 0}};
  const std::string unit(32, 'e');
  for (const Case& row : cases) {
    SCOPED_TRACE(row.sizeType);
    ads.createBanner(row.sizeType, AdsAllInOne::kBottomRight, unit);
    ASSERT_NE(ads.adView(), nullptr);
    EXPECT_EQ(mediation.calls.back(), "loadBanner " + unit + " " + row.size);
    EXPECT_EQ(ads.adView()->lockedOrientation(), row.lockedOrientation);
  }
  mediation.calls.clear();
  // Size type 4 is outside the table, so the mediation package receives no request at all.
  ads.createBanner(4, AdsAllInOne::kBottomRight, unit);
  EXPECT_TRUE(mediation.calls.empty()) << "another size type creates no banner";
}

// Refreshing with no banner sends nothing. With a banner, keywords given to a refresh stay on it
// when a later refresh passes none. The 3 calls are the create's load plus one load for each
// refresh.
TEST_F(AdsAllInOneTest, RefreshAsksTheBannerAgainWithTheKeywords) {
  ads.refreshAd("chess");
  EXPECT_TRUE(mediation.calls.empty()) << "no banner, nothing to refresh";

  ads.createBanner(AdsAllInOne::kTopCenter);
  ads.refreshAd("chess,games");
  EXPECT_EQ(ads.adView()->keywords(), "chess,games");
  ads.refreshAd(std::nullopt);
  EXPECT_EQ(ads.adView()->keywords(), "chess,games");
  EXPECT_EQ(mediation.calls.size(), 3u);
}

// The interstitial unit follows the device profile. The answer itself triggers the show, and the
// show consumes the interstitial, so it is no longer ready.
TEST_F(AdsAllInOneTest, InterstitialIsShownAsSoonAsItHasLoaded) {
  for (const char* name : {"iphone", "ipad"}) {
    SCOPED_TRACE(name);
    ScopedDevice rowDevice(name);
    mediation.calls.clear();
    const std::string unit =
        std::string(name) == "ipad" ? kTabletInterstitialUnit : kPhoneInterstitialUnit;
    ads.requestInterstitialAd();
    EXPECT_EQ(mediation.calls, std::vector<std::string>{"loadInterstitial " + unit});

    // Captures the console during the answer so the wrapper's output does not reach the test log;
    // the text is then discarded.
    CaptureStdout();
    ASSERT_TRUE(mediation.answerInterstitial(true));
    GetCapturedStdout();
    EXPECT_EQ(mediation.calls.back(), "showInterstitial " + unit);
    EXPECT_FALSE(mediation.interstitialFor(unit).ready()) << "shown once";
  }
}

// A failed interstitial is neither retried nor shown. Asking to show it prints a notice instead of
// calling the package, and a fresh request afterwards loads and shows normally.
TEST_F(AdsAllInOneTest, FailedInterstitialShowsNothingAndALaterRequestWorks) {
  ads.requestInterstitialAd();
  ASSERT_TRUE(mediation.answerInterstitial(false));
  EXPECT_EQ(mediation.calls.size(), 1u) << "not retried, not shown";

  CaptureStdout();
  ads.showInterstitialAd();
  EXPECT_EQ(GetCapturedStdout(), "ads: interstitial ad is not yet loaded\n");
  EXPECT_EQ(mediation.calls.size(), 1u);

  ads.requestInterstitialAd();
  CaptureStdout();
  ASSERT_TRUE(mediation.answerInterstitial(true));
  GetCapturedStdout();
  EXPECT_EQ(mediation.calls.back(), "showInterstitial " + kPhoneInterstitialUnit);
}

// Turning location support on a second time sends no second start. While updates run, a report
// reaches the wrapper and the current banner, and it is handed to each new banner and
// interstitial. Turning support off stops the updates, so a report then reaches nothing, and
// banners created afterwards carry no location.
TEST_F(AdsAllInOneTest, LocationReachesTheBannerAndTheInterstitialWhileSupportIsOn) {
  ads.createBanner(AdsAllInOne::kTopCenter);
  ads.enableLocationSupport(true);
  ASSERT_NE(ads.locationManager(), nullptr);
  EXPECT_TRUE(ads.locationEnabled());
  EXPECT_EQ(ads.locationManager()->distanceFilter(), 100.0);
  EXPECT_EQ(ads.locationManager()->desiredAccuracy(), kLocationAccuracyBest);
  EXPECT_TRUE(ads.locationManager()->updating());
  ads.enableLocationSupport(true);
  EXPECT_EQ(location.calls, (std::vector<std::string>{"enabled", "startUpdating"}));

  EXPECT_EQ(location.report({48.85, 2.35}), 1);
  ASSERT_TRUE(ads.lastKnownLocation().has_value());
  EXPECT_EQ(ads.lastKnownLocation()->latitude, 48.85);
  ASSERT_TRUE(ads.adView()->location().has_value());
  EXPECT_EQ(ads.adView()->location()->longitude, 2.35);

  ads.createBanner(AdsAllInOne::kTopCenter);
  ASSERT_TRUE(ads.adView()->location().has_value()) << "a new banner starts with the location";
  ads.requestInterstitialAd();
  EXPECT_TRUE(mediation.interstitialFor(kPhoneInterstitialUnit).location().has_value());

  ads.enableLocationSupport(false);
  EXPECT_FALSE(ads.locationEnabled());
  EXPECT_EQ(ads.locationManager(), nullptr);
  EXPECT_EQ(location.calls.back(), "stopUpdating");
  EXPECT_EQ(location.report({1, 1}), 0);
  ads.createBanner(AdsAllInOne::kTopCenter);
  EXPECT_FALSE(ads.adView()->location().has_value()) << "support off: no location passed on";
}

// When location services are refused, only the enabled query is made: no updates start and the
// support flag falls back to off.
TEST_F(AdsAllInOneTest, LocationSupportSwitchesItselfOffWhenServicesAreRefused) {
  location.enabledAnswer = false;
  ads.enableLocationSupport(true);
  EXPECT_FALSE(ads.locationEnabled());
  EXPECT_EQ(ads.locationManager(), nullptr);
  EXPECT_EQ(location.calls, std::vector<std::string>{"enabled"});
}

// The application id passes through to the package unchanged.
TEST_F(AdsAllInOneTest, ApplicationOpenGoesToTheConversionTracker) {
  ads.reportApplicationOpen("412345678");
  EXPECT_EQ(mediation.calls, std::vector<std::string>{"reportApplicationOpen 412345678"});
}

// Neither configured value is used: the requests go out with an empty unit, and the output must
// not contain either value, only the setting's key.
TEST_F(AdsAllInOneTest, AMalformedUnitIsIgnoredAndNamedOnlyByItsKey) {
  ScopedServiceSettings hostile({{"ads.phoneBanner", "secret-looking value\n"},
                                 {"ads.phoneInterstitial", std::string(32, 'A')}});
  CaptureStdout();
  ads.createBanner(AdsAllInOne::kTopCenter);
  ads.requestInterstitialAd();
  const std::string output = GetCapturedStdout();
  EXPECT_EQ(mediation.calls, (std::vector<std::string>{"loadBanner  320x50", "loadInterstitial "}));
  EXPECT_EQ(output.find("secret-looking"), std::string::npos) << output;
  EXPECT_EQ(output.find("AAAA"), std::string::npos) << output;
}

// The desktop stand-ins answer at once, so the banner is hidden before createBanner returns.
TEST(AdsOfflineTest, DesktopAnswersNoAdAtOnceAndSendsNothing) {
  // Empty settings on the desktop package: the banner's failure arrives inside createBanner, so
  // the view already exists hidden, and location support ends up off.
  ScopedServiceSettings none({});
  FakePresenter presenter;
  AdsAllInOne ads(&presenter);
  CaptureStdout();
  ads.createBanner(AdsAllInOne::kTopCenter);
  ads.requestInterstitialAd();
  ads.enableLocationSupport(true);
  GetCapturedStdout();
  ASSERT_NE(ads.adView(), nullptr);
  EXPECT_TRUE(ads.adView()->hidden());
  EXPECT_FALSE(ads.locationEnabled());
}

}  // namespace
