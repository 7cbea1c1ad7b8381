#pragma once

#include <memory>
#include <vector>

#include "platform/sdk/AdCustomEvent.h"
#include "platform/sdk/AdCustomEventRegistry.h"

class AdBannerView;
class AdInterstitialController;

// Fills one banner view or one interstitial from the configured networks, one after
// another: each network's event is asked in turn until one delivers; when none does, the slot
// is told it failed. The events' reports become the slot's answers. Main thread only.
class MediationWaterfall : public BannerCustomEventDelegate,
                           public InterstitialCustomEventDelegate {
 public:
  MediationWaterfall(AdBannerView& banner, std::vector<MediatedNetwork> networks);
  MediationWaterfall(AdInterstitialController& interstitial, std::vector<MediatedNetwork> networks);
  MediationWaterfall(const MediationWaterfall&) = delete;
  MediationWaterfall& operator=(const MediationWaterfall&) = delete;

  // Asks the first network. Its answer may come before this returns.
  void Start();
  // Shows the interstitial that an event delivered.
  void Show(AdPresentingController& controller);
  // The slot is gone or asks again: later reports of the events reach nobody.
  void Abandon();

  // BannerCustomEventDelegate
  void bannerEventDidLoad(const void* adView) override;
  void bannerEventDidFail(const AdError* error) override;
  void bannerEventWillBeginAction() override;
  void bannerEventDidFinishAction() override;

  // InterstitialCustomEventDelegate
  void interstitialEventDidLoad(const void* ad) override;
  void interstitialEventDidFail(const AdError* error) override;
  void interstitialEventWillAppear() override;
  void interstitialEventDidAppear() override;
  void interstitialEventWillDisappear() override;
  void interstitialEventDidDisappear() override;
  void interstitialEventDidReceiveTap() override;

 private:
  void TryNext();
  bool RequestFrom(const MediatedNetwork& network);

  AdBannerView* m_banner = nullptr;
  AdInterstitialController* m_interstitial = nullptr;
  std::vector<MediatedNetwork> m_networks;
  size_t m_next = 0;
  std::unique_ptr<BannerCustomEvent> m_bannerEvent;
  std::unique_ptr<InterstitialCustomEvent> m_interstitialEvent;
  // Events that failed. They may still be answering up the stack, so they live as long as
  // the waterfall.
  std::vector<std::unique_ptr<BannerCustomEvent>> m_failedBannerEvents;
  std::vector<std::unique_ptr<InterstitialCustomEvent>> m_failedInterstitialEvents;
};
