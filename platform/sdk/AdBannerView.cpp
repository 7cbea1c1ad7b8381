#include "platform/sdk/AdBannerView.h"

#include <utility>

#include "platform/sdk/AdMediationPackage.h"

AdBannerView::AdBannerView(std::string unitId, AdSize size)
    : m_unitId(std::move(unitId)), m_size(size), m_frame{0, 0, size.width, size.height} {}

AdBannerView::~AdBannerView() {
  InUse<AdMediationPackage>().bannerGone(*this);
}

void AdBannerView::loadAd() {
  InUse<AdMediationPackage>().loadBanner(*this);
}

// The delegate may destroy this view from its answer: nothing touches it afterwards.
void AdBannerView::deliverLoaded() {
  if (m_delegate != nullptr) {
    m_delegate->bannerDidLoad(*this);
  }
}

void AdBannerView::deliverFailed() {
  if (m_delegate != nullptr) {
    m_delegate->bannerDidFail(*this);
  }
}
