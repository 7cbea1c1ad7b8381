#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sdk/AdInterstitialController.h"
#include "platform/sdk/PackageInUse.h"

class AdBannerView;

// The ad-mediation package: it chooses and fetches the advertisements for the banner views
// and interstitials of the program. Reached through InUse<AdMediationPackage>(). Main thread
// only.
class AdMediationPackage {
 public:
  virtual ~AdMediationPackage() = default;

  // Fetches an advertisement for `banner`; answers through banner.deliverLoaded/Failed.
  virtual void loadBanner(AdBannerView& banner) = 0;
  // `banner` is being destroyed: nothing may reach it any more.
  virtual void bannerGone(AdBannerView& banner) = 0;
  // Fetches an advertisement for `interstitial`; answers through its deliver... calls.
  virtual void loadInterstitial(AdInterstitialController& interstitial) = 0;
  // Shows the loaded advertisement of `interstitial` over `controller`'s view.
  virtual void showInterstitial(AdInterstitialController& interstitial,
                                AdPresentingController& controller) = 0;
  // Tells the conversion tracker that the application identified by `applicationId` opened.
  virtual void reportApplicationOpen(const std::string& applicationId) = 0;

  // The package's one interstitial for `unitId`, created on first use.
  AdInterstitialController& interstitialFor(const std::string& unitId);

 private:
  std::map<std::string, std::unique_ptr<AdInterstitialController>> m_interstitials;
};

// Writes one line to the mediation package's log about `event` of `network` ("ads: network
// A: banner received"). Never pass an identifier or a key.
void MediationLog(const char* network, const char* event);

// The desktop stand-in: there is no ad network to ask, so every request fails at once ("no
// ad") and nothing is sent. Says once why ("ads: off (...)").
class OfflineAdMediation : public AdMediationPackage {
 public:
  void loadBanner(AdBannerView& banner) override;
  void bannerGone(AdBannerView& banner) override;
  void loadInterstitial(AdInterstitialController& interstitial) override;
  void showInterstitial(AdInterstitialController& interstitial,
                        AdPresentingController& controller) override;
  void reportApplicationOpen(const std::string& applicationId) override;
};
