/*
 * Posts a status through the OAuth PIN flow of the service set in services.ini, signing in on the
 * person's behalf. It makes a signed token request, reads the authorisation page for its
 * authenticity token, posts the sign-in with name and password to read a PIN, exchanges the PIN in
 * a signed request for access tokens, then sends the signed status update. Every request is sent
 * through SendAndWipe and logged by Answered without its query. A failing step ends the post:
 * kPostCouldNotConnect when the service did not deal with a request, kPostRefused when an answer
 * lacks what the next step needs.
 */
#include "shell/TwitMessage.h"

#include <cstdio>
#include <ctime>

#include "platform/ServiceSettings.h"
#include "platform/WipeString.h"
#include "shell/FormEncoding.h"
#include "shell/OAuthSignature.h"

namespace {

constexpr const char* kServiceName = "posting";
constexpr const char* kFormContentType = "Content-Type: application/x-www-form-urlencoded";
constexpr std::size_t kPinLength = 7;

bool IsHostName(const std::string& host) {
  if (host.empty()) {
    return false;
  }
  for (const char c : host) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                         c == ']';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

// The path of `url` without its query, which may carry a token.
std::string PathOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  // The search for the path's slash starts after "://", so the host part is skipped; with no slash
  // the path is "/".
  const std::size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (slash == std::string::npos) {
    return "/";
  }
  return url.substr(slash, url.find('?', slash) - slash);
}

// Whether the service dealt with the request. A server error (HTTP 5xx) says nothing about
// the name or the password, and its page is no sign-in page to read: it ends the post as an
// unreachable service does.
bool ServiceAnswered(const HttpAnswer& answer) {
  return answer.outcome == HttpAnswer::Outcome::kAnswered && answer.status < 500;
}

// Logs how a request went and says whether the service dealt with it.
bool Answered(const BlockingRequest& request, const HttpAnswer& answer) {
  const std::string what = request.method + ' ' + PathOf(request.url);
  switch (answer.outcome) {
    case HttpAnswer::Outcome::kAnswered:
      std::printf("%s: %s: HTTP %ld, %zu bytes%s\n", kServiceName, what.c_str(), answer.status,
                  answer.body.size(),
                  ServiceAnswered(answer) ? "" : "; the service failed, the post is abandoned");
      return ServiceAnswered(answer);
    case HttpAnswer::Outcome::kTimedOut:
      std::printf("%s: %s: no answer within %ld ms; the post is abandoned\n", kServiceName,
                  what.c_str(), CurrentTransportOptions().timeoutMs);
      return false;
    case HttpAnswer::Outcome::kTooLarge:
      std::printf("%s: %s: the answer is larger than %zu bytes; the post is abandoned\n",
                  kServiceName, what.c_str(), kMaxAnswerBytes);
      return false;
    case HttpAnswer::Outcome::kCouldNotConnect:
      break;
  }
  std::printf("%s: %s: could not connect (%s); the post is abandoned\n", kServiceName, what.c_str(),
              answer.failure.c_str());
  return false;
}

// Sends, then wipes the request body (it may carry the password), whatever the outcome.
HttpAnswer SendAndWipe(BlockingRequest& request) {
  HttpAnswer answer = SendBlocking(request);
  WipeString(request.body);
  return answer;
}

struct Tokens {
  std::string token;
  std::string secret;
};

// Sends a request without an OAuth header: the answer's text, or none when none came.
std::optional<std::string> SendUnsigned(BlockingRequest& request) {
  HttpAnswer answer = SendAndWipe(request);
  if (!Answered(request, answer)) {
    return std::nullopt;
  }
  return std::move(answer.body);
}

// The tokens a signed token request got, or the PostResult that ends the post.
struct TokenStep {
  std::optional<Tokens> tokens;
  // This defaults to kPostRefused, so `return {}` means the service answered but gave no tokens.
  int failure = kPostRefused;
};

TokenStep RequestTokens(const PostingService& service, const std::string& url,
                        const std::string& body, const Tokens& signer, const char* which) {
  const HttpAnswer answer =
      TwitMessage::request(service, url, "POST", body, signer.token, signer.secret);
  if (!ServiceAnswered(answer)) {
    // The service did not deal with the request, which request has logged already; it is reported
    // as not connected.
    return {std::nullopt, kPostCouldNotConnect};
  }
  const FormFields fields = ParseForm(answer.body);
  Tokens tokens{FormValue(fields, "oauth_token"), FormValue(fields, "oauth_token_secret")};
  // Both parts are needed; either one missing or empty refuses the sign-in.
  if (tokens.token.empty() || tokens.secret.empty()) {
    std::printf("%s: the %s answer holds no token and secret; the sign-in failed\n", kServiceName,
                which);
    return {};
  }
  return {std::move(tokens)};
}

// The value of the sign-in page's hidden "authenticity_token" input.
std::optional<std::string> AuthenticityToken(const std::string& page) {
  const std::size_t name = page.find("name=\"authenticity_token\"");
  // The value is searched for only after the input's name, so a value attribute of an earlier
  // input is not taken.
  const std::size_t value = name == std::string::npos ? name : page.find("value=\"", name);
  if (value != std::string::npos) {
    const std::size_t start = value + 7;
    const std::size_t end = page.find('"', start);
    if (end != std::string::npos) {
      return page.substr(start, end - start);
    }
  }
  std::printf("%s: the authorisation page holds no authenticity token; the sign-in failed\n",
              kServiceName);
  return std::nullopt;
}

// The PIN: the seven characters after "<code>" on the answer to the sign-in.
std::optional<std::string> Pin(const std::string& page) {
  const std::size_t code = page.find("<code>");
  // The offset of six skips "<code>"; the size check makes a PIN cut short by the page's end count
  // as none.
  if (code != std::string::npos && page.size() - (code + 6) >= kPinLength) {
    return page.substr(code + 6, kPinLength);
  }
  std::printf("%s: the sign-in answer holds no PIN; the name or the password is wrong\n",
              kServiceName);
  return std::nullopt;
}

}  // namespace

