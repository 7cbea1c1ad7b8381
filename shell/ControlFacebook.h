#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/sdk/SocialLoginView.h"
#include "platform/sdk/SocialSession.h"

class FacebookListener;
class View;

// The game's social service: signs the player in through the social network's package (Social())
// for the application id of the settings ("social.app_id"), runs an action once signed in,
// shows the friend invitation and the story dialog and reports their results to its listener,
// and sends the maker's subscription request ("subscription.server") with the player's e-mail
// address once per address. With no application id the service is off: nobody signs in.
// It listens to the package's login view, kept off the screen in `parentView` (when given):
// the view's reports keep the sign-in state in step and are a second way to the player's
// address. Owned by the root view controller; main thread only.
class ControlFacebook : private SocialLoginViewDelegate {
 public:
  explicit ControlFacebook(FacebookListener& rootView, View* parentView = nullptr);
  ~ControlFacebook() override;
  ControlFacebook(const ControlFacebook&) = delete;
  ControlFacebook& operator=(const ControlFacebook&) = delete;

  void loginFB();
  void logoutFB();
  bool isSessionValid() const;
  // Whether the settings name this application on the social network; else nobody signs in.
  bool isConfigured() const { return !m_appId.empty(); }
  // Runs `action` now when signed in, otherwise after the next successful sign-in (which it
  // starts). A later call replaces an action still waiting.
  void DoSomeActionAfterLogin(std::function<void()> action);
  void inviteFriends();
  void posMessageOnFacebookWall(const std::string& message, const std::string& caption,
                                const std::string& picture, const std::string& link);
  void feedMessage(const std::map<std::string, std::string>& params);

  static std::map<std::string, std::string> parseURLParams(const std::string& query);
  // Whether the game still offers the friend invitation ("OneFBInvite", offered when absent).
  static void setFBInvite(bool offer);
  static bool getFBInvite();

  void CreateFreshSession();
  // The subscription request for `email`; see the .cpp for what is sent and when.
  void sendRequest(const std::string& email);
  // 40 lower-case hexadecimal digits of the SHA-1 digest of `text`'s bytes.
  static std::string sha1(const std::string& text);

  // An address opened into the application: a sign-in answer or an application link carrying
  // an access token. Only links for this application's id are taken. Returns whether it was.
  bool HandleOpenURL(const std::string& url);
  // The application ends: the session closes, its cached token stays.
  void CloseSession();

  // The sign-in's answer: a closed state (a failed sign-in among them) ends the session and
  // forgets its token; an open one without error runs the waiting action and asks for the
  // player's data. The sign-in is reported either way, an open state with an error as none.
  void sessionStateChanged(SocialSessionState state, const std::string& error);
  // The same answer about a session opened elsewhere, which becomes this service's session when
  // it opens without error; a closed state is only reported, and this service's session stays.
  void sessionStateChanged2(std::unique_ptr<SocialSession> session, SocialSessionState state,
                            const std::string& error);

  // The subscription request's timeout (tests shorten it).
  void SetRequestTimeoutSeconds(double seconds) { m_requestTimeoutSeconds = seconds; }
  const SocialSession* Session() const { return m_session.get(); }

 private:
  void loginViewShowingLoggedInUser() override;
  void loginViewFetchedUserInfo(const SocialUser& user) override;
  void loginViewShowingLoggedOutUser() override;
  void loginViewHandleError(const std::string& error) override;

  void WatchLoginViewOffScreen(View* parentView);
  void AnswerSessionState(SocialSessionState state, const std::string& error);
  void SignedIn();
  void Report(bool signedIn);
  void CloseAndClearSession();
  // Handles the result address of a dialog with "error_code" 110 or a cancel; true for 110.
  bool EndedWithSessionError(const std::map<std::string, std::string>& params);
  void SubscriptionAnswered(const std::string& addressHash, const HttpResponse& response);
  std::weak_ptr<bool> Alive() const { return m_alive; }

  FacebookListener& m_rootView;
  std::function<void()> m_loginHandler;
  std::unique_ptr<SocialSession> m_session;
  SocialLoginView m_loginView;
  std::string m_appId;
  HttpClient::RequestId m_subscriptionRequest = 0;
  double m_requestTimeoutSeconds = 15.0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // for late package answers
};

// The user-defaults keys of the service.
inline constexpr const char* kFBInviteKey = "OneFBInvite";
inline constexpr const char* kSubscriptionSentKey = "SubscriptionSentTo";
// The path of the subscription request on the maker's subscription server.
inline constexpr const char* kSubscriptionPath = "/ko3/subscription/fb2mj";
