/*
 * Starts network A's session or reuses the one that exists, and answers through exactly one of two
 * callbacks unless the owner has gone.
 */
#include "shell/NetworkASession.h"

#include <utility>

#include "platform/sdk/AdMediationPackage.h"
#include "platform/sdk/NetworkAPackage.h"
#include "shell/AdNetworkIds.h"

namespace {

constexpr int kNoApplicationId = -1;

}  // namespace

void WithNetworkASession(const std::string& applicationId, std::weak_ptr<void> owner,
                         std::function<void()> started,
                         std::function<void(const AdError&)> notStarted) {
  if (applicationId == kAppIdPlaceholder) {
    // The placeholder means no identifier is set; failing with code -1 keeps a request from
    // waiting on a session that cannot start.
    notStarted({kNoApplicationId, "no application id for network A"});
    return;
  }
  NetworkAPackage& network = InUse<NetworkAPackage>();
  if (network.hasSession()) {
    started();
    return;
  }
  MediationLog("network A", "starting a session");
  network.startSession(applicationId, [owner = std::move(owner), started = std::move(started),
                                       notStarted = std::move(notStarted)](const AdError* error) {
    // The asking adapter may be destroyed before the session answers; then neither callback runs.
    if (owner.expired()) {
      return;
    }
    if (error == nullptr) {
      started();
    } else {
      notStarted(*error);
    }
  });
}
