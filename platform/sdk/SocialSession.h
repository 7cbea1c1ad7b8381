#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A sign-in to the social network for one application id, as its package keeps it: a state,
// the access token while open, and optionally a token cache, a file readable by its owner
// only, from which a later run opens without asking the person again. Main thread only.

enum class SocialSessionState {
  kCreated,
  kOpening,
  kOpen,
  kClosed,
  kClosedLoginFailed,
};

class SocialSession {
 public:
  // (state reached, error text: empty unless the sign-in failed)
  using Handler = std::function<void(SocialSessionState, const std::string&)>;

  // `tokenCachePath` empty: the token is kept in memory only.
  SocialSession(std::string appId, std::vector<std::string> permissions,
                std::string tokenCachePath);
  ~SocialSession();
  SocialSession(const SocialSession&) = delete;
  SocialSession& operator=(const SocialSession&) = delete;

  // Signs in through the package in use (Social()): at once from a cached token of this
  // application, otherwise by asking the package. `handler` is told the state it ends in.
  void Open(Handler handler);
  // Opens from a token that arrived by an application link; the token is not cached.
  void OpenWithToken(const std::string& token);
  // Ends the sign-in; the cached token stays for the next run.
  void Close();
  // Ends the sign-in and forgets the token, also in the cache.
  void CloseAndClearToken();

  SocialSessionState State() const { return m_state; }
  bool IsOpen() const { return m_state == SocialSessionState::kOpen; }
  const std::string& AppId() const { return m_appId; }
  const std::vector<std::string>& Permissions() const { return m_permissions; }
  const std::string& AccessToken() const { return m_token; }

 private:
  void SignedIn(const std::string& token, const std::string& error, const Handler& handler);
  std::string ReadCachedToken() const;

  std::string m_appId;
  std::vector<std::string> m_permissions;
  std::string m_tokenCachePath;
  std::string m_token;
  SocialSessionState m_state = SocialSessionState::kCreated;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // for late package answers
};

// The token cache's name in the documents folder.
inline constexpr const char* kSocialTokenCacheName = "SocialSession.token";
