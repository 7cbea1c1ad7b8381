/*
 * Records network A's calls as lines in `calls`, holds each session-start callback until
 * finishSessionStart answers the oldest, and tracks the ads that asked to load so that lastAd can
 * hand the newest to the test. Only a successful start sets the flag that hasSession reports; a
 * failed one leaves it as it was.
 */
#include "platform/sdk/ScriptedNetworkA.h"

#include <algorithm>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/NetworkAAd.h"

namespace {

const char* KindText(const NetworkAAd& ad) {
  return ad.kind() == NetworkAAd::kBanner ? "banner" : "fullscreen";
}

}  // namespace

void ScriptedNetworkA::startSession(const std::string& applicationId, SessionStarted done) {
  calls.push_back("startSession " + applicationId);
  m_sessionStarts.push_back(std::move(done));
}

void ScriptedNetworkA::load(NetworkAAd& ad) {
  std::string call = std::string("load ") + KindText(ad);
  // Only a banner's line names its placement; a fullscreen load reads just "load fullscreen".
  if (ad.kind() == NetworkAAd::kBanner) {
    call += " " + ad.placementId();
  }
  calls.push_back(call);
  // Erasing first keeps each ad listed once, at the back after its latest load.
  std::erase(m_ads, &ad);
  m_ads.push_back(&ad);
}

void ScriptedNetworkA::show(NetworkAAd& ad) {
  calls.push_back(std::string("show ") + KindText(ad));
}

void ScriptedNetworkA::adGone(NetworkAAd& ad) {
  std::erase(m_ads, &ad);
}

bool ScriptedNetworkA::finishSessionStart(bool started, int errorCode) {
  if (m_sessionStarts.empty()) {
    return false;
  }
  const SessionStarted done = std::move(m_sessionStarts.front());
  // The callback leaves the queue before it runs, so a new session start made from inside it
  // queues behind the rest.
  m_sessionStarts.erase(m_sessionStarts.begin());
  if (started) {
    m_hasSession = true;
    done(nullptr);
  } else {
    // The error lives only during the call, so `done` must not keep the pointer.
    const AdError error{errorCode, "the session did not start"};
    done(&error);
  }
  return true;
}

NetworkAAd* ScriptedNetworkA::lastAd() const {
  return m_ads.empty() ? nullptr : m_ads.back();
}
