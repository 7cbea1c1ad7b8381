#pragma once

#include <optional>
#include <string>

#include "platform/sdk/AdTypes.h"

class AdBannerView;

// What the ad-mediation package tells the owner of a banner view.
class AdBannerViewDelegate {
 public:
  virtual ~AdBannerViewDelegate() = default;
  // The controller from which the advertisement presents its own full-screen pages.
  virtual AdPresentingController* presentingController() = 0;
  virtual void bannerDidLoad(AdBannerView& banner) = 0;
  virtual void bannerDidFail(AdBannerView& banner) = 0;
  virtual void bannerWillPresentModal(AdBannerView& banner) = 0;
  virtual void bannerDidDismissModal(AdBannerView& banner) = 0;
  // The advertisement asks to be closed.
  virtual void bannerShouldClose(AdBannerView& banner) = 0;
};

// The ad-mediation package's banner view: one ad unit at one size, placed in a presenting
// controller's view. Its owner creates and destroys it; loading goes through the package in
// use, which answers through the delegate. Main thread only.
class AdBannerView {
 public:
  AdBannerView(std::string unitId, AdSize size);
  // Tells the package, so that no answer reaches a banner that is gone.
  ~AdBannerView();
  AdBannerView(const AdBannerView&) = delete;
  AdBannerView& operator=(const AdBannerView&) = delete;

  const std::string& unitId() const { return m_unitId; }
  AdSize size() const { return m_size; }

  AdFrame frame() const { return m_frame; }
  void setFrame(const AdFrame& frame) { m_frame = frame; }
  int autoresizingMask() const { return m_autoresizingMask; }
  void setAutoresizingMask(int mask) { m_autoresizingMask = mask; }
  bool hidden() const { return m_hidden; }
  void setHidden(bool hidden) { m_hidden = hidden; }

  // The controller whose view holds the banner, or null.
  AdPresentingController* superview() const { return m_superview; }
  void addToView(AdPresentingController* controller) { m_superview = controller; }
  void removeFromSuperview() { m_superview = nullptr; }

  AdBannerViewDelegate* delegate() const { return m_delegate; }
  void setDelegate(AdBannerViewDelegate* delegate) { m_delegate = delegate; }

  // Advertisements made for another orientation are not shown (0: any).
  void lockNativeAdsToOrientation(int orientation) { m_lockedOrientation = orientation; }
  int lockedOrientation() const { return m_lockedOrientation; }

  void setLocation(const GeoLocation& location) { m_location = location; }
  const std::optional<GeoLocation>& location() const { return m_location; }
  void setKeywords(const std::string& keywords) { m_keywords = keywords; }
  const std::string& keywords() const { return m_keywords; }

  // Asks the package for an advertisement; the answer comes through the delegate.
  void loadAd();
  void stopAutomaticallyRefreshingContents() { m_refreshing = false; }
  void startAutomaticallyRefreshingContents() { m_refreshing = true; }
  bool refreshing() const { return m_refreshing; }

  // The package's answers to loadAd.
  void deliverLoaded();
  void deliverFailed();

 private:
  std::string m_unitId;
  AdSize m_size;
  AdFrame m_frame;
  int m_autoresizingMask = 0;
  bool m_hidden = false;
  AdPresentingController* m_superview = nullptr;
  AdBannerViewDelegate* m_delegate = nullptr;
  int m_lockedOrientation = 0;
  std::optional<GeoLocation> m_location;
  std::string m_keywords;
  bool m_refreshing = true;
};
