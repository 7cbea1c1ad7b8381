/*
 * Brings a display ad from ad network B into the mediation package's banner slot. requestAd has
 * the NetworkBRequest connect and observe its connection, and OnConnected then asks the package
 * for a display ad. When the ad arrives, the banner is reported loaded with no view. Connection
 * and full-screen errors go through Fail, which stops observing before it reports the failure. The
 * close and tap notifications become the package's action reports, and m_alive shows whether the
 * event still exists after a report or when a late answer arrives.
 */
#include "shell/NetworkBBannerEvent.h"

#include "platform/sdk/AdMediationPackage.h"

namespace {

std::string g_classAppId;

constexpr const char* kNetwork = "network B";

}  // namespace

void NetworkBBannerEvent::setAppId(const std::string& applicationId) {
  g_classAppId = applicationId;
}

// Each handler calls back into this event, and the request calls them from its notifications; the
// request's destructor removes those observers along with the event.
NetworkBBannerEvent::NetworkBBannerEvent()
    : m_request({[this] { OnConnected(); }, [this] { OnConnectFailed(); },
                 [this] { OnFullScreenAd(); }, [this] { OnFullScreenAdError(); },
                 [this] { OnAdClosed(); }, [this] { OnAdTapped(); }}) {}

void NetworkBBannerEvent::requestAd(AdSize, const CustomEventInfo& info) {
  MediationLog(kNetwork, "banner requested; connecting");
  m_request.connect(info, g_classAppId);
}

void NetworkBBannerEvent::viewDidDisappear() {
  m_request.stopObserving();
}

void NetworkBBannerEvent::OnConnected() {
  MediationLog(kNetwork, "connected; asking for a display ad");
  // With the weak copy, an answer that arrives after the event is destroyed returns without
  // touching it.
  std::weak_ptr<int> alive = m_alive;
  InUse<NetworkBPackage>().requestDisplayAd(m_request.connection(),
                                            [this, alive](const AdError* error) {
                                              if (alive.expired()) {
                                                return;
                                              }
                                              if (error != nullptr) {
                                                MediationLog(kNetwork, "display ad failed");
                                                Fail(error);
                                                return;
                                              }
                                              MediationLog(kNetwork, "display ad arrived");
                                              if (delegate() != nullptr) {
                                                // The package receives null as the loaded banner; no
                                                // view is handed over.
                                                delegate()->bannerEventDidLoad(nullptr);
                                              }
                                            });
}

void NetworkBBannerEvent::OnConnectFailed() {
  MediationLog(kNetwork, "connection failed");
  Fail(nullptr);
}

void NetworkBBannerEvent::OnFullScreenAd() {
  // The banner only logs this answer, while its error counterpart still fails the request.
  MediationLog(kNetwork, "full-screen ad answered");
}

void NetworkBBannerEvent::OnFullScreenAdError() {
  MediationLog(kNetwork, "full-screen ad failed");
  Fail(nullptr);
}

void NetworkBBannerEvent::OnAdClosed() {
  MediationLog(kNetwork, "ad closed");
  const std::weak_ptr<int> alive = m_alive;
  if (delegate() != nullptr) {
    delegate()->bannerEventDidFinishAction();
  }
  if (!alive.expired()) {  // the package may have let this event go on the report
    viewDidDisappear();
  }
}

void NetworkBBannerEvent::OnAdTapped() {
  MediationLog(kNetwork, "ad tapped");
  if (delegate() != nullptr) {
    delegate()->bannerEventWillBeginAction();
  }
}

// Stops listening before reporting: the package may destroy this event on a failure.
void NetworkBBannerEvent::Fail(const AdError* error) {
  // After observing stops, no later notification can reach an event that the failure report lets
  // go.
  viewDidDisappear();
  if (delegate() != nullptr) {
    delegate()->bannerEventDidFail(error);
  }
}
