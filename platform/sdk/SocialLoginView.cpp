/*
 * Passes each sign-in report to the delegate when one is set, and drops it otherwise. SizeToFit
 * gives the frame a fixed button size.
 */
#include "platform/sdk/SocialLoginView.h"

namespace {

constexpr float kButtonWidth = 218.0f;
constexpr float kButtonHeight = 46.0f;

}  // namespace

void SocialLoginView::SizeToFit() {
  // Only the width and height change, so the frame keeps its position.
  frame.w = kButtonWidth;
  frame.h = kButtonHeight;
}

void SocialLoginView::ShowLoggedInUser() {
  if (delegate != nullptr) {
    delegate->loginViewShowingLoggedInUser();
  }
}

void SocialLoginView::FetchedUserInfo(const SocialUser& user) {
  if (delegate != nullptr) {
    delegate->loginViewFetchedUserInfo(user);
  }
}

void SocialLoginView::ShowLoggedOutUser() {
  if (delegate != nullptr) {
    delegate->loginViewShowingLoggedOutUser();
  }
}

void SocialLoginView::HandleError(const std::string& error) {
  if (delegate != nullptr) {
    delegate->loginViewHandleError(error);
  }
}
