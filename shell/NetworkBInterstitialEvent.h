#pragma once

#include <memory>
#include <string>

#include "platform/sdk/AdCustomEvent.h"
#include "shell/NetworkBRequest.h"

// Fills an interstitial slot of the ad-mediation package from ad network B's full-screen ad.
// Created by name by the package for one request, with the custom-event information
// ("appId", "secretKey"). It reports "loaded" when the ad has arrived, shows it when the
// package asks, and reports a failure on any error. Main thread only.
class NetworkBInterstitialEvent : public InterstitialCustomEvent {
 public:
  // The application identifier used when a request's information has none.
  static void setAppId(const std::string& applicationId);

  NetworkBInterstitialEvent();
  NetworkBInterstitialEvent(const NetworkBInterstitialEvent&) = delete;
  NetworkBInterstitialEvent& operator=(const NetworkBInterstitialEvent&) = delete;

  void requestInterstitial(const CustomEventInfo& info) override;
  // Shows the ad that has arrived; nothing before it has, or a second time.
  void showInterstitialFrom(AdPresentingController& controller) override;
  // Stops listening to network B.
  void viewDidDisappear();
  bool listening() const { return m_request.observing(); }

 private:
  void OnConnected();
  void OnConnectFailed();
  void OnFullScreenAd();
  void OnFullScreenAdError();
  void OnAdClosed();
  void OnAdTapped();
  void Fail();

  NetworkBRequest m_request;
  bool m_adArrived = false;
  // Tells the closing reports whether the package let this event go while they ran.
  std::shared_ptr<int> m_alive = std::make_shared<int>();
};
