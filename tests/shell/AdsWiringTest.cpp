/*
 * Checks that the shell's root view controller forwards banner calls to the shared ads wrapper,
 * with scripted mediation and phone settings in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/RunLoop.h"
#include "platform/sdk/ScriptedAdMediation.h"
#include "shell/AdsAllInOne.h"
#include "shell/RootViewController.h"

namespace {

TEST(AdsWiringTest, TheShellBridgesBannerCallsReachTheSharedWrapper) {
  AdsAllInOne::sharedManager().destroyBanner();  // one that an earlier test left
  ScopedDevice device("iphone");
  ScopedServiceSettings settings(AdUnitSettings());
  ScriptedAdMediation mediation;
  ScopedPackage<AdMediationPackage> useMediation(mediation);
  RunLoop loop;
  // The root controller is given no window, only a run loop; its banner calls must act on the
  // shared wrapper fetched below.
  RootViewController root(nullptr, loop);
  AdsAllInOne& ads = AdsAllInOne::sharedManager();

  root.createBanner(AdsAllInOne::kBottomCenter);
  ASSERT_NE(ads.adView(), nullptr);
  EXPECT_EQ(ads.bannerPosition(), AdsAllInOne::kBottomCenter);
  EXPECT_EQ(mediation.calls,
            std::vector<std::string>{"loadBanner " + kPhoneBannerUnit + " 320x50"});

  root.hideBanner(false);
  ASSERT_NE(ads.adView(), nullptr);
  EXPECT_TRUE(ads.adView()->hidden());
  root.hideBanner(true);
  EXPECT_EQ(ads.adView(), nullptr);
}

}  // namespace
