/*
 * Wraps the social network sign-in. It owns the current session, reports each sign-in change to
 * the listener, and runs the feed and invitation dialogs, whose results it parses from returned
 * addresses. A successful sign-in fetches the player's data and sends one subscription request per
 * e-mail address, remembering the address's digest once the server answers. Opened addresses that
 * carry an access token start a session from that token. Callbacks return early once the weak
 * pointer from Alive() has expired, and a subscription request still under way is cancelled on
 * destruction.
 */
#include "shell/ControlFacebook.h"

#include <openssl/sha.h>

#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/Folders.h"
#include "platform/ServiceSettings.h"
#include "platform/UrlText.h"
#include "platform/UserDefaults.h"
#include "platform/sdk/SocialNetwork.h"
#include "platform/ui/View.h"
#include "shell/FacebookListener.h"
#include "shell/FormEncoding.h"

namespace {

constexpr const char* kServiceName = "social network";
// A completed invitation's result address starts with this when it carries a request id.
constexpr const char* kInviteSuccessPrefix = "fbconnect://success?request=";
constexpr const char* kSessionErrorCode = "110";

// Everything after the first "?", fragment included; empty when there is no "?".
std::string QueryOf(const std::string& url) {
  const size_t question = url.find('?');
  return question == std::string::npos ? std::string() : url.substr(question + 1);
}

// A missing key and an empty value both give an empty string.
std::string ValueOf(const std::map<std::string, std::string>& params, const std::string& key) {
  const auto found = params.find(key);
  return found != params.end() ? found->second : std::string();
}

// The server keys the request by the digest of the address with only "@" escaped.
std::string AtEscaped(const std::string& email) {
  std::string escaped;
  for (const char c : email) {
    escaped += c == '@' ? std::string("%40") : std::string(1, c);
  }
  return escaped;
}

std::string WithoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/') {
    address.pop_back();
  }
  return address;
}

}  // namespace

ControlFacebook::ControlFacebook(FacebookListener& rootView, View* parentView)
    : m_rootView(rootView), m_appId(Services().Get("social.app_id")) {
  // A session is created at once when an app id is set; the hidden login view is watched only when
  // isConfigured answers true.
  CreateFreshSession();
  if (isConfigured()) {
    WatchLoginViewOffScreen(parentView);
  }
}

ControlFacebook::~ControlFacebook() {
  // The request's callback captures this, so a request still under way is cancelled here.
  if (m_subscriptionRequest != 0) {
    Http().Cancel(m_subscriptionRequest);
  }
}

void ControlFacebook::CreateFreshSession() {
  if (m_appId.empty()) {
    ServiceOff(kServiceName, "no [social] app_id in services.ini; nobody signs in");
    m_session.reset();
    return;
  }
  // Without a documents folder, the token cache path is empty.
  const std::string documents = DocumentsFolder();
  m_session = std::make_unique<SocialSession>(
      m_appId, std::vector<std::string>{"publish_actions", "email"},
      documents.empty() ? std::string() : documents + "/" + kSocialTokenCacheName);
}

void ControlFacebook::loginFB() {
  if (isSessionValid()) {
    Report(true);
    return;
  }
  if (m_session != nullptr && m_session->State() == SocialSessionState::kOpening) {
    return;  // the sign-in under way answers for this one too
  }
  // A session that is neither open, opening nor just created is replaced by a fresh one, since
  // only a created session is opened here. An empty app id leaves no session and reports failure.
  if (m_session == nullptr || m_session->State() != SocialSessionState::kCreated) {
    CreateFreshSession();
  }
  if (m_session == nullptr) {
    Report(false);
    return;
  }
  // The answer comes through sessionStateChanged, which reports the outcome to the listener.
  m_session->Open([this](SocialSessionState state, const std::string& error) {
    sessionStateChanged(state, error);
  });
}

void ControlFacebook::logoutFB() {
  // Nothing is reported when no session is open.
  if (isSessionValid()) {
    m_session->CloseAndClearToken();
    Report(false);
  }
}

bool ControlFacebook::isSessionValid() const {
  return m_session != nullptr && m_session->IsOpen();
}

