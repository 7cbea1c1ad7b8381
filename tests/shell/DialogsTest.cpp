/*
 * Exercises the challenge dialog that asks for a name and a password, arms a post when "OK" is
 * pressed, and sends it on the next tick through a mock posting service, which then shows a result
 * alert. The fixture captures console output for each test. It also restores the global system
 * version afterwards, so a test that calls OnSystem does not pass its version on to later tests.
 * Confirm drives the usual path: show the alert, fill both fields, press "OK". Requests go out
 * only inside TwitDialogProcess, so the tests tick after arming to see the requests and the result
 * alert.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MockPostingService.h"
#include "platform/DeviceFacts.h"
#include "shell/Dialogs.h"

namespace {

// The dialogs on a system of the given version, with their console lines captured.
class DialogsTest : public testing::Test {
 protected:
  // Console lines are captured so the dialogs' logging stays out of the test output; TearDown
  // reads them back to end the capture.
  void SetUp() override { testing::internal::CaptureStdout(); }
  void TearDown() override {
    g_systemVersion = m_savedVersion;
    testing::internal::GetCapturedStdout();
  }

  void OnSystem(float version) { g_systemVersion = version; }
  AlertView& Challenge() { return *dialogs.ChallengeAlert(); }

  // Opens the alert, types the name and password and presses "OK".
  void Confirm(const std::string& name, const std::string& password) {
    dialogs.ShowAlertAskChallenge();
    dialogs.NameField()->SetText(name);
    dialogs.PasswordField()->SetText(password);
    // Index 1 is "OK" in the button order {"Cancel", "OK"}; index 0 cancels.
    Challenge().Press(1);
  }

  Dialogs dialogs;

 private:
  // Initialised when the fixture is built, before SetUp and any OnSystem call, so TearDown puts
  // back the version that held before the test.
  const float m_savedVersion = g_systemVersion;
};

TEST_F(DialogsTest, TheChallengeAsksForANameAndASecretPassword) {
  OnSystem(7.0f);
  dialogs.ShowAlertAskChallenge();
  AlertView& alert = Challenge();
  EXPECT_TRUE(alert.IsVisible());
  EXPECT_EQ(alert.Title(), "Twitter");
  EXPECT_EQ(alert.ButtonTitles(), (std::vector<std::string>{"Cancel", "OK"}));
  ASSERT_EQ(alert.FieldCount(), 2u);
  EXPECT_EQ(dialogs.NameField()->Label(), "Name:");
  EXPECT_FALSE(dialogs.NameField()->IsSecure());
  EXPECT_EQ(dialogs.NameField()->GetReturnKey(), TextField::ReturnKey::kNext);
  EXPECT_EQ(dialogs.PasswordField()->Label(), "Password:");
  EXPECT_TRUE(dialogs.PasswordField()->IsSecure());
  EXPECT_EQ(dialogs.PasswordField()->GetReturnKey(), TextField::ReturnKey::kSend);
  // -60 is the offset the alert is raised to here; the easing test shows that systems from 4 on
  // keep it there.
  EXPECT_EQ(alert.VerticalOffset(), -60.0f);
  // Showing the alert arms nothing; only "OK" does.
  EXPECT_FALSE(dialogs.IsPostArmed());
}

TEST_F(DialogsTest, CancellingOrReturningFromThePasswordPostsNothing) {
  const MockPostingService service;
  // Both closings run in one loop on the same dialogs, so the second one also shows that the alert
  // opens again after a close.
  const std::function<void(Dialogs&)> closings[] = {
      [](Dialogs& d) { d.ChallengeAlert()->Press(0); },
      [](Dialogs& d) { d.PasswordField()->PressReturn(); },
  };
  for (const auto& close : closings) {
    dialogs.ShowAlertAskChallenge();
    dialogs.NameField()->SetText("alice");
    dialogs.PasswordField()->SetText("secret");
    dialogs.PasswordField()->BecomeFirstResponder();
    close(dialogs);
    EXPECT_FALSE(Challenge().IsVisible());
    EXPECT_FALSE(dialogs.PasswordField()->IsEditing());
    EXPECT_FALSE(dialogs.IsPostArmed());
    EXPECT_EQ(dialogs.ConnectingAlert(), nullptr);
    // A tick after closing must neither send anything nor open a result alert.
    dialogs.TwitDialogProcess(1.0);
    EXPECT_EQ(dialogs.ResultAlert(), nullptr);
  }
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(DialogsTest, ReturnInTheNameFieldMovesToThePassword) {
  dialogs.ShowAlertAskChallenge();
  dialogs.NameField()->BecomeFirstResponder();
  dialogs.NameField()->PressReturn();
  EXPECT_FALSE(dialogs.NameField()->IsEditing());
  EXPECT_TRUE(dialogs.PasswordField()->IsEditing());
  EXPECT_TRUE(Challenge().IsVisible());
  // The target is -80 while the password field edits, the same as for the name field in the easing
  // test.
  EXPECT_EQ(dialogs.TargetOffset(), -80.0f);
}

TEST_F(DialogsTest, TheOffsetEasesTowardsTheKeyboardByThirtyPercentATick) {
  for (const float version : {3.1f, 7.0f}) {
    OnSystem(version);
    dialogs.ShowAlertAskChallenge();
    dialogs.NameField()->BecomeFirstResponder();
    // Each tick moves 30% of the way to -80: 0 + 0.3 × (-80) = -24, then -24 + 0.3 × (-56) =
    // -40.8, then -52.56, then -60.792.
    const float towardsKeyboard[] = {-24.0f, -40.8f, -52.56f, -60.792f};
    for (const float expected : towardsKeyboard) {
      dialogs.TwitDialogProcess(0.0);
      EXPECT_NEAR(dialogs.CurrentOffset(), expected, 1e-3f) << version;
    }
    // A second field starts before the first ends: the alert stays up.
    dialogs.PasswordField()->BecomeFirstResponder();
    dialogs.NameField()->ResignFirstResponder();
    EXPECT_EQ(dialogs.TargetOffset(), -80.0f);
    dialogs.PasswordField()->ResignFirstResponder();
    // The target returns to 0 only once no field is editing.
    EXPECT_EQ(dialogs.TargetOffset(), 0.0f);
    dialogs.TwitDialogProcess(0.0);
    // One tick back towards 0 covers 30% of the distance: -60.792 × 0.7 ≈ -42.554.
    EXPECT_NEAR(dialogs.CurrentOffset(), -60.792f * 0.7f, 1e-3f);
    // Systems from 4 on raise the alert themselves: it keeps its place.
    EXPECT_NEAR(Challenge().VerticalOffset(), version < 4 ? -60.792f * 0.7f : -60.0f, 1e-3f);
  }
}

TEST_F(DialogsTest, OkArmsThePostAndTheNextTickSendsIt) {
  const MockPostingService service;
  Confirm("alice", "secret");
  EXPECT_TRUE(dialogs.IsPostArmed());
  // The connecting alert appears at once, but nothing is sent before the next tick.
  ASSERT_NE(dialogs.ConnectingAlert(), nullptr);
  EXPECT_EQ(dialogs.ConnectingAlert()->Title(), "Connect to Twitter...");
  EXPECT_TRUE(dialogs.ConnectingAlert()->IsVisible());
  EXPECT_TRUE(service.Requests().empty());

  // The value given to the tick is the result posted, written with two decimals as "12.50".
  dialogs.TwitDialogProcess(12.5);
  const std::vector<ReceivedRequest> requests = service.Requests();
  // One post is five requests: the third carries the sign-in fields and the fifth the status.
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[2].Field("session[username_or_email]"), "alice");
  EXPECT_EQ(requests[2].Field("session[password]"), "secret");
  EXPECT_EQ(requests[4].Field("status"), "My chess result: 12.50");
  EXPECT_EQ(dialogs.ConnectingAlert(), nullptr);
  EXPECT_FALSE(dialogs.IsPostArmed());
  // The password is emptied once it has been sent.
  EXPECT_EQ(dialogs.PasswordField()->Text(), "");

  // The first tick disarmed the post, so a second tick sends nothing more.
  dialogs.TwitDialogProcess(12.5);
  EXPECT_EQ(service.Requests().size(), 5u);
}

TEST_F(DialogsTest, TheStatusCarriesTheLinkOfTheSettings) {
  const MockPostingService service;
  auto values = MockPostingService::SettingsFor(service.ApiHost(), service.WebHost());
  values["posting.statusLink"] = "https://games.example/chess";
  const ScopedServiceSettings settings(values);
  Confirm("alice", "secret");
  // -0.125 appears as "-0.12", and the link from the settings follows it after a space.
  dialogs.TwitDialogProcess(-0.125);
  const std::vector<ReceivedRequest> requests = service.Requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[4].Field("status"), "My chess result: -0.12 https://games.example/chess");
}

struct ResultCase {
  const char* label;
  std::function<void(PostingScript&)> change;
  // Whether the settings point at the mock's API host or at a port that refuses connections.
  bool reachable;
  const char* message;
  // Whether pressing "OK" on the result alert brings the challenge back.
  bool asksAgain;
};

TEST_F(DialogsTest, TheResultAlertSaysWhatHappenedAndOnlyARefusalAsksAgain) {
  // Only a sign-in page that answers with a refusal brings the challenge back; an empty answer to
  // the post gives the same message but does not.
  const ResultCase cases[] = {
      {"posted", [](PostingScript&) {}, true, "Your result was sent to Twitter", false},
      {"wrong password", [](PostingScript& s) { s.signInPage = "<p>Sorry</p>"; }, true,
       "User name or password is wrong", true},
      {"empty answer", [](PostingScript& s) { s.postAnswer = ""; }, true,
       "User name or password is wrong", false},
      {"could not connect", [](PostingScript&) {}, false, "Could not connect to Twitter", false},
      {"the service fails the sign-in",
       [](PostingScript& s) { s.failing = "web POST /oauth/authorize"; }, true,
       "Could not connect to Twitter", false},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.label);
    PostingScript script;
    c.change(script);
    const MockPostingService service(script);
    // Built in every case, but its host is used only when the case is unreachable, so that the
    // connection is refused.
    const SilentPort refusing(false);
    const ScopedServiceSettings settings(MockPostingService::SettingsFor(
        c.reachable ? service.ApiHost() : refusing.Host(), service.WebHost()));
    Confirm("bob", "wrong");
    dialogs.TwitDialogProcess(2.0);

    ASSERT_NE(dialogs.ResultAlert(), nullptr);
    AlertView& result = *dialogs.ResultAlert();
    EXPECT_TRUE(result.IsVisible());
    EXPECT_EQ(result.Title(), "Posting result to Twitter...");
    EXPECT_EQ(result.Message(), c.message);
    EXPECT_EQ(result.ButtonTitles(), (std::vector<std::string>{"OK"}));
    EXPECT_EQ(dialogs.ConnectingAlert(), nullptr);
    EXPECT_FALSE(Challenge().IsVisible());

    result.Press(0);
    EXPECT_EQ(Challenge().IsVisible(), c.asksAgain);
    EXPECT_EQ(dialogs.NameField()->Text(), "bob");
    // Whatever happened, the name is kept and the password is cleared.
    EXPECT_EQ(dialogs.PasswordField()->Text(), "");
    if (c.asksAgain) {
      // The returned alert works like the first: a new password and "OK" post again.
      dialogs.PasswordField()->SetText("right");
      Challenge().Press(1);
      EXPECT_TRUE(dialogs.IsPostArmed());
    }
  }
}

TEST_F(DialogsTest, WithoutSettingsTheResultSaysItCouldNotConnect) {
  // With no settings there is no host to reach: the result says it could not connect, and the
  // challenge does not come back.
  const ScopedServiceSettings none({});
  Confirm("alice", "secret");
  dialogs.TwitDialogProcess(1.0);
  ASSERT_NE(dialogs.ResultAlert(), nullptr);
  EXPECT_EQ(dialogs.ResultAlert()->Message(), "Could not connect to Twitter");
  dialogs.ResultAlert()->Press(0);
  EXPECT_FALSE(Challenge().IsVisible());
}

}  // namespace
