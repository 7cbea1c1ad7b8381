/*
 * The offline network B package: each connect posts the connect-failed notification at once, and
 * the other requests do nothing.
 */
#include "platform/sdk/NetworkBPackage.h"

#include "platform/NotificationCenter.h"
#include "platform/ServiceSettings.h"

template <>
NetworkBPackage& OfflinePackage<NetworkBPackage>() {
  // Never destroyed: objects that outlive the statics may still call it at exit.
  static OfflineNetworkB* const offline = new OfflineNetworkB();
  return *offline;
}

void OfflineNetworkB::connect(NetworkBConnection& connection) {
  ServiceOff("network B", "the desktop has no ad network; every request fails");
  // The connection itself is the sender, so an owner that listens for its own connection receives
  // this failure.
  DefaultNotificationCenter().Post(kNetworkBConnectFailed, &connection);
}

void OfflineNetworkB::requestDisplayAd(NetworkBConnection&, DisplayAdDone) {}
void OfflineNetworkB::requestFullScreenAd(NetworkBConnection&) {}
void OfflineNetworkB::showFullScreenAd(NetworkBConnection&) {}
void OfflineNetworkB::connectionGone(NetworkBConnection&) {}
