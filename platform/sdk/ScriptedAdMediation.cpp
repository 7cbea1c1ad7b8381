/*
 * Records each ad-mediation call as a line in `calls`, and keeps the requesting banners and
 * interstitials pending until the test answers through answerBanner or answerInterstitial, which
 * call deliverLoaded or deliverFailed on them. Banners are answered newest first, and each banner
 * is listed at most once. Interstitials are answered oldest first and may be queued more than
 * once. The pending lists hold plain pointers: a banner leaves its list through bannerGone or its
 * answer, and an interstitial leaves only when answered.
 */
#include "platform/sdk/ScriptedAdMediation.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdk/AdBannerView.h"

namespace {

std::string SizeText(AdSize size) {
  char text[32];
  // %.0f prints each dimension without decimals, so 320.0 by 50.0 gives "320x50".
  std::snprintf(text, sizeof text, "%.0fx%.0f", size.width, size.height);
  return text;
}

template <class T>
void Forget(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void ScriptedAdMediation::loadBanner(AdBannerView& banner) {
  calls.push_back("loadBanner " + banner.unitId() + " " + SizeText(banner.size()));
  // Removing the banner first means a banner that asks again moves to the back instead of being
  // listed twice, so one answer settles it.
  Forget(m_pendingBanners, &banner);
  m_pendingBanners.push_back(&banner);
}

void ScriptedAdMediation::bannerGone(AdBannerView& banner) {
  calls.push_back("bannerGone " + banner.unitId());
  Forget(m_pendingBanners, &banner);
}

void ScriptedAdMediation::loadInterstitial(AdInterstitialController& interstitial) {
  calls.push_back("loadInterstitial " + interstitial.unitId());
  m_pendingInterstitials.push_back(&interstitial);
}

void ScriptedAdMediation::showInterstitial(AdInterstitialController& interstitial,
                                           AdPresentingController&) {
  calls.push_back("showInterstitial " + interstitial.unitId());
}

void ScriptedAdMediation::reportApplicationOpen(const std::string& applicationId) {
  calls.push_back("reportApplicationOpen " + applicationId);
}

AdBannerView* ScriptedAdMediation::pendingBanner() const {
  return m_pendingBanners.empty() ? nullptr : m_pendingBanners.back();
}

bool ScriptedAdMediation::answerBanner(bool loaded) {
  AdBannerView* const banner = pendingBanner();
  if (banner == nullptr) {
    return false;
  }
  // The banner is popped before its answer is delivered, so a banner that asks again while hearing
  // the answer is listed anew rather than lost.
  m_pendingBanners.pop_back();
  if (loaded) {
    banner->deliverLoaded();
  } else {
    banner->deliverFailed();
  }
  return true;
}

bool ScriptedAdMediation::answerInterstitial(bool loaded) {
  if (m_pendingInterstitials.empty()) {
    return false;
  }
  AdInterstitialController* const interstitial = m_pendingInterstitials.front();
  // The request leaves the queue before delivery, so a new load requested from inside the answer
  // queues behind the others.
  m_pendingInterstitials.erase(m_pendingInterstitials.begin());
  if (loaded) {
    interstitial->deliverLoaded();
  } else {
    interstitial->deliverFailed();
  }
  return true;
}
