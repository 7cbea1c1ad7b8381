#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "ShellFixture.h"
#include "platform/ApplicationState.h"
#include "platform/RunLoop.h"
#include "platform/sdk/AdMediationPackage.h"
#include "platform/sdk/ScriptedAdMediation.h"
#include "platform/sdk/ScriptedPromotion.h"
#include "shell/DesktopLifecycle.h"
#include "shell/PromotionOpenRequester.h"

namespace {

// The whole application on a tablet, its ads on scripted packages.
class AdsLifecycleTest : public ShellFixture {
 protected:
  ~AdsLifecycleTest() override {
    m_app.reset();
    PromotionOpenRequester::dropSharedRequester();
  }

  long InterstitialRequests() const {
    return std::count(mediation.calls.begin(), mediation.calls.end(),
                      "loadInterstitial " + kTabletInterstitialUnit);
  }

  ScopedApplicationState state{kApplicationActive};
  ScopedServiceSettings settings{AdUnitSettings()};
  ScriptedAdMediation mediation;
  ScopedPackage<AdMediationPackage> useMediation{mediation};
  ScriptedPromotion promotion;
  ScopedPackage<PromotionPackage> usePromotion{promotion};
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
    {SDL_WINDOWEVENT_RESTORED, kApplicationActive, 2, 2},
    {SDL_WINDOWEVENT_FOCUS_LOST, kApplicationInactive, 2, 2},
    {SDL_WINDOWEVENT_FOCUS_GAINED, kApplicationActive, 2, 3},
};

void SendWindowEvent(DesktopLifecycle& lifecycle, Uint8 windowEvent) {
  SDL_WindowEvent event{};
  event.type = SDL_WINDOWEVENT;
  event.event = windowEvent;
  lifecycle.OnWindowEvent(event);
}

TEST_F(AdsLifecycleTest, ColdStartAndEveryReturnAskForOneInterstitialAndTellThePromotion) {
  SetCurrentDevice(*FindDeviceProfile("ipad"));
  m_app = std::make_unique<AppController>(m_loop);
  ASSERT_TRUE(m_app->didFinishLaunching(HeadlessGLSurface::Create(768, 1024)));
  DesktopLifecycle lifecycle(*m_app);
  lifecycle.Launched();
  EXPECT_EQ(InterstitialRequests(), 1) << "one at the cold start";
  EXPECT_EQ(CurrentApplicationState(), kApplicationActive);
  ASSERT_NE(PromotionOpenRequester::createSharedRequesterWithToken("T1", "S1"), nullptr);

  for (const LifecycleStep& step : kSteps) {
    SCOPED_TRACE(static_cast<int>(step.windowEvent));
    SendWindowEvent(lifecycle, step.windowEvent);
    EXPECT_EQ(CurrentApplicationState(), step.state);
    EXPECT_EQ(InterstitialRequests(), step.interstitials);
    EXPECT_EQ(promotion.calls.size(), step.opens);
  }
}

// The whole application on a tablet with the desktop's own mediation package, which creates
// the promotion's requester as the program runs; only the promotion network is scripted, to
// count its open requests.
class DesktopPromotionLifecycleTest : public ShellFixture {
 protected:
  ~DesktopPromotionLifecycleTest() override {
    m_app.reset();
    PromotionOpenRequester::dropSharedRequester();
  }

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

  ScopedApplicationState state{kApplicationActive};
  ScopedServiceSettings settings{Settings()};
  ScriptedPromotion promotion;
  ScopedPackage<PromotionPackage> usePromotion{promotion};
  OfflineAdMediation mediation;
  ScopedPackage<AdMediationPackage> useMediation{mediation};
};

TEST_F(DesktopPromotionLifecycleTest, EveryActivationSendsOneOpenRequestFromTheColdStartOn) {
  SetCurrentDevice(*FindDeviceProfile("ipad"));
  m_app = std::make_unique<AppController>(m_loop);
  ASSERT_TRUE(m_app->didFinishLaunching(HeadlessGLSurface::Create(768, 1024)));
  DesktopLifecycle lifecycle(*m_app);
  lifecycle.Launched();
  Passes();
  EXPECT_EQ(m_app->interstitialRequests(), 1);
  EXPECT_EQ(promotion.calls, std::vector<std::string>{"open T1 X1"}) << "the cold start";
  EXPECT_NE(PromotionOpenRequester::sharedRequester(), nullptr);

  for (const LifecycleStep& step : kSteps) {
    SCOPED_TRACE(static_cast<int>(step.windowEvent));
    SendWindowEvent(lifecycle, step.windowEvent);
    Passes();
    EXPECT_EQ(m_app->interstitialRequests(), step.interstitials);
    EXPECT_EQ(promotion.calls.size(), step.opens);
  }
}

}  // namespace
