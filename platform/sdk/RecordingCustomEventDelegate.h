#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AdCustomEvent.h"

// The ad-mediation package's side of a custom event, for tests: records every report as one
// line ("banner loaded view", "banner loaded none", "banner failed error 3", "banner failed
// none", "banner will begin action", "banner did finish action", "interstitial loaded ad",
// "interstitial will appear", "interstitial received tap"...).
class RecordingCustomEventDelegate : public BannerCustomEventDelegate,
                                     public InterstitialCustomEventDelegate {
 public:
  std::vector<std::string> reports;

  void bannerEventDidLoad(const void* adView) override;
  void bannerEventDidFail(const AdError* error) override;
  void bannerEventWillBeginAction() override;
  void bannerEventDidFinishAction() override;

  void interstitialEventDidLoad(const void* ad) override;
  void interstitialEventDidFail(const AdError* error) override;
  void interstitialEventWillAppear() override;
  void interstitialEventDidAppear() override;
  void interstitialEventWillDisappear() override;
  void interstitialEventDidDisappear() override;
  void interstitialEventDidReceiveTap() override;
};
