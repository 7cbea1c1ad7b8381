/*
 * Keeps the makers of custom-event classes in two maps keyed by class name, plus one promotion
 * hook, each held in a function-local static. Registration fills or replaces entries, and
 * MakeBannerEvent and MakeInterstitialEvent look a name up and call its maker. MediatedNetworks
 * and PromotionInfo build the mediation configuration from the services settings at each call,
 * caching nothing.
 */
#include "platform/sdk/AdCustomEventRegistry.h"

#include <map>
#include <utility>

#include "platform/ServiceSettings.h"

namespace {

// A function-local static is built on first use, so registrations made from other files' static
// initializers find the map ready.
std::map<std::string, BannerEventMaker>& BannerMakers() {
  static std::map<std::string, BannerEventMaker> makers;
  return makers;
}

std::map<std::string, InterstitialEventMaker>& InterstitialMakers() {
  static std::map<std::string, InterstitialEventMaker> makers;
  return makers;
}

PromotionAdapterHook& PromotionHook() {
  static PromotionAdapterHook hook;
  return hook;
}

// An unregistered name yields null and calls no maker; a registered maker may itself return null.
template <class Event, class Maker>
std::unique_ptr<Event> Make(const std::map<std::string, Maker>& makers, const std::string& name) {
  const auto found = makers.find(name);
  return found != makers.end() ? found->second() : nullptr;
}

}  // namespace

// Registering a class name again replaces its earlier maker.
void RegisterBannerEvent(const std::string& className, BannerEventMaker maker) {
  BannerMakers()[className] = std::move(maker);
}

void RegisterInterstitialEvent(const std::string& className, InterstitialEventMaker maker) {
  InterstitialMakers()[className] = std::move(maker);
}

std::unique_ptr<BannerCustomEvent> MakeBannerEvent(const std::string& className) {
  return Make<BannerCustomEvent>(BannerMakers(), className);
}

std::unique_ptr<InterstitialCustomEvent> MakeInterstitialEvent(const std::string& className) {
  return Make<InterstitialCustomEvent>(InterstitialMakers(), className);
}

void RegisterPromotionAdapter(PromotionAdapterHook hook) {
  PromotionHook() = std::move(hook);
}

// Without a registered hook the information is dropped.
void RunPromotionAdapter(const CustomEventInfo& info) {
  if (PromotionHook()) {
    PromotionHook()(info);
  }
}

std::vector<MediatedNetwork> MediatedNetworks() {
  const ServiceSettings& settings = Services();
  std::vector<MediatedNetwork> networks;
  if (settings.Has("networkA.appId")) {
    networks.push_back(
        {"network A",
         "NetworkABannerAdapter",
         "NetworkAInterstitialAdapter",
         {{"appId", settings.Get("networkA.appId")}, {"pid", settings.Get("networkA.pid")}}});
  }
  if (settings.Has("networkB.appId")) {
    networks.push_back({"network B",
                        "NetworkBBannerEvent",
                        "NetworkBInterstitialEvent",
                        {{"appId", settings.Get("networkB.appId")},
                         {"secretKey", settings.Get("networkB.secretKey")}}});
  }
  return networks;
}

CustomEventInfo PromotionInfo() {
  return {{"token", Services().Get("promotion.token")},
          {"secret", Services().Get("promotion.secret")}};
}
