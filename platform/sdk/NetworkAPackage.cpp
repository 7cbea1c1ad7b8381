/*
 * The offline network A package: no session exists, each start attempt fails at once through its
 * callback, and loading, showing and removal do nothing.
 */
#include "platform/sdk/NetworkAPackage.h"

#include "platform/ServiceSettings.h"
#include "platform/sdk/AdTypes.h"

// The object is created on the first call.
template <>
NetworkAPackage& OfflinePackage<NetworkAPackage>() {
  // Never destroyed: objects that outlive the statics may still call it at exit.
  static OfflineNetworkA* const offline = new OfflineNetworkA();
  return *offline;
}

bool OfflineNetworkA::hasSession() {
  return false;
}

void OfflineNetworkA::startSession(const std::string&, SessionStarted done) {
  ServiceOff("network A", "the desktop has no ad network; every request fails");
  // The error lives in this frame, so done must not keep the pointer after it returns.
  const AdError offline{1, "network A is not reachable from the desktop"};
  done(&offline);
}

void OfflineNetworkA::load(NetworkAAd&) {}
void OfflineNetworkA::show(NetworkAAd&) {}
void OfflineNetworkA::adGone(NetworkAAd&) {}
