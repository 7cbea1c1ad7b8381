#pragma once

#include <functional>
#include <string>

#include "platform/sdk/PackageInUse.h"

struct AdError;
class NetworkAAd;

// Ad network A's package: a session started once with an application identifier, through
// which banners and full-screen ads are loaded. Reached through InUse<NetworkAPackage>().
// Main thread only.
class NetworkAPackage {
 public:
  // Called once when the session has started (null) or could not start (the error).
  using SessionStarted = std::function<void(const AdError* error)>;

  virtual ~NetworkAPackage() = default;
  virtual bool hasSession() = 0;
  virtual void startSession(const std::string& applicationId, SessionStarted done) = 0;
  virtual void load(NetworkAAd& ad) = 0;
  virtual void show(NetworkAAd& ad) = 0;
  // `ad` is being destroyed: nothing may reach it any more.
  virtual void adGone(NetworkAAd& ad) = 0;
};

// The desktop stand-in: no session ever starts ("network A: off (...)" once), so nothing is
// ever loaded or sent.
class OfflineNetworkA : public NetworkAPackage {
 public:
  bool hasSession() override;
  void startSession(const std::string& applicationId, SessionStarted done) override;
  void load(NetworkAAd& ad) override;
  void show(NetworkAAd& ad) override;
  void adGone(NetworkAAd& ad) override;
};
