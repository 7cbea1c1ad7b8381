#include "shell/SubscribeViewController.h"

#include "platform/ServiceSettings.h"
#include "platform/ui/NavigationController.h"
#include "shell/NewsPageLoad.h"
#include "shell/NewsTolvane.h"

SubscribeViewController::SubscribeViewController(Tolvane& rootController)
    : m_rootController(rootController) {}

void SubscribeViewController::ViewDidLoad() {
  activityIndicator.hidden = true;
  webView.Blank();
  webView.delegate = this;
  std::string site = Services().Get("news.site");
  while (!site.empty() && site.back() == '/') {
    site.pop_back();
  }
  if (!site.empty()) {
    webView.LoadRequest(site + "/subscribe");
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
