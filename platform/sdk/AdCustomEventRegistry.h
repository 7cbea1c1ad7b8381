#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdCustomEvent.h"

// The ad-mediation package finds the custom events the mediation service names by their class
// name: the application registers each class it links in. Main thread only.

using BannerEventMaker = std::function<std::unique_ptr<BannerCustomEvent>()>;
using InterstitialEventMaker = std::function<std::unique_ptr<InterstitialCustomEvent>()>;

void RegisterBannerEvent(const std::string& className, BannerEventMaker maker);
void RegisterInterstitialEvent(const std::string& className, InterstitialEventMaker maker);
// A new event of that class, or null when no such class is registered.
std::unique_ptr<BannerCustomEvent> MakeBannerEvent(const std::string& className);
std::unique_ptr<InterstitialCustomEvent> MakeInterstitialEvent(const std::string& className);

// The package's own adapter for the promotion network hands the network's token and secret
// ("token", "secret") to the application's open requester through this.
using PromotionAdapterHook = std::function<void(const CustomEventInfo& info)>;
void RegisterPromotionAdapter(PromotionAdapterHook hook);
void RunPromotionAdapter(const CustomEventInfo& info);

// One network of the mediation service's configuration: the event classes that serve it and
// the information each of its requests carries.
struct MediatedNetwork {
  std::string name;
  std::string bannerClass;
  std::string interstitialClass;
  CustomEventInfo info;
};

// The mediation service's configuration, as the services settings give it: network A when
// [networkA] has an appId (with its pid), network B when [networkB] has an appId (with its
// secretKey), in that order.
std::vector<MediatedNetwork> MediatedNetworks();
// The promotion network's token and secret from [promotion], or empty values.
CustomEventInfo PromotionInfo();
