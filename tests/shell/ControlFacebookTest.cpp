/*
 * Tests ControlFacebook against a scripted social network, a listener that records its reports as
 * strings and, for subscriptions, a loopback HTTP server. Each fixture points the documents folder
 * at its own temporary folder, so the token cache and user defaults land there and vanish with the
 * test. A sign-in is started with loginFB or an app link and finished by network.CompleteSignIn.
 * The tests then compare listener.calls and network.calls with exact strings. Subscription tests
 * pump Http() until idle before reading what the server received or what was logged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../platform/LoopbackServer.h"
#include "RecordingFacebookListener.h"
#include "platform/Folders.h"
#include "platform/SafeFiles.h"
#include "platform/ServiceSettings.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"
#include "platform/sdk/ScriptedSocialNetwork.h"
#include "platform/sdk/SocialLoginView.h"
#include "platform/ui/View.h"
#include "shell/ControlFacebook.h"
#include "shell/FormEncoding.h"

namespace {

constexpr const char* kAppId = "123456789012345";

class ControlFacebookTest : public testing::Test {
 protected:
  // Members are built before this body runs, so the temporary folder already exists when it
  // becomes the documents folder.
  ControlFacebookTest() { SetDocumentsFolder(documents.Path()); }
  // Runs before the members are destroyed, so the documents folder is unset before its temporary
  // folder goes away.
  ~ControlFacebookTest() override { SetDocumentsFolder(""); }

  TemporaryFolder documents;
  ScriptedSocialNetwork network;
  // Holds a reference to `network`, which must stay declared above it so it is built first and
  // destroyed last.
  ScopedSocialNetwork usingNetwork{network};
  RecordingFacebookListener listener;
};

class SignedOutTest : public ControlFacebookTest {
 protected:
  // Only this subclass supplies an app id; without one nothing signs in at all (see
  // WithoutAnAppIdNobodySignsInAndNothingIsAsked).
  ScopedServiceSettings settings{{{"social.app_id", kAppId}}};
};

TEST_F(SignedOutTest, AnActionWaitsForTheSignInAndRunsOnceAfterIt) {
  ControlFacebook facebook(listener);
  int runs = 0;
  // Signed out, the action is queued and a sign-in is started rather than the action being run.
  facebook.DoSomeActionAfterLogin([&runs] { ++runs; });
  EXPECT_EQ(runs, 0);
  ASSERT_TRUE(network.HasPendingSignIn());
  network.CompleteSignIn("", "cancelled");  // a failed sign-in leaves it waiting
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"login 0"});

  facebook.loginFB();  // after a failure a fresh session is made and opened
  network.CompleteSignIn("TOKEN", "");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(facebook.isSessionValid());
  facebook.DoSomeActionAfterLogin([&runs] { runs += 10; });
  EXPECT_EQ(runs, 11) << "signed in, the action runs at once";
  // Already signed in, loginFB reports "login 1" again without another authorize call, as the
  // expected vectors show.
  facebook.loginFB();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"login 0", "login 1", "login 1"}));
  EXPECT_EQ(network.calls, (std::vector<std::string>{"authorize 123456789012345",
                                                     "authorize 123456789012345", "me"}));
}

TEST_F(SignedOutTest, TheTokenCacheIsTheOwnersOnlyAndSignsInAgainWithoutAsking) {
  {
    ControlFacebook facebook(listener);
    facebook.loginFB();
    network.CompleteSignIn("TOKEN", "");
  }
  struct stat status {};
  ASSERT_EQ(stat(documents.File(kSocialTokenCacheName).c_str(), &status), 0);
  // Masking with 0777 keeps only the permission bits, so 0600 means read and write for the owner
  // alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  ControlFacebook reopened(listener);
  // The cached token opens the session directly: no sign-in is left pending.
  reopened.loginFB();
  EXPECT_TRUE(reopened.isSessionValid());
  EXPECT_EQ(reopened.Session()->AccessToken(), "TOKEN");
  EXPECT_FALSE(network.HasPendingSignIn());

  reopened.logoutFB();
  EXPECT_FALSE(reopened.isSessionValid());
  EXPECT_FALSE(IsRegularFile(documents.File(kSocialTokenCacheName)));
  reopened.loginFB();  // a fresh session asks again
  EXPECT_TRUE(network.HasPendingSignIn());
}

// A session opened from an application link lives for this run only: the next run asks again.
TEST_F(SignedOutTest, AnAppLinkSessionKeepsNoTokenForTheNextRun) {
  {
    ControlFacebook facebook(listener);
    // The link's scheme is "fb" followed by the app id, and the token sits after '#'.
    ASSERT_TRUE(facebook.HandleOpenURL(std::string("fb") + kAppId + "://a#access_token=LINKED"));
    ASSERT_TRUE(facebook.isSessionValid());
  }
  EXPECT_FALSE(IsRegularFile(documents.File(kSocialTokenCacheName)));
  ControlFacebook restarted(listener);
  restarted.loginFB();
  EXPECT_FALSE(restarted.isSessionValid());
  EXPECT_TRUE(network.HasPendingSignIn());
}

// Each answer reaches a service signed in with a cached token; the second entry's answer is
// about a session opened elsewhere, with the token "OTHER".
TEST_F(SignedOutTest, SessionStatesAreAnsweredAndOnlyTheFirstEntryEndsTheSessionWhenClosed) {
  enum Entry { kFirst, kSecond };
  // Each row gives the entry called, the state and error passed, the one report expected, the
  // token left afterwards and whether the cache file survives. From the first entry, closed or
  // failed signs out and deletes the cache. Open with an error still reports "login 0" but keeps
  // the session. From the second entry, only an error-free open adopts the other session with its
  // token "OTHER"; anything else leaves the "TOKEN" session as it was.
  const struct {
    const char* name;
    Entry entry;
    SocialSessionState state;
    const char* error;
    const char* report;
    const char* tokenAfter;  // empty: signed out
    bool cacheKept;
  } cases[] = {
      {"closed", kFirst, SocialSessionState::kClosed, "", "login 0", "", false},
      {"failed", kFirst, SocialSessionState::kClosedLoginFailed, "denied", "login 0", "", false},
      {"open with an error", kFirst, SocialSessionState::kOpen, "expired", "login 0", "TOKEN",
       true},
      {"open", kFirst, SocialSessionState::kOpen, "", "login 1", "TOKEN", true},
      {"closed elsewhere", kSecond, SocialSessionState::kClosed, "", "login 0", "TOKEN", true},
      {"failed elsewhere", kSecond, SocialSessionState::kClosedLoginFailed, "denied", "login 0",
       "TOKEN", true},
      {"open elsewhere with an error", kSecond, SocialSessionState::kOpen, "expired", "login 0",
       "TOKEN", true},
      {"open elsewhere", kSecond, SocialSessionState::kOpen, "", "login 1", "OTHER", true},
  };
  for (const auto& c : cases) {
    ControlFacebook facebook(listener);
    facebook.loginFB();
    network.CompleteSignIn("TOKEN", "");
    ASSERT_TRUE(facebook.isSessionValid()) << c.name;
    // Cleared so that only the reactions to the state change are compared.
    listener.calls.clear();
    network.calls.clear();
    if (c.entry == kFirst) {
      facebook.sessionStateChanged(c.state, c.error);
    } else {
      auto other = std::make_unique<SocialSession>(
          kAppId, std::vector<std::string>{"publish_actions", "email"}, "");
      other->OpenWithToken("OTHER");
      facebook.sessionStateChanged2(std::move(other), c.state, c.error);
    }
    // Only a "login 1" report is expected to bring the "me" request for the player's data.
    const bool signedIn = std::string(c.report) == "login 1";
    EXPECT_EQ(listener.calls, std::vector<std::string>{c.report}) << c.name;
    // An empty expected token stands for signed out.
    EXPECT_EQ(facebook.isSessionValid(), *c.tokenAfter != '\0') << c.name;
    EXPECT_EQ(facebook.Session()->AccessToken(), c.tokenAfter) << c.name;
    EXPECT_EQ(IsRegularFile(documents.File(kSocialTokenCacheName)), c.cacheKept) << c.name;
    EXPECT_EQ(network.calls, signedIn ? std::vector<std::string>{"me"} : std::vector<std::string>{})
        << c.name << ": the player's data is asked for once signed in";
    // Where the cache was deleted, the next sign-in must ask; it is completed as cancelled so no
    // pending sign-in is left for the next row's loginFB.
    if (!c.cacheKept) {
      facebook.loginFB();
      EXPECT_TRUE(network.HasPendingSignIn()) << c.name << ": the next sign-in asks again";
      network.CompleteSignIn("", "cancelled");
    }
  }
}

// The login view reports what it shows; the game keeps it off the screen and listens.
TEST_F(SignedOutTest, TheLoginViewsReportsKeepTheSignInStateInStep) {
  View parent;
  // Given a parent view, construction has the network create its login view and add it under that
  // parent.
  ControlFacebook facebook(listener, &parent);
  ASSERT_NE(network.loginView, nullptr);
  SocialLoginView& view = *network.loginView;
  EXPECT_EQ(view.Superview(), &parent);
  // The frame must end at or before zero on both axes while having a positive width: x = -100 with
  // w = 100 passes, x = -99 fails.
  EXPECT_LE(view.frame.x + view.frame.w, 0.0f) << "off the screen";
  EXPECT_LE(view.frame.y + view.frame.h, 0.0f) << "off the screen";
  EXPECT_GT(view.frame.w, 0.0f);

  // For the signed-out row the expected log is empty, and find of an empty string always succeeds,
  // so that row checks only the listener calls.
  const struct {
    const char* name;
    std::function<void(SocialLoginView&)> report;
    std::vector<std::string> calls;
    const char* log;
  } cases[] = {
      {"signed in",
       [](SocialLoginView& v) { v.ShowLoggedInUser(); },
       {"login 1"},
       "the login view shows a signed-in player"},
      {"signed out", [](SocialLoginView& v) { v.ShowLoggedOutUser(); }, {"login 0"}, ""},
      {"an error",
       [](SocialLoginView& v) { v.HandleError("no network"); },
       {},
       "the login view reports an error (no network)"},
  };
  for (const auto& c : cases) {
    listener.calls.clear();
    // Capture must start before the report and be read right after it, so the log holds exactly
    // that report's output.
    testing::internal::CaptureStdout();
    c.report(view);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(listener.calls, c.calls) << c.name;
    EXPECT_NE(log.find(c.log), std::string::npos) << c.name << ": " << log;
  }
}

// No fixture and no ScopedSocialNetwork here, so the folder is set and cleared by hand; the inner
// block destroys the controller before the folder is unset.
TEST(ControlFacebookOfflineTest, TheOfflineLoginViewShowsNobodySignedIn) {
  TemporaryFolder documents;
  SetDocumentsFolder(documents.Path());
  ScopedServiceSettings settings{{{"social.app_id", kAppId}}};
  RecordingFacebookListener listener;
  {
    ControlFacebook facebook(listener);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"login 0"});
  }
  SetDocumentsFolder("");
}

TEST_F(SignedOutTest, AppLinksAreTakenOnlyForThisAppAndWhileSignedOut) {
  ControlFacebook facebook(listener);
  testing::internal::CaptureStdout();
  // Rejected: a link for a different app id, a plain web address, and a link for this app without
  // access_token. The right link is accepted; a second link while a session is open returns true
  // but is ignored, leaving "GOOD".
  EXPECT_FALSE(facebook.HandleOpenURL("fb999999999999999://authorize#access_token=EVIL"));
  EXPECT_FALSE(facebook.isSessionValid());
  EXPECT_FALSE(facebook.HandleOpenURL("https://example.test/?access_token=EVIL"));
  EXPECT_FALSE(facebook.HandleOpenURL(std::string("fb") + kAppId + "://authorize#expires_in=1"));
  EXPECT_TRUE(facebook.HandleOpenURL(std::string("fb") + kAppId +
                                     "://authorize#access_token=GOOD&expires_in=1"));
  EXPECT_TRUE(facebook.isSessionValid());
  EXPECT_TRUE(
      facebook.HandleOpenURL(std::string("fb") + kAppId + "://authorize#access_token=LATER"));
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(facebook.Session()->AccessToken(), "GOOD");
  EXPECT_NE(log.find("Ignoring app link because current session is open."), std::string::npos);
  EXPECT_NE(log.find("opened fb123456789012345://authorize"), std::string::npos) << log;
  // The log may name the link's scheme and host but must show no token value and no fragment
  // parameter.
  for (const char* secret : {"EVIL", "GOOD", "LATER", "expires_in"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the log:\n" << log;
  }
}

TEST_F(SignedOutTest, InvitationResultsAreReadFromTheResultAddress) {
  // Only resultUrl is named; the rows cover a dialog error, a dialog not completed, a success with
  // a request id, error_code 110, error_code 4201, an empty request, and the cancel host. Only the
  // success with a request id withdraws the offer and reports "invite 0"; only error code 110 also
  // signs the player out.
  const struct {
    SocialDialogResult result;
    const char* log;
    bool offerAfter;
    bool signedInAfter;
  } cases[] = {
      {{"network down", false, ""}, "Error add page tab: network down", true, true},
      {{"", false, ""}, "Not complete add page tab.", true, true},
      {{"", true, "fbconnect://success?request=42&to%5B0%5D=7"},
       "Invite frends to game FB.",
       false,
       true},
      {{"", true, "fbconnect://success?request=&error_code=110"},
       "Error post message to FB.",
       true,
       false},
      {{"", true, "fbconnect://success?request=&error_code=4201"},
       "User canceled story publishing.",
       true,
       true},
      {{"", true, "fbconnect://success?request"}, "Cancel add page tab.", true, true},
      {{"", true, "fbconnect://cancel"}, "Cancel add page tab.", true, true},
  };
  for (const auto& c : cases) {
    // With the key absent the invitation counts as offered (see the test below), so every row
    // starts from an offer.
    StandardUserDefaults().Remove(kFBInviteKey);
    ControlFacebook facebook(listener);
    // Signs in through an app link, which needs no CompleteSignIn.
    facebook.HandleOpenURL(std::string("fb") + kAppId + "://a#access_token=T");
    listener.calls.clear();
    network.dialogResult = c.result;
    testing::internal::CaptureStdout();
    facebook.inviteFriends();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(c.log), std::string::npos) << c.result.resultUrl << ": " << log;
    EXPECT_EQ(ControlFacebook::getFBInvite(), c.offerAfter) << c.result.resultUrl;
    EXPECT_EQ(facebook.isSessionValid(), c.signedInAfter) << c.result.resultUrl;
    EXPECT_EQ(listener.calls,
              c.offerAfter ? std::vector<std::string>{} : std::vector<std::string>{"invite 0"});
  }
  // The last row's dialog request carries the invitation's message and title.
  EXPECT_EQ(network.calls.back(), "requests I like this game | Invite Your Friends");
}

// The withdrawal must be written to the user defaults file in the documents folder, not just held
// in memory.
TEST_F(SignedOutTest, TheWithdrawnInvitationStaysWithdrawnAfterAReopen) {
  EXPECT_TRUE(ControlFacebook::getFBInvite()) << "offered while the key is absent";
  ControlFacebook::setFBInvite(false);
  UserDefaults reopened(documents.File(kUserDefaultsFileName));
  // The fallback is true, so false can only come from the stored value.
  EXPECT_FALSE(reopened.GetBool(kFBInviteKey, true));
}

TEST_F(SignedOutTest, StoryResultsAreReportedAndUnblockTheButtonFirst) {
  // "deblock" comes first in every row. "offline" adds the alert, a post_id adds "posted", error
  // code 110 signs out, and a success without post_id or an incomplete dialog only unblocks.
  const struct {
    SocialDialogResult result;
    std::vector<std::string> calls;
    bool signedInAfter;
  } cases[] = {
      {{"offline", false, ""},
       {"deblock",
        "alert Error! Failed to post a message, please check your Internet connection and try "
        "again."},
       true},
      {{"", true, "fbconnect://success?post_id=1_2"}, {"deblock", "posted"}, true},
      {{"", true, "fbconnect://success?error_code=110"}, {"deblock"}, false},
      {{"", true, "fbconnect://success"}, {"deblock"}, true},
      {{"", false, ""}, {"deblock"}, true},
  };
  for (const auto& c : cases) {
    ControlFacebook facebook(listener);
    facebook.HandleOpenURL(std::string("fb") + kAppId + "://a#access_token=T");
    listener.calls.clear();
    network.dialogResult = c.result;
    facebook.posMessageOnFacebookWall("msg", "cap", "pic.png", "https://example.test/");
    EXPECT_EQ(listener.calls, c.calls) << c.result.resultUrl;
    EXPECT_EQ(facebook.isSessionValid(), c.signedInAfter) << c.result.resultUrl;
  }
  // The feed call lists its parameters by name in alphabetical order; the description is empty,
  // hence two spaces after "description=".
  EXPECT_EQ(network.calls.back(),
            "feed caption=cap description=  link=https://example.test/ name=msg picture=pic.png");
}

TEST_F(ControlFacebookTest, WithoutAnAppIdNobodySignsInAndNothingIsAsked) {
  ScopedServiceSettings none({});
  ControlFacebook facebook(listener);
  int runs = 0;
  facebook.DoSomeActionAfterLogin([&runs] { ++runs; });
  facebook.inviteFriends();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(listener.calls, std::vector<std::string>{"login 0"});
  EXPECT_TRUE(network.calls.empty());
  EXPECT_FALSE(facebook.HandleOpenURL("fb://x#access_token=T"));
}

// The subscription server: records each request's method, path and raw query.
class SubscriptionTest : public ControlFacebookTest {
 protected:
  SubscriptionTest() {
    // The handler runs on the server's threads: `mutex` guards `requests`, and `status` is atomic
    // so a test can change the answer between requests. The body is text the log must never show.
    server.Server().Post(kSubscriptionPath,
                         [this](const httplib::Request& req, httplib::Response& res) {
                           std::lock_guard lock(mutex);
                           requests.push_back(req.method + " " + req.target);
                           res.status = status;
                           res.set_content("<secret answer/>", "text/xml");
                         });
    server.Serve();
  }

  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex);
    return requests;
  }

  // Signs in through the package, which answers the player's data with `email`.
  std::string SignInAnswering(ControlFacebook& facebook, const std::string& email) {
    // What the scripted network returns for the "me" request made after the sign-in.
    network.me = {{"first_name", "Ann"}, {"email", email}};
    testing::internal::CaptureStdout();
    facebook.loginFB();
    network.CompleteSignIn("TOKEN", "");
    // Lets the subscription request finish before the captured output is read.
    PumpUntilIdle(Http());
    return testing::internal::GetCapturedStdout();
  }

  LoopbackServer server;
  std::mutex mutex;
  std::vector<std::string> requests;
  std::atomic<int> status{200};
  // Declared after `server`, so server.Url is ready when these settings are built.
  ScopedServiceSettings settings{
      {{"social.app_id", kAppId}, {"subscription.server", server.Url("/")}}};
};

TEST_F(SubscriptionTest, TheWholeAddressIsEscapedAndTheKeyIsTheDigestOfTheAtEscapedForm) {
  const struct {
    std::string email;
    std::string query;
    std::string keyed;
  } cases[] = {
      {"a@b.c", "email=a%40b.c", "a%40b.c"},
      {"a+b@c.d", "email=a%2Bb%40c.d", "a+b%40c.d"},
      {"x&y@z.e", "email=x%26y%40z.e", "x&y%40z.e"},
      {"\xC3\xA9@x.y", "email=%C3%A9%40x.y", "\xC3\xA9%40x.y"},
  };
  for (const auto& c : cases) {
    // An answered address is not sent again, so the record is removed for each row to be sent.
    StandardUserDefaults().Remove(kSubscriptionSentKey);
    ControlFacebook facebook(listener);
    const std::string log = SignInAnswering(facebook, c.email);
    ASSERT_FALSE(Requests().empty()) << c.email;
    EXPECT_EQ(Requests().back(), std::string("POST ") + kSubscriptionPath + "?" + c.query +
                                     "&key=" + ControlFacebook::sha1(c.keyed));
    EXPECT_NE(log.find("the server answered HTTP 200"), std::string::npos) << log;
    // Neither the address, in either form, nor the first name, the server's body or the token may
    // reach the log.
    for (const std::string& personal : {c.email, PercentEncode(c.email), std::string("Ann"),
                                        std::string("secret answer"), std::string("TOKEN")}) {
      EXPECT_EQ(log.find(personal), std::string::npos) << personal << " in the log:\n" << log;
    }
  }
  // Exactly one request per row.
  EXPECT_EQ(Requests().size(), std::size(cases));
}

TEST(ControlFacebookParamsTest, KeysStayEscapedValuesAreUnescapedAndPiecesWithoutEqualsAreSkipped) {
  const struct {
    std::string query;
    std::map<std::string, std::string> params;
  } cases[] = {
      {"request=123&to%5B0%5D=4", {{"request", "123"}, {"to%5B0%5D", "4"}}},
      {"post_id=1_2&msg=a%20b%26c+d", {{"post_id", "1_2"}, {"msg", "a b&c+d"}}},
      {"lonely&error_code=110", {{"error_code", "110"}}},
      {"a=1=2&a=3", {{"a", "3"}}},
      {"a=1=2", {{"a", "1"}}},
      {"=v&&k=", {{"", "v"}, {"k", ""}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ControlFacebook::parseURLParams(c.query), c.params) << c.query;
  }
}

TEST(ControlFacebookDigestTest, DigestIsFortyLowerCaseHexDigitsInDigestOrder) {
  // Standard SHA-1 test vectors, in lower-case hex.
  EXPECT_EQ(ControlFacebook::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ControlFacebook::sha1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST_F(SubscriptionTest, TheLoginViewsFetchedDataSendsTheRequestToo) {
  ControlFacebook facebook(listener);
  ASSERT_NE(network.loginView, nullptr);
  // The view's fetched data alone sends the subscription, without any session.
  network.loginView->FetchedUserInfo({{"first_name", "Ann"}, {"email", "a@b.c"}});
  PumpUntilIdle(Http());
  EXPECT_EQ(Requests(),
            std::vector<std::string>{std::string("POST ") + kSubscriptionPath +
                                     "?email=a%40b.c&key=" + ControlFacebook::sha1("a%40b.c")});
  EXPECT_FALSE(facebook.isSessionValid()) << "the view reports; it signs nobody in";
}

TEST_F(SubscriptionTest, AnEmptyAddressSendsNothing) {
  ControlFacebook facebook(listener);
  const std::string log = SignInAnswering(facebook, "");
  EXPECT_TRUE(Requests().empty());
  EXPECT_NE(log.find("no e-mail address"), std::string::npos) << log;
}

TEST_F(SubscriptionTest, AnAnsweredAddressIsNotSentAgainAcrossARestartButAFailedOneIs) {
  // Trace: the first run fails with 500, so nothing is recorded as sent. The second run is
  // answered and recorded; its second sendRequest of the same address is not sent. The restart
  // sends nothing for that address, and only the new address adds a third request.
  status = 500;
  {
    ControlFacebook facebook(listener);
    const std::string log = SignInAnswering(facebook, "a@b.c");
    EXPECT_NE(log.find("failed (HTTP 500)"), std::string::npos) << log;
  }
  status = 200;
  {
    ControlFacebook facebook(listener);
    SignInAnswering(facebook, "a@b.c");
    facebook.sendRequest("a@b.c");  // the same session learns it again
    PumpUntilIdle(Http());
  }
  ControlFacebook restarted(listener);
  SignInAnswering(restarted, "a@b.c");
  EXPECT_EQ(Requests().size(), 2u) << "one failed, one answered, none after";
  restarted.sendRequest("other@b.c");
  PumpUntilIdle(Http());
  EXPECT_EQ(Requests().size(), 3u) << "a new address is sent";
}

TEST_F(SubscriptionTest, ASilentServerTimesOutAndIsLoggedAsAFailure) {
  std::atomic<bool> release{false};
  LoopbackServer silent;
  // The handler never answers until released, so the client must give up on its own time limit.
  silent.Server().Post(kSubscriptionPath, [&release](const httplib::Request&, httplib::Response&) {
    while (!release) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  silent.Serve();
  ScopedServiceSettings silentSettings(
      {{"social.app_id", kAppId}, {"subscription.server", silent.Url()}});
  ControlFacebook facebook(listener);
  facebook.SetRequestTimeoutSeconds(0.2);  // stands for the 15 s of a real run
  testing::internal::CaptureStdout();
  facebook.sendRequest("a@b.c");
  PumpUntilIdle(Http());
  // Set before `silent` is destroyed at the end of the test, so the waiting handler can return.
  release = true;
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("subscription: failed (timed out)"), std::string::npos) << log;
  // A timed-out request records nothing, so the address would be sent again later.
  EXPECT_FALSE(StandardUserDefaults().Contains(kSubscriptionSentKey));
}

}  // namespace