// The view is never seen: the game has its own buttons, and listens only to what it reports.
void ControlFacebook::WatchLoginViewOffScreen(View* parentView) {
  // Shifting both coordinates by 1000 moves the view out of the visible area.
  m_loginView.frame.x -= 1000.0f;
  m_loginView.frame.y -= 1000.0f;
  m_loginView.delegate = this;
  if (parentView != nullptr) {
    parentView->AddSubview(m_loginView);
  }
  m_loginView.SizeToFit();
  Social().WatchLoginView(m_loginView);
}

void ControlFacebook::sessionStateChanged(SocialSessionState state, const std::string& error) {
  // Closed states clear the stored token before the listener hears of them, so a failed or closed
  // sign-in leaves no token behind.
  if (state == SocialSessionState::kClosed || state == SocialSessionState::kClosedLoginFailed) {
    CloseAndClearSession();
  }
  AnswerSessionState(state, error);
}

void ControlFacebook::sessionStateChanged2(std::unique_ptr<SocialSession> session,
                                           SocialSessionState state, const std::string& error) {
  // The given session is adopted only when it opened without an error; otherwise the current
  // session stays, and AnswerSessionState judges the state against it.
  if (state == SocialSessionState::kOpen && error.empty() && session != nullptr) {
    m_session = std::move(session);
  }
  AnswerSessionState(state, error);
}

void ControlFacebook::AnswerSessionState(SocialSessionState state, const std::string& error) {
  switch (state) {
    case SocialSessionState::kClosed:
    case SocialSessionState::kClosedLoginFailed:
      std::printf("%s: not signed in (%s)\n", kServiceName, error.c_str());
      Report(false);
      break;
    case SocialSessionState::kOpen:
      // An open state counts only when there is no error and the held session is open. For
      // example, kOpen with an empty error but no session reports failure.
      if (!error.empty() || !isSessionValid()) {
        std::printf("%s: the sign-in opened with an error (%s); not signed in\n", kServiceName,
                    error.empty() ? "no open session" : error.c_str());
        Report(false);
      } else {
        SignedIn();
      }
      break;
    // Intermediate states report nothing; the final state answers later.
    case SocialSessionState::kCreated:
    case SocialSessionState::kOpening:
      break;
  }
}

void ControlFacebook::SignedIn() {
  std::printf("logined facebook.\n");
  std::weak_ptr<bool> alive = Alive();
  // The player's data comes back later. Its e-mail address goes to sendRequest, whose checks keep
  // a second request out when loginViewFetchedUserInfo sends the same address.
  Social().RequestMe(*m_session, [this, alive](const SocialUser& user, const std::string& meError) {
    if (alive.expired()) {
      return;
    }
    if (!meError.empty()) {
      std::printf("%s: the player's data could not be fetched (%s)\n", kServiceName,
                  meError.c_str());
      return;
    }
    sendRequest(ValueOf(user, "email"));
  });
  if (m_loginHandler) {
    // The handler is cleared before it runs, so a handler set during the run is kept.
    const std::function<void()> action = std::exchange(m_loginHandler, nullptr);
    action();
  }
  Report(true);
}

void ControlFacebook::loginViewShowingLoggedInUser() {
  std::printf("%s: the login view shows a signed-in player\n", kServiceName);
  Report(true);
}

void ControlFacebook::loginViewFetchedUserInfo(const SocialUser& user) {
  // May follow SignedIn with the same address; sendRequest's digest check and its check for a
  // request under way keep this to one request.
  sendRequest(ValueOf(user, "email"));
}

void ControlFacebook::loginViewShowingLoggedOutUser() {
  Report(false);
}

void ControlFacebook::loginViewHandleError(const std::string& error) {
  std::printf("%s: the login view reports an error (%s)\n", kServiceName, error.c_str());
}

void ControlFacebook::Report(bool signedIn) {
  m_rootView.synchronizeFBLogin(signedIn);
}

void ControlFacebook::CloseAndClearSession() {
  if (m_session != nullptr) {
    m_session->CloseAndClearToken();
  }
}

void ControlFacebook::DoSomeActionAfterLogin(std::function<void()> action) {
  // A later call replaces a handler still waiting. While no session is open, the handler waits for
  // SignedIn, and a failed sign-in leaves it stored for the next success.
  m_loginHandler = std::move(action);
  if (!isSessionValid()) {
    loginFB();
    return;
  }
  const std::function<void()> now = std::exchange(m_loginHandler, nullptr);
  now();
}

