/*
 * Shows the maker's subscribe page in a web view, with an activity indicator that runs while a
 * load is under way. Loading the view starts the request when a page address is known, and tells
 * the news feed that the subscription page was opened. The web view's callbacks only turn the
 * indicator on and off.
 */
#include "shell/SubscribeViewController.h"

#include <cstdio>

#include "platform/ui/NavigationController.h"
#include "shell/MakerPages.h"
#include "shell/NewsPageLoad.h"
#include "shell/NewsTolvane.h"

SubscribeViewController::SubscribeViewController(Tolvane& rootController)
    : m_rootController(rootController) {}

void SubscribeViewController::ViewDidLoad() {
  activityIndicator.hidden = true;
  webView.Blank();
  webView.delegate = this;
  const std::string page = MakerSubscribePage();
  // An empty address leaves the blank page as it is.
  if (!page.empty()) {
    webView.LoadRequest(page);
  }
  NewsTolvane::GetNewsTolvane()->Subscription();
}

void SubscribeViewController::ViewWillAppear(bool animated) {
  if (navigationController != nullptr) {
    navigationController->SetNavigationBarHidden(false, animated);
  }
}

void SubscribeViewController::WebViewDidStartLoad() {
  ShowLoading(activityIndicator, true);
}

void SubscribeViewController::WebViewDidFinishLoad() {
  ShowLoading(activityIndicator, false);
}

void SubscribeViewController::WebViewDidFailLoad(const std::string&) {
  ShowLoading(activityIndicator, false);
}

void SubscribeViewController::adPackageDidFail(const char* package, const AdError& error) {
  std::printf("%s failed: %s (error %d)\n", package, error.reason.c_str(), error.code);
}
