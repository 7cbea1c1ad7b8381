#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AdMediationPackage.h"

// A test double of the ad-mediation package: records every call as one line ("loadBanner
// UNIT 320x50", "bannerGone UNIT", "loadInterstitial UNIT", "showInterstitial UNIT",
// "reportApplicationOpen ID") and keeps each request open until the test answers it, so the test
// chooses both the answer and its moment.
class ScriptedAdMediation : public AdMediationPackage {
 public:
  std::vector<std::string> calls;

  void loadBanner(AdBannerView& banner) override;
  void bannerGone(AdBannerView& banner) override;
  void loadInterstitial(AdInterstitialController& interstitial) override;
  void showInterstitial(AdInterstitialController& interstitial,
                        AdPresentingController& controller) override;
  void reportApplicationOpen(const std::string& applicationId) override;

  // The banner that asked last and has had no answer yet, or null.
  AdBannerView* pendingBanner() const;
  // Answers the pending banner; false when none is pending.
  bool answerBanner(bool loaded);
  // Answers the oldest unanswered interstitial request; false when none is pending.
  bool answerInterstitial(bool loaded);

 private:
  std::vector<AdBannerView*> m_pendingBanners;
  std::vector<AdInterstitialController*> m_pendingInterstitials;
};
