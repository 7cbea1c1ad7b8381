#pragma once

#include <memory>
#include <string>

#include "platform/sdk/AdCustomEvent.h"
#include "platform/sdk/NetworkAAd.h"

// Fills a banner slot of the ad-mediation package from ad network A. The package creates it
// by name for one request, hands it the custom-event information ("appId", "pid") and takes
// its reports through the delegate. Main thread only.
class NetworkABannerAdapter : public BannerCustomEvent, public NetworkAAdDelegate {
 public:
  // The application identifier used when a request's information has none.
  static void setAppId(const std::string& applicationId);

  NetworkABannerAdapter() = default;
  ~NetworkABannerAdapter() override;
  NetworkABannerAdapter(const NetworkABannerAdapter&) = delete;
  NetworkABannerAdapter& operator=(const NetworkABannerAdapter&) = delete;

  // Fails at once while the application is inactive or in the background.
  void requestAd(AdSize size, const CustomEventInfo& info) override;
  void onSessionStarted(AdSize size, const CustomEventInfo& info);
  void onSessionNotStarted(const AdError& error);

  NetworkAAd* bannerView() const { return m_bannerView.get(); }

  // NetworkAAdDelegate
  void networkAAdFailed(const AdError& error) override;
  void networkAAdReceived() override;
  void networkAAdDisplayed() override;
  void networkAAdClicked() override;
  void networkAAdClosed() override;

 private:
  std::unique_ptr<NetworkAAd> m_bannerView;
  // Session answers that arrive after this adapter is gone find it expired.
  std::shared_ptr<int> m_alive = std::make_shared<int>();
};
