#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AdsTestSupport.h"
#include "ShellFixture.h"
#include "platform/ApplicationState.h"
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
    SDL_WindowEvent event{};
    event.type = SDL_WINDOWEVENT;
    event.event = step.windowEvent;
    lifecycle.OnWindowEvent(event);
    EXPECT_EQ(CurrentApplicationState(), step.state);
    EXPECT_EQ(InterstitialRequests(), step.interstitials);
    EXPECT_EQ(promotion.calls.size(), step.opens);
  }
}

}  // namespace
