#pragma once

#include <string>
#include <vector>

#include "platform/sdk/NetworkBPackage.h"

// A test double of network B: records every call as one line ("connect APPID SECRET logging
// off", "requestDisplayAd", "requestFullScreenAd", "showFullScreenAd") and posts nothing and
// answers nothing until the test says so.
class ScriptedNetworkB : public NetworkBPackage {
 public:
  std::vector<std::string> calls;

  void connect(NetworkBConnection& connection) override;
  void requestDisplayAd(NetworkBConnection& connection, DisplayAdDone done) override;
  void requestFullScreenAd(NetworkBConnection& connection) override;
  void showFullScreenAd(NetworkBConnection& connection) override;
  void connectionGone(NetworkBConnection& connection) override;

  // The connections made and not yet gone, oldest first.
  const std::vector<NetworkBConnection*>& connections() const { return m_connections; }
  // Posts `name` about the connection made `index`-th (0: the oldest still there).
  void post(const char* name, size_t index = 0);
  // Ends the oldest open display-ad request; false when none is open.
  bool answerDisplayAd(bool arrived);

 private:
  std::vector<NetworkBConnection*> m_connections;
  std::vector<DisplayAdDone> m_displayAds;
};
