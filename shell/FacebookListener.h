#pragma once

#include <string>

// What the social service tells the controller that owns it (the root view controller).
class FacebookListener {
 public:
  virtual ~FacebookListener() = default;
  // The sign-in state after a sign-in or a sign-out.
  virtual void synchronizeFBLogin(bool signedIn) = 0;
  // After a confirmed invitation, with false: the game stops offering the invitation.
  virtual void synchronizeCallBackFBInvite(bool offer) = 0;
  // A story dialog ended, however: its button may be pressed again.
  virtual void deblockButtonGuessFB() = 0;
  // A story was posted.
  virtual void DonePostMessage() = 0;
  virtual void showAlertWithTitle(const std::string& title, const std::string& message) = 0;
};
