#include "platform/sdk/AdMediationPackage.h"

#include <cstdio>

#include "platform/ServiceSettings.h"
#include "platform/sdk/AdBannerView.h"

namespace {

void SayOff(const std::string& unitId) {
  ServiceOff("ads", unitId.empty() ? "no ad units in services.ini; no ad is shown"
                                   : "the desktop has no ad network; no ad is shown");
}

}  // namespace

template <>
AdMediationPackage& OfflinePackage<AdMediationPackage>() {
  static OfflineAdMediation offline;
  return offline;
}

AdInterstitialController& AdMediationPackage::interstitialFor(const std::string& unitId) {
  std::unique_ptr<AdInterstitialController>& slot = m_interstitials[unitId];
  if (!slot) {
    slot = std::make_unique<AdInterstitialController>(unitId);
  }
  return *slot;
}

void MediationLog(const char* network, const char* event) {
  std::printf("ads: %s: %s\n", network, event);
}

void OfflineAdMediation::loadBanner(AdBannerView& banner) {
  SayOff(banner.unitId());
  banner.deliverFailed();
}

void OfflineAdMediation::bannerGone(AdBannerView&) {}

void OfflineAdMediation::loadInterstitial(AdInterstitialController& interstitial) {
  SayOff(interstitial.unitId());
  interstitial.deliverFailed();
}

void OfflineAdMediation::showInterstitial(AdInterstitialController&, AdPresentingController&) {}

void OfflineAdMediation::reportApplicationOpen(const std::string&) {
  ServiceOff("ads conversion tracking", "the desktop sends nothing");
}
