#pragma once

#include <functional>
#include <string>

#include "platform/sdk/PackageInUse.h"

struct AdError;

// The notifications network B's package posts on the default notification centre, with the
// connection they concern as their sender.
inline constexpr const char* kNetworkBConnectSucceeded = "NetworkBConnectSucceeded";
inline constexpr const char* kNetworkBConnectFailed = "NetworkBConnectFailed";
inline constexpr const char* kNetworkBFullScreenAdResponse = "NetworkBFullScreenAdResponse";
inline constexpr const char* kNetworkBFullScreenAdError = "NetworkBFullScreenAdError";
inline constexpr const char* kNetworkBAdViewClosed = "NetworkBAdViewClosed";
inline constexpr const char* kNetworkBSpendPointsResponse = "NetworkBSpendPointsResponse";

// One connection request to network B: what its owner asked for. The owner keeps it for as
// long as it listens to the connection's notifications.
struct NetworkBConnection {
  std::string applicationId;
  std::string secretKey;
  bool logging = true;
};

// Ad network B's package: connects with an application identifier and a secret key, then
// serves display ads and full-screen ads, reporting through notifications. Reached through
// InUse<NetworkBPackage>(). Main thread only.
class NetworkBPackage {
 public:
  // Called once with null when the display ad arrived, or with the error.
  using DisplayAdDone = std::function<void(const AdError* error)>;

  virtual ~NetworkBPackage() = default;
  virtual void connect(NetworkBConnection& connection) = 0;
  virtual void requestDisplayAd(NetworkBConnection& connection, DisplayAdDone done) = 0;
  virtual void requestFullScreenAd(NetworkBConnection& connection) = 0;
  virtual void showFullScreenAd(NetworkBConnection& connection) = 0;
  // `connection` is being destroyed: nothing may be posted about it any more.
  virtual void connectionGone(NetworkBConnection& connection) = 0;
};

// The desktop stand-in: every connection fails at once ("network B: off (...)" once) and
// nothing is sent.
class OfflineNetworkB : public NetworkBPackage {
 public:
  void connect(NetworkBConnection& connection) override;
  void requestDisplayAd(NetworkBConnection& connection, DisplayAdDone done) override;
  void requestFullScreenAd(NetworkBConnection& connection) override;
  void showFullScreenAd(NetworkBConnection& connection) override;
  void connectionGone(NetworkBConnection& connection) override;
};
