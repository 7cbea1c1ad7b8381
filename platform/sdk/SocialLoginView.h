#pragma once

#include <string>

#include "platform/sdk/SocialNetwork.h"
#include "platform/ui/View.h"

// What the social network's login view tells its delegate: whom it shows, the signed-in
// person's data once fetched, and what went wrong.
class SocialLoginViewDelegate {
 public:
  virtual ~SocialLoginViewDelegate() = default;
  virtual void loginViewShowingLoggedInUser() = 0;
  virtual void loginViewFetchedUserInfo(const SocialUser& user) = 0;
  virtual void loginViewShowingLoggedOutUser() = 0;
  virtual void loginViewHandleError(const std::string& error) = 0;
};

// The social network's login view, the package's sign-in button: it shows whether someone is
// signed in. Once handed to the package (SocialNetwork::WatchLoginView), the package reports
// through the calls below, which pass each report to the delegate. Main thread only.
class SocialLoginView : public View {
 public:
  SocialLoginViewDelegate* delegate = nullptr;

  // Takes the button's own size, keeping its place.
  void SizeToFit();

  void ShowLoggedInUser();
  void FetchedUserInfo(const SocialUser& user);
  void ShowLoggedOutUser();
  void HandleError(const std::string& error);
};
