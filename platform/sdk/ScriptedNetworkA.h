#pragma once

#include <string>
#include <vector>

#include "platform/sdk/NetworkAPackage.h"

// A test double of network A: records every call as one line ("startSession APPID", "load
// banner PID", "load fullscreen", "show fullscreen") and keeps session starts and loads open
// until the test answers them.
class ScriptedNetworkA : public NetworkAPackage {
 public:
  std::vector<std::string> calls;

  bool hasSession() override { return m_hasSession; }
  void startSession(const std::string& applicationId, SessionStarted done) override;
  void load(NetworkAAd& ad) override;
  void show(NetworkAAd& ad) override;
  void adGone(NetworkAAd& ad) override;

  // Ends the oldest open session start; a failure passes `error`. False when none is open.
  bool finishSessionStart(bool started, int errorCode = 0);
  // The advertisement that asked to load last and is still there, or null.
  NetworkAAd* lastAd() const;

 private:
  bool m_hasSession = false;
  std::vector<SessionStarted> m_sessionStarts;
  std::vector<NetworkAAd*> m_ads;
};