void ControlFacebook::inviteFriends() {
  if (m_session == nullptr) {
    std::printf("%s: off; no invitation is shown\n", kServiceName);
    return;
  }
  std::weak_ptr<bool> alive = Alive();
  // The callback sorts the result into five cases: an error, an incomplete dialog, a success
  // address with a request id, a success address without one, and any other address, which is
  // logged as a cancel.
  Social().PresentRequestsDialog(*m_session, "I like this game", "Invite Your Friends",
                                 [this, alive](const SocialDialogResult& result) {
                                   if (alive.expired()) {
                                     return;
                                   }
                                   if (!result.error.empty()) {
                                     std::printf("Error add page tab: %s\n", result.error.c_str());
                                   } else if (!result.completed) {
                                     std::printf("Not complete add page tab.\n");
                                   } else if (result.resultUrl.starts_with(kInviteSuccessPrefix)) {
                                     const auto params = parseURLParams(QueryOf(result.resultUrl));
                                     if (!ValueOf(params, "request").empty()) {
                                       std::printf("Invite frends to game FB.\n");
                                       // The stored preference turns off, so getFBInvite answers
                                       // false from now on, and the listener is told with false.
                                       setFBInvite(false);
                                       m_rootView.synchronizeCallBackFBInvite(false);
                                     } else {
                                       EndedWithSessionError(params);
                                     }
                                   } else {
                                     std::printf("Cancel add page tab.\n");
                                   }
                                 });
}

bool ControlFacebook::EndedWithSessionError(const std::map<std::string, std::string>& params) {
  // Only this error code closes the session and clears its token; any other code, or none, is
  // logged as a cancel. Returns whether the session was closed.
  if (ValueOf(params, "error_code") == kSessionErrorCode) {
    std::printf("Error post message to FB.\n");
    CloseAndClearSession();
    return true;
  }
  std::printf("User canceled story publishing.\n");
  return false;
}

void ControlFacebook::posMessageOnFacebookWall(const std::string& message,
                                               const std::string& caption,
                                               const std::string& picture,
                                               const std::string& link) {
  // Logs the message, caption and picture, but not the link.
  for (const std::string* text : {&message, &caption, &picture}) {
    std::printf("posMessageOnFacebookWall: %s\n", text->c_str());
  }
  // The message becomes the story name, the caption and picture fill their own keys, and the
  // description is a single space.
  feedMessage({{"name", message},
               {"caption", caption},
               {"description", " "},
               {"link", link},
               {"picture", picture}});
}

void ControlFacebook::feedMessage(const std::map<std::string, std::string>& params) {
  if (m_session == nullptr) {
    std::printf("%s: off; no story is posted\n", kServiceName);
    // The listener unblocks its button on every outcome, this one included.
    m_rootView.deblockButtonGuessFB();
    return;
  }
  std::weak_ptr<bool> alive = Alive();
  Social().PresentFeedDialog(*m_session, params, [this, alive](const SocialDialogResult& result) {
    if (alive.expired()) {
      return;
    }
    m_rootView.deblockButtonGuessFB();
    if (!result.error.empty()) {
      std::printf("Error publishing story.\n");
      m_rootView.showAlertWithTitle(
          "Error!",
          "Failed to post a message, please check your Internet connection and try again.");
    } else if (!result.completed) {
      std::printf("User canceled story publishing.\n");
    } else {
      // A completed dialog with a post_id in its result query counts as posted; without one, the
      // error code decides.
      const auto resultParams = parseURLParams(QueryOf(result.resultUrl));
      const std::string postId = ValueOf(resultParams, "post_id");
      if (!postId.empty()) {
        std::printf("Posted story, id: %s\n", postId.c_str());
        m_rootView.DonePostMessage();
      } else {
        EndedWithSessionError(resultParams);
      }
    }
  });
}

// Only values are unescaped; a piece without "=" is skipped; a value ends at its next "=";
// a later key replaces an earlier one.
std::map<std::string, std::string> ControlFacebook::parseURLParams(const std::string& query) {
  std::map<std::string, std::string> params;
  // Example: "a=1&b&c=x%20y=z&a=2" gives a as "2", skips b, and maps c to the decoded "x%20y".
  std::string_view rest = query;
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view piece = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    const size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      continue;
    }
    const std::string_view value = piece.substr(equals + 1);
    params[std::string(piece.substr(0, equals))] =
        PercentDecode(value.substr(0, value.find('=')), false);
  }
  return params;
}

