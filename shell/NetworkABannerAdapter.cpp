/*
 * Brings a banner from ad network A into the mediation package. requestAd refuses while the
 * application is not active, resolves the application identifier and waits for a network A
 * session. onSessionStarted then creates, loads and sizes the banner ad with this adapter as its
 * delegate. The ad's callbacks are passed on to the package's delegate as load, fail and action
 * reports.
 */
#include "shell/NetworkABannerAdapter.h"

#include "platform/ApplicationState.h"
#include "platform/sdk/AdMediationPackage.h"
#include "shell/AdNetworkIds.h"
#include "shell/NetworkASession.h"

namespace {

// It is shared by every banner adapter, set through setAppId and used when a request's information
// has no "appId".
std::string g_classAppId;

constexpr const char* kNetwork = "network A";

}  // namespace

void NetworkABannerAdapter::setAppId(const std::string& applicationId) {
  g_classAppId = applicationId;
}

NetworkABannerAdapter::~NetworkABannerAdapter() {
  if (m_bannerView) {
    // Clearing the delegate keeps the ad from calling back into an adapter that is being
    // destroyed.
    m_bannerView->setDelegate(nullptr);
  }
}

void NetworkABannerAdapter::requestAd(AdSize size, const CustomEventInfo& info) {
  if (CurrentApplicationState() != kApplicationActive) {
    MediationLog(kNetwork, "banner refused: the application is not active");
    if (delegate() != nullptr) {
      // The request fails at once with no error object, so the package never waits on a request
      // made while inactive.
      delegate()->bannerEventDidFail(nullptr);
    }
    return;
  }
  MediationLog(kNetwork, "banner requested");
  // The request's "appId" is taken first, then the identifier from setAppId, then the placeholder,
  // which makes WithNetworkASession fail the request at once.
  const std::string applicationId = InfoValue(info, "appId", g_classAppId, kAppIdPlaceholder);
  WithNetworkASession(
      applicationId, m_alive, [this, size, info] { onSessionStarted(size, info); },
      [this](const AdError& error) { onSessionNotStarted(error); });
}

void NetworkABannerAdapter::onSessionStarted(AdSize size, const CustomEventInfo& info) {
  MediationLog(kNetwork, "session started; loading the banner");
  if (m_bannerView) {
    // A second session answer replaces the earlier ad; that ad's delegate is cleared first so it
    // stays silent.
    m_bannerView->setDelegate(nullptr);
  }
  m_bannerView = std::make_unique<NetworkAAd>(NetworkAAd::kBanner, InfoValue(info, "pid"));
  m_bannerView->setDelegate(this);
  m_bannerView->load();
  // The frame sits at the origin with the slot's requested width and height.
  m_bannerView->setFrame({0, 0, size.width, size.height});
}

void NetworkABannerAdapter::onSessionNotStarted(const AdError& error) {
  MediationLog(kNetwork, "session not started; the banner fails");
  if (delegate() != nullptr) {
    delegate()->bannerEventDidFail(&error);
  }
}

void NetworkABannerAdapter::networkAAdFailed(const AdError& error) {
  MediationLog(kNetwork, "banner failed");
  if (delegate() != nullptr) {
    delegate()->bannerEventDidFail(&error);
  }
}

void NetworkABannerAdapter::networkAAdReceived() {
  MediationLog(kNetwork, "banner received");
  if (delegate() != nullptr) {
    delegate()->bannerEventDidLoad(m_bannerView.get());
  }
}

void NetworkABannerAdapter::networkAAdDisplayed() {
  MediationLog(kNetwork, "banner displayed");
}

void NetworkABannerAdapter::networkAAdClicked() {
  MediationLog(kNetwork, "banner clicked");
  if (delegate() != nullptr) {
    delegate()->bannerEventWillBeginAction();
  }
}

void NetworkABannerAdapter::networkAAdClosed() {
  MediationLog(kNetwork, "banner closed");
  if (delegate() != nullptr) {
    delegate()->bannerEventDidFinishAction();
  }
}
