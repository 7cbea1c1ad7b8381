#pragma once

#include <memory>
#include <string>

#include "platform/sdk/AdCustomEvent.h"
#include "platform/sdk/NetworkAAd.h"

// Fills an interstitial slot of the ad-mediation package from ad network A's full-screen ad.
// Created by name by the package for one request, with the custom-event information
// ("appId"). Main thread only.
class NetworkAInterstitialAdapter : public InterstitialCustomEvent, public NetworkAAdDelegate {
 public:
  // The application identifier used when a request's information has none.
  static void setAppId(const std::string& applicationId);

  NetworkAInterstitialAdapter() = default;
  ~NetworkAInterstitialAdapter() override;
  NetworkAInterstitialAdapter(const NetworkAInterstitialAdapter&) = delete;
  NetworkAInterstitialAdapter& operator=(const NetworkAInterstitialAdapter&) = delete;

  void requestInterstitial(const CustomEventInfo& info) override;
  void showInterstitialFrom(AdPresentingController& controller) override;
  void onSessionStarted();
  void onSessionNotStarted(const AdError& error);

  NetworkAAd* fullscreenAd() const { return m_fullscreenAd.get(); }

  // NetworkAAdDelegate
  void networkAAdFailed(const AdError& error) override;
  void networkAAdReceived() override;
  void networkAAdDisplayed() override;
  void networkAAdClicked() override;
  void networkAAdClosed() override;

 private:
  std::unique_ptr<NetworkAAd> m_fullscreenAd;
  // Session answers that arrive after this adapter is gone find it expired.
  std::shared_ptr<int> m_alive = std::make_shared<int>();
};
