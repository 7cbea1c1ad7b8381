#include "platform/sdk/SocialLoginView.h"

namespace {

constexpr UiRect kButtonSize{0.0f, 0.0f, 218.0f, 46.0f};

}  // namespace

void SocialLoginView::SizeToFit() {
  frame.w = kButtonSize.w;
  frame.h = kButtonSize.h;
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
