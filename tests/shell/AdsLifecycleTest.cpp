#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "LifecycleFixture.h"
#include "platform/ApplicationState.h"
#include "platform/RunLoop.h"
#include "platform/sdk/AdMediationPackage.h"
#include "platform/sdk/ScriptedAdMediation.h"
#include "platform/sdk/ScriptedPromotion.h"
#include "shell/PromotionOpenRequester.h"

namespace {

// The whole application on a tablet, made active and sent window events as the desktop does;
// the promotion network is scripted to count its open requests. Each test chooses the
// mediation package.
class AdsLifecycleFixture : public LifecycleFixture {
 protected:
  // Before the packages of the derived fixtures go.
  void TearDown() override {
    m_lifecycle.reset();
    m_app.reset();
    PromotionOpenRequester::dropSharedRequester();
  }

  ScopedApplicationState state{kApplicationActive};
  ScriptedPromotion promotion;
  ScopedPackage<PromotionPackage> usePromotion{promotion};
};

// The ads on a scripted mediation package.
class AdsLifecycleTest : public AdsLifecycleFixture {
 protected:
  long InterstitialRequests() const {
    return std::count(mediation.calls.begin(), mediation.calls.end(),
                      "loadInterstitial " + kTabletInterstitialUnit);
  }

  ScopedServiceSettings settings{AdUnitSettings()};
  ScriptedAdMediation mediation;
  ScopedPackage<AdMediationPackage> useMediation{mediation};
};

// One window event after another, and what the ads see after each: the application state,
// the interstitial requests and the promotion's open requests so far.
struct LifecycleStep {
  Uint8 windowEvent;
  ApplicationState state;
  long interstitials;
  size_t opens;
};

const LifecycleStep kSteps[] = {
    {SDL_WINDOWEVENT_FOCUS_LOST, kApplicationInactive, 1, 1},
    {SDL_WINDOWEVENT_MINIMIZED, kApplicationBackground, 1, 1},
    // Restored, the window waits for the window manager to give it back its focus.
    {SDL_WINDOWEVENT_RESTORED, kApplicationInactive, 2, 1},
    {SDL_WINDOWEVENT_FOCUS_GAINED, kApplicationActive, 2, 2},
    {SDL_WINDOWEVENT_FOCUS_LOST, kApplicationInactive, 2, 2},
    {SDL_WINDOWEVENT_FOCUS_GAINED, kApplicationActive, 2, 3},
};

TEST_F(AdsLifecycleTest, ColdStartAndEveryReturnAskForOneInterstitialAndTellThePromotion) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnTablet());
  EXPECT_EQ(InterstitialRequests(), 1) << "one at the cold start";
  EXPECT_EQ(CurrentApplicationState(), kApplicationActive);
  ASSERT_NE(PromotionOpenRequester::createSharedRequesterWithToken("T1", "S1"), nullptr);

  for (const LifecycleStep& step : kSteps) {
    SCOPED_TRACE(static_cast<int>(step.windowEvent));
    SendWindowEvent(step.windowEvent);
    EXPECT_EQ(CurrentApplicationState(), step.state);
    EXPECT_EQ(InterstitialRequests(), step.interstitials);
    EXPECT_EQ(promotion.calls.size(), step.opens);
  }
}

// The ads on the desktop's own mediation package, which creates the promotion's requester as
// the program runs.
class DesktopPromotionLifecycleTest : public AdsLifecycleFixture {
 protected:
  static std::map<std::string, std::string> Settings() {
    std::map<std::string, std::string> settings = AdUnitSettings();
    settings.insert({{"promotion.token", "T1"}, {"promotion.secret", "X1"}});
    return settings;
  }

  // A few passes of the desktop's loop: the application's frames and the packages' turns.
  void Passes() {
    for (int pass = 0; pass < 3; ++pass) {
      Refresh();
      MainRunLoop().RunPending(MainRunLoop().Now());
    }
  }

  ScopedServiceSettings settings{Settings()};
  OfflineAdMediation mediation;
  ScopedPackage<AdMediationPackage> useMediation{mediation};
};

TEST_F(DesktopPromotionLifecycleTest, EveryActivationSendsOneOpenRequestFromTheColdStartOn) {
  ASSERT_NO_FATAL_FAILURE(LaunchOnTablet());
  Passes();
  EXPECT_EQ(m_app->interstitialRequests(), 1);
  EXPECT_EQ(promotion.calls, std::vector<std::string>{"open T1 X1"}) << "the cold start";
  EXPECT_NE(PromotionOpenRequester::sharedRequester(), nullptr);

  for (const LifecycleStep& step : kSteps) {
    SCOPED_TRACE(static_cast<int>(step.windowEvent));
    SendWindowEvent(step.windowEvent);
    Passes();
    EXPECT_EQ(m_app->interstitialRequests(), step.interstitials);
    EXPECT_EQ(promotion.calls.size(), step.opens);
  }
}

}  // namespace