std::optional<PostingService> PostingService::FromSettings() {
  const ServiceSettings& settings = Services();
  PostingService service{settings.Get("posting.apiHost"), settings.Get("posting.webHost"),
                         settings.Get("posting.consumerKey"),
                         settings.Get("posting.consumerSecret")};
  // Any empty setting switches the service off for this post, which the caller reports as could
  // not connect.
  if (service.apiHost.empty() || service.webHost.empty() || service.consumerKey.empty() ||
      service.consumerSecret.empty()) {
    ServiceOff(kServiceName,
               "services.ini lacks [posting] apiHost, webHost, consumerKey or "
               "consumerSecret");
    return std::nullopt;
  }
  if (!IsHostName(service.apiHost) || !IsHostName(service.webHost)) {
    ServiceOff(kServiceName, "[posting] apiHost or webHost in services.ini is not a host name");
    return std::nullopt;
  }
  return service;
}

HttpAnswer TwitMessage::request(const PostingService& service, const std::string& url,
                                const std::string& method, const std::string& body,
                                const std::string& oauthToken,
                                const std::string& oauthTokenSecret) {
  const OAuthKeys keys{service.consumerKey, service.consumerSecret, oauthToken, oauthTokenSecret};
  BlockingRequest request{method, url, {kFormContentType}, body};
  // The header is built from the method, URL and body, with a fresh nonce and the current time in
  // seconds.
  request.headers.push_back("Authorization: " +
                            OAuthAuthorizationHeader(method, url, body, keys, MakeNonce(),
                                                     static_cast<long long>(std::time(nullptr))));
  HttpAnswer answer = SendAndWipe(request);
  // The outcome is logged here and the answer is returned whatever happened; callers judge it with
  // ServiceAnswered.
  Answered(request, answer);
  return answer;
}

int TwitMessage::authenticateAndTweet(const std::string& status, const std::string& username,
                                      const std::string& password) {
  const std::optional<PostingService> service = PostingService::FromSettings();
  if (!service) {
    return kPostCouldNotConnect;
  }
  // The API host serves the token requests and the authorisation page; the web host takes the
  // sign-in.
  const std::string api = "https://" + service->apiHost;
  const std::string web = "https://" + service->webHost;

  const TokenStep requestToken =
      RequestTokens(*service, api + "/oauth/request_token", "", {}, "request token");
  if (!requestToken.tokens) {
    return requestToken.failure;
  }
  const Tokens& granted = *requestToken.tokens;

  // The authorisation page wants only the token: its secret never leaves this program.
  BlockingRequest page{
      "GET", api + "/oauth/authorize?oauth_token=" + PercentEncode(granted.token), {}, ""};
  const std::optional<std::string> pageText = SendUnsigned(page);
  if (!pageText) {
    return kPostCouldNotConnect;
  }
  const std::optional<std::string> authenticityToken = AuthenticityToken(*pageText);
  if (!authenticityToken) {
    return kPostRefused;
  }

  // The form carries the fields a person signing in on the page would send, with "&Allow" appended
  // as a bare field.
  BlockingRequest signIn{"POST",
                         web + "/oauth/authorize",
                         {kFormContentType},
                         FormBody({{"authenticity_token", *authenticityToken},
                                   {"oauth_token", granted.token},
                                   {"session[username_or_email]", username},
                                   {"session[password]", password}}) +
                             "&Allow"};
  // SendUnsigned wipes this body, and the password in it, once it is sent.
  const std::optional<std::string> signInText = SendUnsigned(signIn);
  if (!signInText) {
    return kPostCouldNotConnect;
  }
  // A wrong name or password gets a page without "<code>", which ends the post as refused.
  const std::optional<std::string> pin = Pin(*signInText);
  if (!pin) {
    return kPostRefused;
  }

  // This request is signed with the request token and its secret, and carries the PIN as
  // oauth_verifier.
  const TokenStep accessToken =
      RequestTokens(*service, api + "/oauth/access_token", FormBody({{"oauth_verifier", *pin}}),
                    granted, "access token");
  if (!accessToken.tokens) {
    return accessToken.failure;
  }

  // The status update is signed with the access tokens, and its answer is XML.
  const HttpAnswer answer =
      request(*service, api + "/1/statuses/update.xml", "POST", FormBody({{"status", status}}),
              accessToken.tokens->token, accessToken.tokens->secret);
  if (!ServiceAnswered(answer)) {
    return kPostCouldNotConnect;
  }
  if (answer.body.empty()) {
    return kPostEmptyAnswer;
  }
  // An answer holding "<retweet_count>" is taken as the posted status; any other body counts as
  // refused.
  return answer.body.find("<retweet_count>") != std::string::npos ? kPostSent : kPostRefused;
}
