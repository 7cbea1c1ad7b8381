/*
 * Tests the posting flow against a mock service. A full post makes five requests in order: request
 * token, authorisation page, sign-in form, access token and status update. The tests check each
 * request's signature and form fields, the escaping of values, and the result and the number of
 * requests reached when any single answer goes wrong. They also cover unreachable hosts, an
 * untrusted certificate, incomplete settings, what the log may contain, and the memory libcurl
 * frees. Post captures stdout so that each outcome carries its log.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string_view>

#include "MockPostingService.h"
#include "OAuthHeader.h"
#include "platform/CurlLibrary.h"
#include "shell/OAuthSignature.h"
#include "shell/TwitMessage.h"

namespace {

struct PostOutcome {
  int result;
  std::string log;
};

PostOutcome Post(const std::string& status, const std::string& name, const std::string& password) {
  // Capture starts before the call and is read after it, so the log holds exactly this post's
  // output.
  testing::internal::CaptureStdout();
  const int result = TwitMessage::authenticateAndTweet(status, name, password);
  return {result, testing::internal::GetCapturedStdout()};
}

// Checks a request's "Authorization" header as the service would: the consumer key, the
// token it handed out, and the signature recomputed with the consumer's and the token's
// secrets over the request the service received.
void ExpectSignedWith(const ReceivedRequest& request, const std::string& host,
                      const std::string& token, const std::string& tokenSecret) {
  SCOPED_TRACE(request.path);
  // rfind at position 0 returns 0 only when the header begins with "OAuth ".
  ASSERT_EQ(request.authorization.rfind("OAuth ", 0), 0u) << request.authorization;
  FormFields oauth = OAuthHeaderParameters(request.authorization);
  const std::string signature = FormValue(oauth, "oauth_signature");
  // The signature is removed because the base string covers every oauth parameter except the
  // signature itself.
  std::erase_if(oauth, [](const auto& field) { return field.first == "oauth_signature"; });
  EXPECT_EQ(FormValue(oauth, "oauth_consumer_key"), MockPostingService::kConsumerKey);
  EXPECT_EQ(FormValue(oauth, "oauth_token"), token);
  EXPECT_EQ(FormValue(oauth, "oauth_signature_method"), "HMAC-SHA1");
  EXPECT_EQ(FormValue(oauth, "oauth_version"), "1.0");
  EXPECT_FALSE(FormValue(oauth, "oauth_nonce").empty());
  // The signature is recomputed over the URL the service actually received. A client that signed a
  // different host or path therefore fails this check.
  const std::string url = "https://" + host + request.path;
  EXPECT_EQ(signature,
            HmacSha1Signature(SignatureBaseString(request.method, url, request.body, oauth),
                              MockPostingService::kConsumerSecret, tokenSecret));
}

struct Credentials {
  const char* label;
  std::string name;
  std::string password;
  std::string status;
};

TEST(TwitMessage, SignsInAndPostsWithFiveRequestsInOrderWhateverTheTextHolds) {
  // The cases cover form-reserved characters in every value, non-ASCII bytes, and a status of
  // exactly 140 characters.
  const Credentials cases[] = {
      {"plain", "alice", "secret1", "My chess result: 12.50"},
      {"form characters", "b&o=b+%", "p&ss= w+rd%25", "a & b = c + d % e"},
      {"non-ASCII letters", "J\xC3\xBCrgen \xC3\x98stergaard",
       "p\xC3\xA4ss w\xC3\xB6rd \xE2\x82\xAC",
       "\xC3\x89"
       "chec et mat"},
      {"a status of 140 characters", "carol", "&=+% ",
       std::string(60, 'x') + " & " + std::string(77, 'y')},
  };
  // 60 + 3 + 77 = 140, and this assertion guards that the case really has that length.
  ASSERT_EQ(cases[3].status.size(), 140u);
  for (const Credentials& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh service per case means Requests holds only this post's requests.
    const MockPostingService service;
    const PostOutcome outcome = Post(c.status, c.name, c.password);
    EXPECT_EQ(outcome.result, kPostSent);

    const std::vector<ReceivedRequest> requests = service.Requests();
    // ASSERT rather than EXPECT, because the indexing below needs all five requests.
    ASSERT_EQ(requests.size(), 5u);
    const std::string form = "application/x-www-form-urlencoded";

    EXPECT_EQ(requests[0].host + ' ' + requests[0].method + ' ' + requests[0].path,
              "api POST /oauth/request_token");
    EXPECT_EQ(requests[0].body, "");
    // The first request is signed with an empty token and an empty token secret.
    ExpectSignedWith(requests[0], service.ApiHost(), "", "");

    // The authorisation page learns the request token, never its secret, and no password.
    EXPECT_EQ(requests[1].host + ' ' + requests[1].method + ' ' + requests[1].path,
              "api GET /oauth/authorize");
    // The slash in the request token is percent-encoded as %2F.
    EXPECT_EQ(requests[1].query, "oauth_token=req%2Ftoken");
    EXPECT_EQ(requests[1].authorization, "");

    EXPECT_EQ(requests[2].host + ' ' + requests[2].method + ' ' + requests[2].path,
              "web POST /oauth/authorize");
    EXPECT_EQ(requests[2].authorization, "");
    EXPECT_EQ(requests[2].contentType, form);
    // Field returns the decoded value, so "+" and "=" arriving intact shows they were escaped when
    // sent.
    EXPECT_EQ(requests[2].Field("authenticity_token"), "auth+tok=1");
    EXPECT_EQ(requests[2].Field("oauth_token"), "req/token");
    EXPECT_EQ(requests[2].Field("session[username_or_email]"), c.name);
    EXPECT_EQ(requests[2].Field("session[password]"), c.password);
    EXPECT_EQ(requests[2].fields.count("Allow"), 1u);
    // The five fields are the authenticity token, the OAuth token, the user name, the password and
    // Allow.
    EXPECT_EQ(requests[2].fields.size(), 5u);

    EXPECT_EQ(requests[3].host + ' ' + requests[3].method + ' ' + requests[3].path,
              "api POST /oauth/access_token");
    EXPECT_EQ(requests[3].contentType, form);
    EXPECT_EQ(requests[3].body, "oauth_verifier=4242424");
    // The access-token request must be signed with the request token's secret, not the consumer's
    // alone.
    ExpectSignedWith(requests[3], service.ApiHost(), "req/token", "req-secret&x");

    EXPECT_EQ(requests[4].host + ' ' + requests[4].method + ' ' + requests[4].path,
              "api POST /1/statuses/update.xml");
    EXPECT_EQ(requests[4].contentType, form);
    EXPECT_EQ(requests[4].Field("status"), c.status);
    EXPECT_EQ(requests[4].fields.size(), 1u);
    // The post itself is signed with the access token and its secret.
    ExpectSignedWith(requests[4], service.ApiHost(), "acc-token", "acc=secret");

    // The password goes to the sign-in page only.
    for (std::size_t i = 0; i < requests.size(); ++i) {
      // The sign-in body is skipped because it alone must carry the password.
      if (i != 2) {
        EXPECT_EQ(requests[i].body.find("password"), std::string::npos) << i;
      }
    }
  }
}

TEST(TwitMessage, EveryValueIsEscapedSoNoneCanAddAFormField) {
  const MockPostingService service;
  // The password holds "&Allow=x", which would add a form field if it were sent unescaped.
  const PostOutcome outcome = Post("1 & 2=3", "a&b=c", "p+q% r&Allow=x");
  ASSERT_EQ(outcome.result, kPostSent);
  const std::vector<ReceivedRequest> requests = service.Requests();
  ASSERT_EQ(requests.size(), 5u);
  // Each of "&", "=", "+", "%", " ", "[" and "]" becomes %26, %3D, %2B, %25, %20, %5B and %5D. The
  // final "&Allow" is the one field sent without a value.
  EXPECT_EQ(requests[2].body,
            "authenticity_token=auth%2Btok%3D1&oauth_token=req%2Ftoken"
            "&session%5Busername_or_email%5D=a%26b%3Dc"
            "&session%5Bpassword%5D=p%2Bq%25%20r%26Allow%3Dx&Allow");
  // The space is sent as %20, not "+": "1 & 2=3" becomes "1%20%26%202%3D3".
  EXPECT_EQ(requests[4].body, "status=1%20%26%202%3D3");
}

// Each case changes one answer of the mock; the post's result and how far it went.
struct AnswerCase {
  const char* label;
  std::function<void(PostingScript&)> change;
  int result;
  // How many requests reached the mock before the flow stopped.
  std::size_t requests;
};

TEST(TwitMessage, EachAnswerGivesItsResultAndStopsWhereTheFlowCannotGoOn) {
  // The counts mark the step where the flow stops: 1 request token, 2 authorisation page, 3
  // sign-in, 4 access token, 5 post. A failed request still counts as received. The code cases
  // show that the sign-in page must hold at least seven characters after "<code>": six are
  // refused, seven are sent.
  const AnswerCase cases[] = {
      {"posted", [](PostingScript&) {}, kPostSent, 5},
      {"empty answer to the post", [](PostingScript& s) { s.postAnswer = ""; }, kPostEmptyAnswer,
       5},
      {"post refused", [](PostingScript& s) { s.postAnswer = "<error>Not authorised</error>"; },
       kPostRefused, 5},
      {"no request token", [](PostingScript& s) { s.requestToken = "Failed to validate"; },
       kPostRefused, 1},
      {"request token without secret", [](PostingScript& s) { s.requestToken = "oauth_token=t"; },
       kPostRefused, 1},
      {"page without the token", [](PostingScript& s) { s.authorizePage = "<html>down</html>"; },
       kPostRefused, 2},
      {"token without value",
       [](PostingScript& s) { s.authorizePage = "<input name=\"authenticity_token\">"; },
       kPostRefused, 2},
      {"value without closing quote",
       [](PostingScript& s) { s.authorizePage = "<input name=\"authenticity_token\" value=\"abc"; },
       kPostRefused, 2},
      {"token value before the name only",
       [](PostingScript& s) {
         // A value that appears only before the token's name must not be taken as the token's
         // value.
         s.authorizePage = "value=\"early\" <input name=\"authenticity_token\">";
       },
       kPostRefused, 2},
      {"wrong password: no <code>",
       [](PostingScript& s) { s.signInPage = "<p>Invalid user name or password</p>"; },
       kPostRefused, 3},
      {"<code> with 6 characters", [](PostingScript& s) { s.signInPage = "<code>123456"; },
       kPostRefused, 3},
      {"<code> at the very end", [](PostingScript& s) { s.signInPage = "<code>"; }, kPostRefused,
       3},
      {"<code> with exactly 7 characters", [](PostingScript& s) { s.signInPage = "<code>1234567"; },
       kPostSent, 5},
      {"no access token", [](PostingScript& s) { s.accessToken = "<error/>"; }, kPostRefused, 4},
      {"the service fails the request token",
       [](PostingScript& s) { s.failing = "api POST /oauth/request_token"; }, kPostCouldNotConnect,
       1},
      {"the service fails the authorisation page",
       [](PostingScript& s) { s.failing = "api GET /oauth/authorize"; }, kPostCouldNotConnect, 2},
      {"the service fails the sign-in",
       [](PostingScript& s) { s.failing = "web POST /oauth/authorize"; }, kPostCouldNotConnect, 3},
      {"the service fails the access token",
       [](PostingScript& s) { s.failing = "api POST /oauth/access_token"; }, kPostCouldNotConnect,
       4},
      {"the service fails the post",
       [](PostingScript& s) { s.failing = "api POST /1/statuses/update.xml"; },
       kPostCouldNotConnect, 5},
      {"an answer larger than any page",
       [](PostingScript& s) { s.authorizePage = std::string(kMaxAnswerBytes + 1, 'x'); },
       kPostCouldNotConnect, 2},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.label);
    PostingScript script;
    c.change(script);
    // Each case starts from a default script with one change and gets its own mock.
    const MockPostingService service(script);
    const PostOutcome outcome = Post("status", "name", "password");
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(service.Requests().size(), c.requests);
  }
}

struct UnreachableCase {
  const char* label;
  bool listening;  // accepts connections but never answers
  // Whether the silent port is given as the api host; otherwise it is given as the web host.
  bool apiUnreachable;
  const char* logged;
};

TEST(TwitMessage, AServiceThatCannotBeReachedIsReportedAsSuch) {
  const UnreachableCase cases[] = {
      {"api host refuses", false, true, "POST /oauth/request_token: could not connect"},
      {"web host refuses", false, false, "POST /oauth/authorize: could not connect"},
      {"api host never answers", true, true, "POST /oauth/request_token: no answer within 300 ms"},
  };
  // Without a test's own setting, each request waits 15 s at the most.
  EXPECT_EQ(CurrentTransportOptions().timeoutMs, 15000);
  for (const UnreachableCase& c : cases) {
    SCOPED_TRACE(c.label);
    const MockPostingService service;
    // With listening false nothing accepts at the port's host, so connecting there is refused.
    const SilentPort silent(c.listening);
    // Only the silent host is waited for; the mock answers in any time up to the default.
    const ScopedTransportOptions transport(
        TransportOptions{c.listening ? 300 : 15000, service.CaFile()});
    const ScopedServiceSettings settings(
        MockPostingService::SettingsFor(c.apiUnreachable ? silent.Host() : service.ApiHost(),
                                        c.apiUnreachable ? service.WebHost() : silent.Host()));
    const PostOutcome outcome = Post("status", "name", "password");
    EXPECT_EQ(outcome.result, kPostCouldNotConnect);
    EXPECT_NE(outcome.log.find(c.logged), std::string::npos) << outcome.log;
    // When only the web host is unreachable, the request token and the authorisation page on the
    // api host still arrive, giving 2 requests.
    EXPECT_EQ(service.Requests().size(), c.apiUnreachable ? 0u : 2u);
  }
}

TEST(TwitMessage, AnUntrustedCertificateIsRefusedBeforeAnythingIsSent) {
  const MockPostingService service;
  // An empty CA file leaves only system trust, which does not include the mock's certificate, so
  // the TLS handshake fails before any request arrives.
  const ScopedTransportOptions systemTrust(TransportOptions{5000, ""});
  const PostOutcome outcome = Post("status", "name", "password");
  EXPECT_EQ(outcome.result, kPostCouldNotConnect);
  EXPECT_TRUE(service.Requests().empty());
}

// Each incomplete setting turns the service off: the post fails at once, and the service says
// so in one line, once while those settings are in use.
TEST(TwitMessage, EachIncompleteSettingFailsThePostAtOnceWithOneLine) {
  const MockPostingService service;
  // Besides the four empty settings, the last two give hosts that carry a path and query or a user
  // part.
  const std::pair<const char*, const char*> missing[] = {
      {"posting.apiHost", ""},
      {"posting.webHost", ""},
      {"posting.consumerKey", ""},
      {"posting.consumerSecret", ""},
      {"posting.apiHost", "evil.example/path?x="},
      {"posting.webHost", "user@evil.example"},
  };
  for (const auto& [key, value] : missing) {
    auto values = MockPostingService::SettingsFor(service.ApiHost(), service.WebHost());
    // Only one setting is spoiled per round; the others stay valid.
    values[key] = value;
    const ScopedServiceSettings settings(values);
    testing::internal::CaptureStdout();
    // Two attempts under the same settings show that the line is printed once, not once per post.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_EQ(TwitMessage::authenticateAndTweet("status", "name", "password"),
                kPostCouldNotConnect)
          << key;
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("posting: off (", 0), 0u) << key << ": " << log;
    // The only newline is the last character, so the log is exactly one line.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << key << ": " << log;
  }
  EXPECT_TRUE(service.Requests().empty());
}

TEST(TwitMessage, TheLogNamesPathsStatusesAndLengthsButNoSecretNorAnswer) {
  PostingScript script;
  // The page repeats the user name, so logging the answer would expose it.
  script.signInPage = "<html>Welcome j.doe@example.com <code>4242424</code></html>";
  const MockPostingService service(script);
  const std::string name = "j.doe@example.com";
  const std::string password = "Pa55-w0rd-unique";
  const PostOutcome outcome = Post("My chess result: 3.25", name, password);
  ASSERT_EQ(outcome.result, kPostSent);

  EXPECT_NE(outcome.log.find("posting: POST /oauth/request_token: HTTP 200, "), std::string::npos)
      << outcome.log;
  EXPECT_NE(outcome.log.find("posting: GET /oauth/authorize: HTTP 200, "), std::string::npos);
  // Fragments of the credentials, every token in both raw and escaped form, the verifier, page
  // markup, the status text and the consumer key and secret.
  const char* const secrets[] = {
      "Pa55-w0rd",
      "j.doe",
      "example.com",
      "req/token",
      "req%2Ftoken",
      "req-secret",
      "acc-token",
      "acc=secret",
      "acc%3Dsecret",
      "auth+tok",
      "auth%2Btok",
      "4242424",
      "<code>",
      "retweet",
      "<status>",
      "<form>",
      "Welcome",
      "3.25",
      MockPostingService::kConsumerKey,
      MockPostingService::kConsumerSecret,
      "test-consumer",
  };
  for (const char* secret : secrets) {
    EXPECT_EQ(outcome.log.find(secret), std::string::npos) << secret << " in\n" << outcome.log;
  }
}

// libcurl builds the sign-in request, password and all, in buffers of its own; what it frees
// must not hold the password any more.
TEST(TwitMessage, NoBlockThatLibcurlFreesStillHoldsThePassword) {
  const MockPostingService service;
  const std::string password = "Linger-Pa55-w0rd-unique";
  std::atomic<int> blocks{0};
  std::atomic<int> withPassword{0};
  {
    // The probe sees each block libcurl frees and counts the blocks that still contain the
    // password.
    const ScopedCurlFreeProbe probe([&](const unsigned char* block, std::size_t size) {
      ++blocks;
      const std::string_view bytes(reinterpret_cast<const char*>(block), size);
      if (bytes.find(password) != std::string_view::npos) {
        ++withPassword;
      }
    });
    // The post runs inside the probe's scope, so only its frees are counted.
    ASSERT_EQ(Post("My chess result: 3.25", "alice", password).result, kPostSent);
  }
  // At least one block seen proves the probe was active, so a zero count of password blocks below
  // means something.
  EXPECT_GT(blocks, 0) << "libcurl's memory goes through the program's functions";
  EXPECT_EQ(withPassword, 0);
}

}  // namespace
