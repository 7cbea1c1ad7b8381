#pragma once

#include "platform/sdk/AdTypes.h"

// The ad-mediation package's base classes for the events through which it fills a slot from
// a further ad network. The package creates an event by the class name its service names,
// hands it the request with the custom-event information, and takes its reports back through
// the delegate. Main thread only.

// The package's side of a banner event's reports.
class BannerCustomEventDelegate {
 public:
  virtual ~BannerCustomEventDelegate() = default;
  // `adView` is the network's view, or null when the network shows its own.
  virtual void bannerEventDidLoad(const void* adView) = 0;
  // `error` is null when the network gave none.
  virtual void bannerEventDidFail(const AdError* error) = 0;
  virtual void bannerEventWillBeginAction() = 0;
  virtual void bannerEventDidFinishAction() = 0;
};

class BannerCustomEvent {
 public:
  virtual ~BannerCustomEvent() = default;
  void setDelegate(BannerCustomEventDelegate* delegate) { m_delegate = delegate; }
  BannerCustomEventDelegate* delegate() const { return m_delegate; }
  // Asks for a banner of `size`.
  virtual void requestAd(AdSize size, const CustomEventInfo& info) = 0;

 private:
  BannerCustomEventDelegate* m_delegate = nullptr;
};

// The package's side of an interstitial event's reports.
class InterstitialCustomEventDelegate {
 public:
  virtual ~InterstitialCustomEventDelegate() = default;
  // `ad` is the network's full-screen object, or null.
  virtual void interstitialEventDidLoad(const void* ad) = 0;
  virtual void interstitialEventDidFail(const AdError* error) = 0;
  virtual void interstitialEventWillAppear() = 0;
  virtual void interstitialEventDidAppear() = 0;
  virtual void interstitialEventWillDisappear() = 0;
  virtual void interstitialEventDidDisappear() = 0;
  virtual void interstitialEventDidReceiveTap() = 0;
};

class InterstitialCustomEvent {
 public:
  virtual ~InterstitialCustomEvent() = default;
  void setDelegate(InterstitialCustomEventDelegate* delegate) { m_delegate = delegate; }
  InterstitialCustomEventDelegate* delegate() const { return m_delegate; }
  virtual void requestInterstitial(const CustomEventInfo& info) = 0;
  // Shows the loaded advertisement over `controller`'s view.
  virtual void showInterstitialFrom(AdPresentingController& controller) = 0;

 private:
  InterstitialCustomEventDelegate* m_delegate = nullptr;
};
