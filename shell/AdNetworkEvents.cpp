/*
 * Registers four ad event classes by name, each with a factory that makes a fresh instance. It
 * also registers a promotion adapter that creates the shared open requester from the event info.
 */
#include "shell/AdNetworkEvents.h"

#include <memory>

#include "platform/sdk/AdCustomEventRegistry.h"
#include "shell/AdNetworkIds.h"
#include "shell/NetworkABannerAdapter.h"
#include "shell/NetworkAInterstitialAdapter.h"
#include "shell/NetworkBBannerEvent.h"
#include "shell/NetworkBInterstitialEvent.h"
#include "shell/PromotionOpenRequester.h"

namespace {

// Instantiated once per event type, so each registration gets a plain function that returns a new
// default-constructed event.
template <class Event>
std::unique_ptr<Event> Make() {
  return std::make_unique<Event>();
}

}  // namespace

void RegisterAdNetworkEvents() {
  RegisterBannerEvent("NetworkABannerAdapter", Make<NetworkABannerAdapter>);
  RegisterInterstitialEvent("NetworkAInterstitialAdapter", Make<NetworkAInterstitialAdapter>);
  RegisterBannerEvent("NetworkBBannerEvent", Make<NetworkBBannerEvent>);
  RegisterInterstitialEvent("NetworkBInterstitialEvent", Make<NetworkBInterstitialEvent>);
  RegisterPromotionAdapter([](const CustomEventInfo& info) {
    // Passes the info's "token" and "secret" values straight to the shared requester.
    PromotionOpenRequester::createSharedRequesterWithToken(InfoValue(info, "token"),
                                                           InfoValue(info, "secret"));
  });
}