void ControlFacebook::setFBInvite(bool offer) {
  // Kept in the standard user defaults under kFBInviteKey, so the choice outlasts the run.
  StandardUserDefaults().SetBool(kFBInviteKey, offer);
}

bool ControlFacebook::getFBInvite() {
  // Answers true when nothing has been stored yet.
  return StandardUserDefaults().GetBool(kFBInviteKey, true);
}

std::string ControlFacebook::sha1(const std::string& text) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  // SHA_DIGEST_LENGTH is 20, the size of a SHA-1 digest, and all 20 bytes go to LowerHex.
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return LowerHex(digest, sizeof digest);
}

// The request goes out at most once per address: skipped without an address, while one is
// under way, and when the defaults remember the digest of this address from an answered
// request. The whole address is escaped in the query, so "+" or "&" cannot change it; the key
// stays the digest of the form with only "@" escaped, which the server checks. The address
// never reaches the log.
void ControlFacebook::sendRequest(const std::string& email) {
  if (email.empty()) {
    std::printf("subscription: no e-mail address from the social network; nothing is sent\n");
    return;
  }
  // An empty server setting, even one emptied by trimming slashes, turns the subscription off with
  // one message.
  const std::string server = WithoutTrailingSlashes(Services().Get("subscription.server"));
  if (server.empty()) {
    ServiceOff("subscription", "no [subscription] server in services.ini");
    return;
  }
  // The remembered digest is taken from the raw address, unlike the key sent in the query.
  const std::string addressHash = sha1(email);
  if (StandardUserDefaults().GetString(kSubscriptionSentKey, "") == addressHash ||
      m_subscriptionRequest != 0) {
    return;
  }
  HttpRequest request;
  request.method = "POST";
  request.url = server + kSubscriptionPath + "?email=" + PercentEncode(email) +
                "&key=" + sha1(AtEscaped(email));
  request.timeoutSeconds = m_requestTimeoutSeconds;
  std::printf("subscription: request sent to %s\n", UrlForLog(SecureUrl(request.url)).c_str());
  m_subscriptionRequest = Http().Start(request, [this, addressHash](const HttpResponse& response) {
    // Cleared before the answer is handled, so after a failure the next sign-in can send again.
    m_subscriptionRequest = 0;
    SubscriptionAnswered(addressHash, response);
  });
}

void ControlFacebook::SubscriptionAnswered(const std::string& addressHash,
                                           const HttpResponse& response) {
  if (response.Succeeded()) {
    std::printf("subscription: the server answered HTTP %ld\n", response.status);
    // Only a successful answer stores the digest; a failure leaves the previous value, so the
    // request goes out again later.
    StandardUserDefaults().SetString(kSubscriptionSentKey, addressHash);
  } else if (!response.failure.empty()) {
    std::printf("subscription: failed (%s); sent again at the next sign-in\n",
                response.failure.c_str());
  } else {
    std::printf("subscription: failed (HTTP %ld); sent again at the next sign-in\n",
                response.status);
  }
}

bool ControlFacebook::HandleOpenURL(const std::string& url) {
  std::printf("%s: opened %s\n", kServiceName, UrlForLog(url).c_str());
  UrlParts parts;
  // With app id 123, only addresses with the scheme "fb123" are accepted; an empty app id accepts
  // none.
  if (m_appId.empty() || !SplitUrl(url, parts) || parts.scheme != "fb" + m_appId) {
    std::printf("%s: the address is not for this application; ignored\n", kServiceName);
    return false;
  }
  const size_t hash = url.find('#');
  // The token is read from the fragment after "#" when there is one, else from the query.
  const std::string tokenText = hash != std::string::npos ? url.substr(hash + 1) : QueryOf(url);
  const std::string token = ValueOf(parseURLParams(tokenText), "access_token");
  if (token.empty()) {
    return false;
  }
  // An open session wins: the address still counts as handled, but its token is dropped.
  if (isSessionValid()) {
    std::printf("INFO: Ignoring app link because current session is open.\n");
    return true;
  }
  // The new session gets an empty token cache path, and any session it replaces is discarded.
  m_session = std::make_unique<SocialSession>(
      m_appId, std::vector<std::string>{"publish_actions", "email"}, std::string());
  m_session->OpenWithToken(token);
  return true;
}

void ControlFacebook::CloseSession() {
  if (m_session != nullptr) {
    // Unlike CloseAndClearSession, this asks for no clearing of the token.
    m_session->Close();
  }
}
