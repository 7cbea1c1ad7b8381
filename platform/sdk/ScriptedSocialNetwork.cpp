/*
 * Records every social-network call as a line in `calls`. Sign-ins are queued and answered oldest
 * first, only when the test calls CompleteSignIn. The "me" request and both dialogs answer inside
 * the call, with the values the test put in `me`, `meError` and `dialogResult`. WatchLoginView
 * only keeps the view so the test can report to it.
 */
#include "platform/sdk/ScriptedSocialNetwork.h"

#include <utility>

#include "platform/sdk/SocialSession.h"

void ScriptedSocialNetwork::CompleteSignIn(const std::string& token, const std::string& error) {
  if (m_pendingSignIns.empty()) {
    // With no sign-in held, the answer is dropped without a trace.
    return;
  }
  const auto done = std::move(m_pendingSignIns.front());
  // The request leaves the queue before `done` runs, so a handler that signs in again queues a
  // fresh request behind the others.
  m_pendingSignIns.erase(m_pendingSignIns.begin());
  done(token, error);
}

void ScriptedSocialNetwork::Authorize(
    const SocialSession& session,
    std::function<void(const std::string&, const std::string&)> done) {
  calls.push_back("authorize " + session.AppId());
  m_pendingSignIns.push_back(std::move(done));
}

void ScriptedSocialNetwork::RequestMe(
    const SocialSession&, std::function<void(const SocialUser&, const std::string&)> done) {
  calls.push_back("me");
  done(me, meError);
}

void ScriptedSocialNetwork::PresentRequestsDialog(
    const SocialSession&, const std::string& message, const std::string& title,
    std::function<void(const SocialDialogResult&)> done) {
  calls.push_back("requests " + message + " | " + title);
  done(dialogResult);
}

void ScriptedSocialNetwork::PresentFeedDialog(const SocialSession&,
                                              const std::map<std::string, std::string>& params,
                                              std::function<void(const SocialDialogResult&)> done) {
  std::string line = "feed";
  // std::map visits keys in sorted order, so {"description": "", "caption": "c"} always gives
  // "feed caption=c description=", whatever the insertion order.
  for (const auto& [key, value] : params) {
    line += " " + key + "=" + value;
  }
  calls.push_back(line);
  done(dialogResult);
}

void ScriptedSocialNetwork::HandleDidBecomeActive(const SocialSession* session) {
  calls.push_back(session != nullptr ? "activate " + session->AppId() : "activate");
}

void ScriptedSocialNetwork::WatchLoginView(SocialLoginView& view) {
  loginView = &view;
}
