#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/SocialNetwork.h"

// A social network for tests: records every call as a line ("authorize 123456789012345",
// "me", "requests I like this game | Invite Your Friends", "feed caption=c description= ...",
// "activate 123456789012345" or "activate" without a session) and answers with what the test
// chose. A sign-in is held until the test answers it with CompleteSignIn, so that a test can
// look at the state in between. The login view handed over is kept for the test to report to.
class ScriptedSocialNetwork : public SocialNetwork {
 public:
  std::vector<std::string> calls;
  SocialUser me;                         // the answer to RequestMe
  std::string meError;                   // or this error
  SocialDialogResult dialogResult;       // the answer to either dialog
  SocialLoginView* loginView = nullptr;  // the last one handed over, while it lives

  bool HasPendingSignIn() const { return !m_pendingSignIns.empty(); }
  // Answers the oldest sign-in still held.
  void CompleteSignIn(const std::string& token, const std::string& error);

  void Authorize(const SocialSession& session,
                 std::function<void(const std::string&, const std::string&)> done) override;
  void RequestMe(const SocialSession& session,
                 std::function<void(const SocialUser&, const std::string&)> done) override;
  void PresentRequestsDialog(const SocialSession& session, const std::string& message,
                             const std::string& title,
                             std::function<void(const SocialDialogResult&)> done) override;
  void PresentFeedDialog(const SocialSession& session,
                         const std::map<std::string, std::string>& params,
                         std::function<void(const SocialDialogResult&)> done) override;
  void HandleDidBecomeActive(const SocialSession* session) override;
  void WatchLoginView(SocialLoginView& view) override;

 private:
  std::vector<std::function<void(const std::string&, const std::string&)>> m_pendingSignIns;
};
