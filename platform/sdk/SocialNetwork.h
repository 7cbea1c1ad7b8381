#pragma once

#include <functional>
#include <map>
#include <string>

class SocialLoginView;
class SocialSession;

// How a web dialog of the social network ended: an error, or whether the person completed it
// and the result address the network answered with ("fbconnect://success?request=...").
struct SocialDialogResult {
  std::string error;
  bool completed = false;
  std::string resultUrl;
};

// The signed-in person's own data, as the network's "me" request answers it.
using SocialUser = std::map<std::string, std::string>;

// The social network's package: signing in and the few requests and dialogs the game uses.
// Answers come on the main thread, inside the call or later; callers handle both.
class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  // Asks the person to sign in for `session`'s application; answers the access token, or an
  // error text when there is none.
  virtual void Authorize(
      const SocialSession& session,
      std::function<void(const std::string& token, const std::string& error)> done) = 0;
  virtual void RequestMe(const SocialSession& session,
                         std::function<void(const SocialUser&, const std::string& error)> done) = 0;
  virtual void PresentRequestsDialog(const SocialSession& session, const std::string& message,
                                     const std::string& title,
                                     std::function<void(const SocialDialogResult&)> done) = 0;
  virtual void PresentFeedDialog(const SocialSession& session,
                                 const std::map<std::string, std::string>& params,
                                 std::function<void(const SocialDialogResult&)> done) = 0;
  // The application became active with `session` (null while the service is off): the package
  // completes what a sign-in in another program left open.
  virtual void HandleDidBecomeActive(const SocialSession* session) = 0;
  // From now on the package reports the sign-in state and the signed-in person's data to
  // `view`, which must outlive its use by the package.
  virtual void WatchLoginView(SocialLoginView& view) = 0;
};

// The desktop's package: offline. Nobody is ever signed in; it says so once and answers every
// call at once with "not signed in", and a login view at once shows nobody signed in. It
// never sends anything.
class OfflineSocialNetwork : public SocialNetwork {
 public:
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
};

// The package in use: the offline one unless a test put another in place.
SocialNetwork& Social();

// Puts `network` in use for the lifetime of this object, then restores the one before.
class ScopedSocialNetwork {
 public:
  explicit ScopedSocialNetwork(SocialNetwork& network);
  ~ScopedSocialNetwork();
  ScopedSocialNetwork(const ScopedSocialNetwork&) = delete;
  ScopedSocialNetwork& operator=(const ScopedSocialNetwork&) = delete;

 private:
  SocialNetwork* m_previous;
};
