/*
 * Holds one connection to network B. connect fills the connection from the custom-event
 * information, registers one observer for each of six notifications about this connection and then
 * connects. stopObserving removes the observers, and the destructor also tells the package the
 * connection is gone.
 */
#include "shell/NetworkBRequest.h"

#include "platform/NotificationCenter.h"
#include "shell/AdNetworkIds.h"

NetworkBRequest::~NetworkBRequest() {
  stopObserving();
  if (m_connected) {
    InUse<NetworkBPackage>().connectionGone(m_connection);
  }
}

void NetworkBRequest::connect(const CustomEventInfo& info, const std::string& classAppId) {
  // A repeated connect first drops the old observers and reports the earlier connection gone.
  stopObserving();
  if (m_connected) {
    InUse<NetworkBPackage>().connectionGone(m_connection);
  }
  m_connection.applicationId = InfoValue(info, "appId", classAppId, kAppIdPlaceholder);
  m_connection.secretKey = InfoValue(info, "secretKey", std::string(), kSecretKeyPlaceholder);
  m_connection.logging = false;
  NotificationCenter& center = DefaultNotificationCenter();
  const std::pair<const char*, std::function<void()>*> wanted[] = {
      {kNetworkBConnectSucceeded, &m_handlers.connected},
      {kNetworkBConnectFailed, &m_handlers.connectFailed},
      {kNetworkBFullScreenAdResponse, &m_handlers.fullScreenAd},
      {kNetworkBFullScreenAdError, &m_handlers.fullScreenAdError},
      {kNetworkBAdViewClosed, &m_handlers.adClosed},
      {kNetworkBSpendPointsResponse, &m_handlers.adTapped},
  };
  // wanted has six entries, matching the six ids in m_observers, so each id belongs to one
  // notification.
  for (size_t i = 0; i < m_observers.size(); ++i) {
    std::function<void()>* const handler = wanted[i].second;
    m_observers[i] = center.Observe(wanted[i].first, &m_connection, [handler](const Notification&) {
      // The owner may go while it handles the notification: call a copy.
      const std::function<void()> handle = *handler;
      if (handle) {
        handle();
      }
    });
  }
  m_connected = true;
  InUse<NetworkBPackage>().connect(m_connection);
}

void NetworkBRequest::stopObserving() {
  for (int& id : m_observers) {
    DefaultNotificationCenter().RemoveObserver(id);
    // A zero id marks a slot as not observing, and observing() checks the first slot.
    id = 0;
  }
}
