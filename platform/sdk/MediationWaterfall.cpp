/*
 * Asks the configured networks in order for one banner or one interstitial. TryNext walks
 * m_networks from m_next, skips any network whose event class yields no event, and stops at the
 * first request it sends. That event's failure report calls TryNext again, and running out of
 * networks tells the slot it failed. Reports reach the slot only while it is attached, and Abandon
 * detaches it.
 */
#include "platform/sdk/MediationWaterfall.h"

#include <utility>

#include "platform/sdk/AdBannerView.h"
#include "platform/sdk/AdInterstitialController.h"
#include "platform/sdk/AdMediationPackage.h"

MediationWaterfall::MediationWaterfall(AdBannerView& banner, std::vector<MediatedNetwork> networks)
    : m_banner(&banner), m_networks(std::move(networks)) {}

MediationWaterfall::MediationWaterfall(AdInterstitialController& interstitial,
                                       std::vector<MediatedNetwork> networks)
    : m_interstitial(&interstitial), m_networks(std::move(networks)) {}

void MediationWaterfall::Start() {
  TryNext();
}

// Nothing follows a request or an answer: either may end this waterfall.
void MediationWaterfall::TryNext() {
  // The current event has failed and may be the caller of this very call, so it is moved aside
  // rather than destroyed.
  if (m_bannerEvent) {
    m_failedBannerEvents.push_back(std::move(m_bannerEvent));
  }
  if (m_interstitialEvent) {
    m_failedInterstitialEvents.push_back(std::move(m_interstitialEvent));
  }
  while (m_next < m_networks.size()) {
    // m_next advances before the request, so a failure answered from inside RequestFrom moves on
    // to the following network. With three networks where the first has no event, m_next goes 0 to
    // 1 with nothing sent, then network two is asked and m_next is 2.
    if (RequestFrom(m_networks[m_next++])) {
      return;
    }
  }
  // Reached when no network is left to ask; only the slot's own kind is told.
  if (m_banner != nullptr) {
    m_banner->deliverFailed();
  } else if (m_interstitial != nullptr) {
    m_interstitial->deliverFailed();
  }
}

bool MediationWaterfall::RequestFrom(const MediatedNetwork& network) {
  // A non-null m_banner means this waterfall serves a banner; otherwise it serves an interstitial.
  if (m_banner != nullptr) {
    m_bannerEvent = MakeBannerEvent(network.bannerClass);
    if (!m_bannerEvent) {
      MediationLog(network.name.c_str(), "no banner event is linked in; skipped");
      return false;
    }
    // The delegate is set before the request because the event may answer before the request
    // returns.
    m_bannerEvent->setDelegate(this);
    m_bannerEvent->requestAd(m_banner->size(), network.info);
    return true;
  }
  m_interstitialEvent = MakeInterstitialEvent(network.interstitialClass);
  if (!m_interstitialEvent) {
    MediationLog(network.name.c_str(), "no interstitial event is linked in; skipped");
    return false;
  }
  m_interstitialEvent->setDelegate(this);
  m_interstitialEvent->requestInterstitial(network.info);
  return true;
}

void MediationWaterfall::Abandon() {
  m_banner = nullptr;
  m_interstitial = nullptr;
}

void MediationWaterfall::Show(AdPresentingController& controller) {
  // Null before any request is sent, or after a failure moved the event aside, so a show then does
  // nothing.
  if (m_interstitialEvent) {
    m_interstitialEvent->showInterstitialFrom(controller);
  }
}

void MediationWaterfall::bannerEventDidLoad(const void*) {
  if (m_banner != nullptr) {
    m_banner->deliverLoaded();
  }
}

// After Abandon a failure asks no further network.
void MediationWaterfall::bannerEventDidFail(const AdError*) {
  if (m_banner != nullptr) {
    TryNext();
  }
}

void MediationWaterfall::bannerEventWillBeginAction() {
  // Modal actions go straight to the banner's delegate, not through the banner.
  if (m_banner != nullptr && m_banner->delegate() != nullptr) {
    m_banner->delegate()->bannerWillPresentModal(*m_banner);
  }
}

void MediationWaterfall::bannerEventDidFinishAction() {
  if (m_banner != nullptr && m_banner->delegate() != nullptr) {
    m_banner->delegate()->bannerDidDismissModal(*m_banner);
  }
}

void MediationWaterfall::interstitialEventDidLoad(const void*) {
  if (m_interstitial != nullptr) {
    m_interstitial->deliverLoaded();
  }
}

void MediationWaterfall::interstitialEventDidFail(const AdError*) {
  if (m_interstitial != nullptr) {
    TryNext();
  }
}

void MediationWaterfall::interstitialEventWillAppear() {
  if (m_interstitial != nullptr) {
    m_interstitial->deliverWillAppear();
  }
}

// Appearing and taps have no counterpart among the interstitial's answers, so they are dropped.
void MediationWaterfall::interstitialEventDidAppear() {}

void MediationWaterfall::interstitialEventWillDisappear() {
  if (m_interstitial != nullptr) {
    m_interstitial->deliverWillDisappear();
  }
}

void MediationWaterfall::interstitialEventDidDisappear() {
  if (m_interstitial != nullptr) {
    m_interstitial->deliverDidDisappear();
  }
}

void MediationWaterfall::interstitialEventDidReceiveTap() {}
