#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdInterstitialController.h"
#include "platform/sdk/MediationWaterfall.h"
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

// The desktop stand-in. It asks the networks that the services settings configure
// (MediatedNetworks), one after another, through their events, and runs the promotion
// network's adapter at the next turn of the run loop after each interstitial request when
// [promotion] has a token and a secret.
// The networks' own desktop stand-ins are offline, so every request ends in "no ad" and
// nothing is sent. Without a unit or networks a request fails at once, and a line says why,
// once, and which kind of advertisement is on all the same.
class OfflineAdMediation : public AdMediationPackage {
 public:
  OfflineAdMediation();
  ~OfflineAdMediation() override;

  void loadBanner(AdBannerView& banner) override;
  void bannerGone(AdBannerView& banner) override;
  void loadInterstitial(AdInterstitialController& interstitial) override;
  void showInterstitial(AdInterstitialController& interstitial,
                        AdPresentingController& controller) override;
  void reportApplicationOpen(const std::string& applicationId) override;

 private:
  // Starts a waterfall for `slot` (a banner view or an interstitial), replacing its last one.
  template <class Slot>
  void Fill(Slot& slot);
  // A waterfall that is done may still be answering up the stack: it goes at the next turn of
  // the run loop.
  void Retire(const void* slot);
  // Says once that banners (or full-screen ads) are off for want of a unit, and whether the
  // other kind is on.
  void SayNoUnit(bool banner);

  std::map<const void*, std::unique_ptr<MediationWaterfall>> m_waterfalls;
  std::vector<std::unique_ptr<MediationWaterfall>> m_retired;
  std::shared_ptr<int> m_alive = std::make_shared<int>();
  // A request of the kind came with a unit: that kind of advertisement is on.
  bool m_bannerUnitAsked = false;
  bool m_interstitialUnitAsked = false;
};
