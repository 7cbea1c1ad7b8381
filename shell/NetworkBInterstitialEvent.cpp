/*
 * Brings a full-screen ad from ad network B into the mediation package's interstitial slot.
 * requestInterstitial clears the arrived flag and has the NetworkBRequest connect. OnConnected
 * asks for the full-screen ad, and OnFullScreenAd sets the flag and reports the ad loaded.
 * showInterstitialFrom shows the ad once and clears the flag. Errors go through Fail, which clears
 * the flag too, and the close notification sends will-disappear and did-disappear, checking
 * m_alive after each report.
 */
#include "shell/NetworkBInterstitialEvent.h"

#include "platform/sdk/AdMediationPackage.h"

namespace {

std::string g_classAppId;

constexpr const char* kNetwork = "network B";

}  // namespace

void NetworkBInterstitialEvent::setAppId(const std::string& applicationId) {
  g_classAppId = applicationId;
}

NetworkBInterstitialEvent::NetworkBInterstitialEvent()
    : m_request({[this] { OnConnected(); }, [this] { OnConnectFailed(); },
                 [this] { OnFullScreenAd(); }, [this] { OnFullScreenAdError(); },
                 [this] { OnAdClosed(); }, [this] { OnAdTapped(); }}) {}

void NetworkBInterstitialEvent::requestInterstitial(const CustomEventInfo& info) {
  MediationLog(kNetwork, "interstitial requested; connecting");
  // A new request drops an ad that arrived for the previous one, so that ad cannot be shown in its
  // place.
  m_adArrived = false;
  m_request.connect(info, g_classAppId);
}

void NetworkBInterstitialEvent::showInterstitialFrom(AdPresentingController&) {
  if (!m_adArrived) {
    MediationLog(kNetwork, "interstitial not shown: no ad has arrived");
    return;
  }
  // The flag is cleared before any report, so a second show call does nothing, even one made from
  // inside those reports.
  m_adArrived = false;
  MediationLog(kNetwork, "interstitial shown");
  if (delegate() != nullptr) {
    delegate()->interstitialEventWillAppear();
  }
  // Will-appear goes out before network B is asked to show the ad, and did-appear after.
  InUse<NetworkBPackage>().showFullScreenAd(m_request.connection());
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidAppear();
  }
}

void NetworkBInterstitialEvent::viewDidDisappear() {
  m_request.stopObserving();
}

void NetworkBInterstitialEvent::OnConnected() {
  MediationLog(kNetwork, "connected; asking for a full-screen ad");
  InUse<NetworkBPackage>().requestFullScreenAd(m_request.connection());
}

void NetworkBInterstitialEvent::OnConnectFailed() {
  MediationLog(kNetwork, "connection failed");
  Fail();
}

void NetworkBInterstitialEvent::OnFullScreenAd() {
  MediationLog(kNetwork, "full-screen ad arrived");
  m_adArrived = true;
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidLoad(nullptr);
  }
}

void NetworkBInterstitialEvent::OnFullScreenAdError() {
  MediationLog(kNetwork, "full-screen ad failed");
  Fail();
}

void NetworkBInterstitialEvent::OnAdClosed() {
  MediationLog(kNetwork, "ad closed");
  // The package may let this event go on any report.
  const std::weak_ptr<int> alive = m_alive;
  if (delegate() != nullptr) {
    delegate()->interstitialEventWillDisappear();
  }
  if (!alive.expired() && delegate() != nullptr) {
    delegate()->interstitialEventDidDisappear();
  }
  if (!alive.expired()) {
    viewDidDisappear();
  }
}

void NetworkBInterstitialEvent::OnAdTapped() {
  MediationLog(kNetwork, "ad tapped");
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidReceiveTap();
  }
}

// Stops listening before reporting: the package may destroy this event on a failure.
void NetworkBInterstitialEvent::Fail() {
  // An ad that arrived before the failure can no longer be shown.
  m_adArrived = false;
  viewDidDisappear();
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidFail(nullptr);
  }
}
