/*
 * Records network B's calls as lines in `calls`, keeps the live connections so a test can post
 * notifications in their name through the default notification center, and queues display-ad
 * callbacks until answerDisplayAd ends the oldest. Full-screen requests and shows are only
 * recorded.
 */
#include "platform/sdk/ScriptedNetworkB.h"

#include <utility>

#include "platform/NotificationCenter.h"
#include "platform/sdk/AdTypes.h"

void ScriptedNetworkB::connect(NetworkBConnection& connection) {
  // An application id "A", key "K" and logging off give "connect A K logging off".
  calls.push_back("connect " + connection.applicationId + " " + connection.secretKey +
                  (connection.logging ? " logging on" : " logging off"));
  m_connections.push_back(&connection);
}

void ScriptedNetworkB::requestDisplayAd(NetworkBConnection&, DisplayAdDone done) {
  calls.emplace_back("requestDisplayAd");
  m_displayAds.push_back(std::move(done));
}

void ScriptedNetworkB::requestFullScreenAd(NetworkBConnection&) {
  calls.emplace_back("requestFullScreenAd");
}

void ScriptedNetworkB::showFullScreenAd(NetworkBConnection&) {
  calls.emplace_back("showFullScreenAd");
}

void ScriptedNetworkB::connectionGone(NetworkBConnection& connection) {
  std::erase(m_connections, &connection);
}

void ScriptedNetworkB::post(const char* name, size_t index) {
  // The index counts only the connections still there, so it shifts when an older one goes; an
  // index past the end posts with a null sender instead of failing.
  const void* const sender = index < m_connections.size() ? m_connections[index] : nullptr;
  DefaultNotificationCenter().Post(name, sender);
}

bool ScriptedNetworkB::answerDisplayAd(bool arrived) {
  if (m_displayAds.empty()) {
    return false;
  }
  const DisplayAdDone done = std::move(m_displayAds.front());
  m_displayAds.erase(m_displayAds.begin());
  if (arrived) {
    done(nullptr);
  } else {
    // A missed ad fails with code 2; the error lives only during the call.
    const AdError error{2, "no display ad"};
    done(&error);
  }
  return true;
}
