#include "platform/sdk/AdMediationPackage.h"

#include <cstdio>
#include <type_traits>

#include "platform/RunLoop.h"
#include "platform/ServiceSettings.h"
#include "platform/sdk/AdBannerView.h"

template <>
AdMediationPackage& OfflinePackage<AdMediationPackage>() {
  // Never destroyed: objects that outlive the statics may still call it at exit.
  static OfflineAdMediation* const offline = new OfflineAdMediation();
  return *offline;
}

AdInterstitialController& AdMediationPackage::interstitialFor(const std::string& unitId) {
  std::unique_ptr<AdInterstitialController>& slot = m_interstitials[unitId];
  if (!slot) {
    slot = std::make_unique<AdInterstitialController>(unitId);
  }
  return *slot;
}

void MediationLog(const char* network, const char* event) {
  std::printf("ads: %s: %s\n", network, event);
}

OfflineAdMediation::OfflineAdMediation() = default;
OfflineAdMediation::~OfflineAdMediation() = default;

template <class Slot>
void OfflineAdMediation::Fill(Slot& slot) {
  constexpr bool kBanner = std::is_same_v<Slot, AdBannerView>;
  if (slot.unitId().empty()) {
    SayNoUnit(kBanner);
    slot.deliverFailed();
    return;
  }
  (kBanner ? m_bannerUnitAsked : m_interstitialUnitAsked) = true;
  std::vector<MediatedNetwork> networks = MediatedNetworks();
  if (networks.empty()) {
    ServiceOff("ads", "no ad network in services.ini; no ad is shown");
    slot.deliverFailed();
    return;
  }
  Retire(&slot);
  std::unique_ptr<MediationWaterfall>& waterfall = m_waterfalls[&slot];
  waterfall = std::make_unique<MediationWaterfall>(slot, std::move(networks));
  // Retired, not destroyed, if the slot goes while the waterfall answers.
  MediationWaterfall* const started = waterfall.get();
  started->Start();
}

void OfflineAdMediation::SayNoUnit(bool banner) {
  const bool otherOn = banner ? m_interstitialUnitAsked : m_bannerUnitAsked;
  std::string why = banner ? "no banner unit" : "no interstitial unit";
  why += " for this device in services.ini";
  if (otherOn) {
    why += banner ? "; full-screen ads are on" : "; banners are on";
  }
  ServiceOff(banner ? "ad banners" : "full-screen ads", why);
}

void OfflineAdMediation::Retire(const void* slot) {
  const auto found = m_waterfalls.find(slot);
  if (found == m_waterfalls.end()) {
    return;
  }
  if (m_retired.empty()) {
    MainRunLoop().After(0, [alive = std::weak_ptr<int>(m_alive), this] {
      if (!alive.expired()) {
        m_retired.clear();
      }
    });
  }
  found->second->Abandon();
  m_retired.push_back(std::move(found->second));
  m_waterfalls.erase(found);
}

void OfflineAdMediation::loadBanner(AdBannerView& banner) {
  Fill(banner);
}

void OfflineAdMediation::bannerGone(AdBannerView& banner) {
  Retire(&banner);
}

void OfflineAdMediation::loadInterstitial(AdInterstitialController& interstitial) {
  const CustomEventInfo promotion = PromotionInfo();
  if (!interstitial.unitId().empty() && !promotion.at("token").empty() &&
      !promotion.at("secret").empty()) {
    // The adapter runs when the service's answer would arrive, never inside the request: a
    // request made while the application becomes active (the cold start's) would otherwise
    // create the open requester before that activation is announced, and the activation
    // would be reported twice, once at the creation and once by the announcement.
    MainRunLoop().After(0, [alive = std::weak_ptr<int>(m_alive), promotion] {
      if (!alive.expired()) {
        RunPromotionAdapter(promotion);
      }
    });
  }
  Fill(interstitial);
}

void OfflineAdMediation::showInterstitial(AdInterstitialController& interstitial,
                                          AdPresentingController& controller) {
  const auto found = m_waterfalls.find(&interstitial);
  if (found != m_waterfalls.end()) {
    found->second->Show(controller);
  }
}

void OfflineAdMediation::reportApplicationOpen(const std::string&) {
  ServiceOff("ads conversion tracking", "the desktop sends nothing");
}
