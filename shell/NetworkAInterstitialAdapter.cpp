/*
 * Brings a full-screen ad from ad network A into the mediation package. requestInterstitial
 * resolves the application identifier and waits for a network A session, onSessionStarted creates
 * and loads the full-screen ad, and showInterstitialFrom shows it when the package asks. The ad's
 * callbacks become the package's load, fail, appear, tap and disappear reports. Unlike the banner
 * adapter, it makes requests while the application is inactive, and it creates the ad with an
 * empty string instead of a "pid".
 */
#include "shell/NetworkAInterstitialAdapter.h"

#include "platform/sdk/AdMediationPackage.h"
#include "shell/AdNetworkIds.h"
#include "shell/NetworkASession.h"

namespace {

std::string g_classAppId;

constexpr const char* kNetwork = "network A";

}  // namespace

void NetworkAInterstitialAdapter::setAppId(const std::string& applicationId) {
  g_classAppId = applicationId;
}

NetworkAInterstitialAdapter::~NetworkAInterstitialAdapter() {
  if (m_fullscreenAd) {
    m_fullscreenAd->setDelegate(nullptr);
  }
}

void NetworkAInterstitialAdapter::requestInterstitial(const CustomEventInfo& info) {
  MediationLog(kNetwork, "interstitial requested");
  // The request's "appId" is taken first, then the identifier from setAppId, then the placeholder,
  // which fails the request at once.
  const std::string applicationId = InfoValue(info, "appId", g_classAppId, kAppIdPlaceholder);
  WithNetworkASession(
      applicationId, m_alive, [this] { onSessionStarted(); },
      [this](const AdError& error) { onSessionNotStarted(error); });
}

void NetworkAInterstitialAdapter::showInterstitialFrom(AdPresentingController&) {
  MediationLog(kNetwork, "interstitial shown");
  if (m_fullscreenAd) {
    // Before a session has started there is no ad, and the call does nothing and reports nothing.
    m_fullscreenAd->show();
  }
}

void NetworkAInterstitialAdapter::onSessionStarted() {
  MediationLog(kNetwork, "session started; loading the interstitial");
  if (m_fullscreenAd) {
    // A second session answer replaces the earlier ad, which is silenced first.
    m_fullscreenAd->setDelegate(nullptr);
  }
  m_fullscreenAd = std::make_unique<NetworkAAd>(NetworkAAd::kFullscreen, std::string());
  m_fullscreenAd->setDelegate(this);
  m_fullscreenAd->load();
}

void NetworkAInterstitialAdapter::onSessionNotStarted(const AdError& error) {
  MediationLog(kNetwork, "session not started; the interstitial fails");
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidFail(&error);
  }
}

void NetworkAInterstitialAdapter::networkAAdFailed(const AdError&) {
  MediationLog(kNetwork, "interstitial failed");
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidFail(nullptr);
  }
}

void NetworkAInterstitialAdapter::networkAAdReceived() {
  MediationLog(kNetwork, "interstitial received");
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidLoad(m_fullscreenAd.get());
  }
}

void NetworkAInterstitialAdapter::networkAAdDisplayed() {
  MediationLog(kNetwork, "interstitial displayed");
  if (delegate() != nullptr) {
    // The ad reports only that it is displayed, so the will-appear and did-appear reports go out
    // together, in that order.
    delegate()->interstitialEventWillAppear();
    delegate()->interstitialEventDidAppear();
  }
}

void NetworkAInterstitialAdapter::networkAAdClicked() {
  MediationLog(kNetwork, "interstitial clicked");
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidReceiveTap();
  }
}

void NetworkAInterstitialAdapter::networkAAdClosed() {
  MediationLog(kNetwork, "interstitial closed");
  if (delegate() != nullptr) {
    delegate()->interstitialEventDidDisappear();
  }
}
