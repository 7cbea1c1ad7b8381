/*
 * Runs the news page: a web view whose address comes from the "news.site" setting, an activity
 * indicator, and a bar whose left button follows the page's history. Each load callback calls
 * updateState, which offers "Back" while the page can go back and otherwise makes the root item's
 * back button read "Game". A finished load is reported to the news feed. Appearing shows the bar;
 * disappearing hides both the bar and the banner.
 */
#include "shell/TolvaneView.h"

#include <cstdio>
#include <memory>

#include "platform/DeviceFacts.h"
#include "platform/ServiceSettings.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "shell/NewsPageLoad.h"
#include "shell/NewsTolvane.h"
#include "shell/SubscribeViewController.h"
#include "shell/Tolvane.h"

TolvaneView::TolvaneView(Tolvane& rootController) : m_rootController(rootController) {
  // Sets what the bar's back button reads on pages pushed above this one, such as the subscribe
  // page.
  navigationItem.backBarButtonItem = &m_newsBackItem;
}

TolvaneView::~TolvaneView() {
  if (g_systemVersion < 5.0f && navigationController != nullptr) {
    navigationController->SetNavigationBarHidden(true, true);
  }
  // The delegate is dropped so that the web view calls back into no destroyed page.
  webView.delegate = nullptr;
}

void TolvaneView::ViewDidLoad() {
  activityIndicator.hidden = true;
  webView.delegate = this;
  LoadSite();
  m_cancelButton = BarButtonItem{"Game", nullptr};
  m_backButton = BarButtonItem{"Back", [this] { backButtonTouched(); }};
  GetView().frame = MainScreenBounds();
  updateState();
}

void TolvaneView::LoadSite() {
  const std::string site = Services().Get("news.site");
  if (site.empty()) {
    ServiceOff("news page", "no [news] site in services.ini; the page stays empty");
  } else {
    webView.LoadRequest(site);
  }
}

// The desktop shows the page in the person's browser, so every showing hands it over again,
// where a device would show the page it kept; the small fetch that follows marks the news seen.
void TolvaneView::ViewWillAppear(bool animated) {
  // The first appearance already loaded the page in ViewDidLoad, and a load under way is not
  // restarted.
  if (m_appearedBefore && !webView.IsLoading()) {
    LoadSite();
  }
  m_appearedBefore = true;
  if (navigationController != nullptr) {
    navigationController->SetNavigationBarHidden(false, animated);
  }
}

void TolvaneView::ViewWillDisappear(bool animated) {
  if (navigationController != nullptr) {
    navigationController->SetNavigationBarHidden(true, animated);
  }
  // The banner goes whenever the page leaves, whatever the orientation.
  Shell().hideBanner(true);
}

void TolvaneView::willRotateToInterfaceOrientation(int orientation, double duration) {
  std::printf("e>%i time=%f\n", orientation, duration);
  // Portrait puts the banner at the top of the page; landscape removes it and moves the web view's
  // top to 0.
  if (IsPortrait(orientation)) {
    Shell().createBanner(kBannerTopCenter);
  } else {
    Shell().hideBanner(true);
    setWebViewOnTop();
  }
}

void TolvaneView::didRotateFromInterfaceOrientation(int fromOrientation) {
  std::printf("e>%i\n", fromOrientation);
}

void TolvaneView::WebViewDidStartLoad() {
  ShowLoading(activityIndicator, true);
  updateState();
}

void TolvaneView::WebViewDidFinishLoad() {
  ShowLoading(activityIndicator, false);
  updateState();
  NewsTolvane::GetNewsTolvane()->webDidFinishLoad();
}

void TolvaneView::WebViewDidFailLoad(const std::string&) {
  ShowLoading(activityIndicator, false);
  updateState();
}

void TolvaneView::backButtonTouched() {
  webView.GoBack();
  updateState();
}

void TolvaneView::showSubscribe() {
  if (navigationController != nullptr) {
    // Each call makes a new subscribe page, so every load of one reports the subscription to the
    // feed again.
    navigationController->PushOwned(std::make_unique<SubscribeViewController>(m_rootController),
                                    true);
  }
}

void TolvaneView::updateState() {
  if (webView.CanGoBack()) {
    navigationItem.leftBarButtonItem = &m_backButton;
  } else {
    navigationItem.leftBarButtonItem = nullptr;
    m_rootController.rootNavigationItem().backBarButtonItem = &m_cancelButton;
  }
}

void TolvaneView::setWebViewOnTop() {
  webView.frame.y = 0.0f;
}

float TolvaneView::getTopPosYWevView() const {
  if (g_systemVersion < 7.0f || navigationController == nullptr) {
    return 0.0f;
  }
  return navigationController->navigationBar.frame.h;
}
