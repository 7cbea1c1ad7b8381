#pragma once

#include <memory>
#include <string>

#include "platform/sdk/AdCustomEvent.h"
#include "shell/NetworkBRequest.h"

// Fills a banner slot of the ad-mediation package from ad network B, which shows its own
// display ad. Created by name by the package for one request, with the custom-event
// information ("appId", "secretKey"). It reports "loaded" when the display ad has arrived and
// a failure on any error. Main thread only.
class NetworkBBannerEvent : public BannerCustomEvent {
 public:
  // The application identifier used when a request's information has none.
  static void setAppId(const std::string& applicationId);

  NetworkBBannerEvent();
  NetworkBBannerEvent(const NetworkBBannerEvent&) = delete;
  NetworkBBannerEvent& operator=(const NetworkBBannerEvent&) = delete;

  void requestAd(AdSize size, const CustomEventInfo& info) override;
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
  void Fail(const AdError* error);

  NetworkBRequest m_request;
  // Display-ad answers that arrive after this event is gone find it expired.
  std::shared_ptr<int> m_alive = std::make_shared<int>();
};
