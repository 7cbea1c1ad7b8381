#pragma once

#include <optional>
#include <string>

#include "platform/sdk/AdTypes.h"

class AdInterstitialController;

// What the ad-mediation package tells the owner of an interstitial request.
class AdInterstitialDelegate {
 public:
  virtual ~AdInterstitialDelegate() = default;
  virtual void interstitialDidLoad(AdInterstitialController& interstitial) = 0;
  virtual void interstitialDidFail(AdInterstitialController& interstitial) = 0;
  virtual void interstitialDidExpire(AdInterstitialController& interstitial) = 0;
  virtual void interstitialWillAppear(AdInterstitialController& interstitial) = 0;
  virtual void interstitialWillDisappear(AdInterstitialController& interstitial) = 0;
  virtual void interstitialDidDisappear(AdInterstitialController& interstitial) = 0;
};

// The ad-mediation package's full-screen advertisement for one ad unit. The package keeps
// one per unit (AdMediationPackage::interstitialFor) for the whole run. Main thread only.
class AdInterstitialController {
 public:
  explicit AdInterstitialController(std::string unitId) : m_unitId(std::move(unitId)) {}
  AdInterstitialController(const AdInterstitialController&) = delete;
  AdInterstitialController& operator=(const AdInterstitialController&) = delete;

  const std::string& unitId() const { return m_unitId; }
  AdInterstitialDelegate* delegate() const { return m_delegate; }
  void setDelegate(AdInterstitialDelegate* delegate) { m_delegate = delegate; }
  void setLocation(const GeoLocation& location) { m_location = location; }
  const std::optional<GeoLocation>& location() const { return m_location; }

  // Asks the package for an advertisement; the answer comes through the delegate.
  void loadAd();
  // An advertisement has loaded and not been shown yet.
  bool ready() const { return m_ready; }
  // Shows the loaded advertisement over `controller`'s view.
  void showFrom(AdPresentingController& controller);

  // The package's answers.
  void deliverLoaded();
  void deliverFailed();
  void deliverWillAppear();
  void deliverWillDisappear();
  void deliverDidDisappear();

 private:
  std::string m_unitId;
  AdInterstitialDelegate* m_delegate = nullptr;
  std::optional<GeoLocation> m_location;
  bool m_ready = false;
};
