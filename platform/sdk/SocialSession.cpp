/*
 * Opens a sign-in either from a token cache file or by asking the network in use, and keeps the
 * state, the token and the cache file in step. Open reads the cache first. Only a missing,
 * oversized or foreign cache leads to Social().Authorize. Both paths end in SignedIn, which sets
 * the state, rewrites the cache and tells the handler. The shared flag m_alive lets an answer that
 * arrives after the session is destroyed be ignored.
 */
#include "platform/sdk/SocialSession.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/SafeFiles.h"
#include "platform/sdk/SocialNetwork.h"

namespace {

// A token is a few hundred bytes; a larger cache file is not ours.
constexpr std::streamoff kLargestCache = 4096;

}  // namespace

SocialSession::SocialSession(std::string appId, std::vector<std::string> permissions,
                             std::string tokenCachePath)
    : m_appId(std::move(appId)),
      m_permissions(std::move(permissions)),
      m_tokenCachePath(std::move(tokenCachePath)) {}

SocialSession::~SocialSession() = default;

void SocialSession::Open(Handler handler) {
  const std::string cached = ReadCachedToken();
  // A cached token signs in without asking the package, and SignedIn rewrites the same cache.
  if (!cached.empty()) {
    SignedIn(cached, "", handler);
    return;
  }
  m_state = SocialSessionState::kOpening;
  // The callback holds only a weak reference. When the session is destroyed, m_alive's last owner
  // goes, the weak pointer expires, and a late answer is dropped instead of touching `this`.
  std::weak_ptr<bool> alive = m_alive;
  Social().Authorize(*this,
                     [this, alive, handler](const std::string& token, const std::string& error) {
                       if (!alive.expired()) {
                         SignedIn(token, error, handler);
                       }
                     });
}

void SocialSession::SignedIn(const std::string& token, const std::string& error,
                             const Handler& handler) {
  // An empty token fails even without an error text; in that case the handler gets "no access
  // token".
  if (token.empty()) {
    m_state = SocialSessionState::kClosedLoginFailed;
    handler(m_state, error.empty() ? "no access token" : error);
    return;
  }
  m_token = token;
  m_state = SocialSessionState::kOpen;
  // A failed write still leaves the session open; only the next run loses the sign-in.
  if (!m_tokenCachePath.empty() &&
      !ReplaceFileContents(m_tokenCachePath, m_appId + "\n" + token + "\n",
                           FileAccess::kOwnerOnly)) {
    std::printf("social network: the sign-in is not kept for the next run\n");
  }
  handler(m_state, "");
}

void SocialSession::OpenWithToken(const std::string& token) {
  m_token = token;
  m_state = SocialSessionState::kOpen;
}

void SocialSession::Close() {
  m_state = SocialSessionState::kClosed;
}

void SocialSession::CloseAndClearToken() {
  m_state = SocialSessionState::kClosed;
  m_token.clear();
  if (!m_tokenCachePath.empty()) {
    // The unlink result is not checked; a missing file leaves nothing to clear.
    unlink(m_tokenCachePath.c_str());
  }
}

std::string SocialSession::ReadCachedToken() const {
  if (m_tokenCachePath.empty() || !IsRegularFile(m_tokenCachePath)) {
    return {};
  }
  std::ifstream file(m_tokenCachePath, std::ios::binary | std::ios::ate);
  // The file is opened at its end, so tellg gives its size; a 5000-byte file exceeds 4096 and
  // yields no token.
  if (!file.is_open() || file.tellg() > kLargestCache) {
    return {};
  }
  file.seekg(0);
  std::string appId;
  std::string token;
  // The first line must be the application id and the second the token, as SignedIn writes them. A
  // file with only one line leaves the token empty, which Open treats as no cache.
  std::getline(file, appId);
  std::getline(file, token);
  // A cache of another application, or one without a token, signs nobody in.
  return appId == m_appId ? token : std::string();
}
