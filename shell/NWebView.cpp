/*
 * Lays a browser view over the root view controller's view and keeps its bar in step with the
 * page. goWeb attaches the view and loads an address, and the web view's delegate callbacks drive
 * the loading indicator and the count of finished loads. updateState shows Back only while the
 * page can go back, and doCancel hides the view and steps back once for each counted load.
 * Rotation creates the banner in portrait and hides it in landscape; goHideWeb sets a flag, never
 * cleared here, that keeps goWeb from creating a banner.
 */
#include "shell/NWebView.h"

#include <cstdio>
#include <utility>

#include "platform/ServiceSettings.h"
#include "platform/ShellBridge.h"
#include "platform/ui/MainScreen.h"
#include "shell/MakerPages.h"
#include "shell/NewsPageLoad.h"

NWebView::NWebView(ViewController& rootView) : m_rootView(rootView) {}

void NWebView::ViewDidLoad() {
  m_cancelButton = BarButtonItem{"Cancel", [this] { doCancel(); }};
  m_backButton = BarButtonItem{"Back", [this] { backButtonTouched(); }};
  m_barItem.rightBarButtonItem = &m_cancelButton;
  UiRect bounds = MainScreenBounds();
  if (!IsPortrait(m_rootView.InterfaceOrientation())) {
    std::swap(bounds.w, bounds.h);
  }
  GetView().frame = bounds;
  updateState();
}

void NWebView::goWeb(const std::string& url) {
  m_rootView.GetView().AddSubview(GetView());
  webView.Blank();
  webView.delegate = this;
  webView.LoadRequest(url);
  ShowLoading(activityIndicator, true);
  // The banner is created only in portrait and only while m_isCloseSelf is unset;
  // willRotateToInterfaceOrientation creates or hides it when the orientation changes later.
  if (!m_isCloseSelf && IsPortrait(m_rootView.InterfaceOrientation())) {
    Shell().createBanner(kBannerBottomCenter);
  }
}

void NWebView::goHideWeb(const std::string& url) {
  m_isCloseSelf = true;
  goWeb(url);
}

void NWebView::doCancel() {
  // Resigning active cancels the browser too, shown or not; only a browser on screen owns the
  // banner, so a hidden one must leave the banner of the screen beneath alone.
  const bool wasShown = GetView().Superview() != nullptr && !GetView().hidden;
  GetView().hidden = true;
  // Each finished load counted one step, so the loop steps back that many times and leaves the
  // count at zero; after three finished loads it makes three GoBack calls.
  for (; m_countHistory > 0; --m_countHistory) {
    webView.GoBack();
  }
  if (wasShown) {
    Shell().hideBanner(true);
  }
  updateState();
}

void NWebView::do_eVIP() {
  const std::string page = MakerSubscribePage();
  if (page.empty()) {
    ServiceOff("subscribe page", "no [news] site in services.ini; the browser stays as it is");
    return;
  }
  webView.LoadRequest(page);
}

void NWebView::backButtonTouched() {
  webView.GoBack();
  updateState();
}

void NWebView::willRotateToInterfaceOrientation(int orientation, double duration) {
  std::printf(">>%i time=%f\n", orientation, duration);
  if (IsPortrait(orientation)) {
    Shell().createBanner(kBannerBottomCenter);
  } else {
    Shell().hideBanner(true);
    // In landscape the web view starts below the bar, at the bar's height.
    setWebViewUnderNavigationItem();
  }
}

void NWebView::didRotateFromInterfaceOrientation(int fromOrientation) {
  std::printf(">>%i\n", fromOrientation);
}

void NWebView::updateState() {
  m_barItem.leftBarButtonItem = webView.CanGoBack() ? &m_backButton : nullptr;
}

void NWebView::setWebViewUnderNavigationItem() {
  webView.frame.y = navigationBar.frame.h;
}

void NWebView::WebViewDidStartLoad() {
  ShowLoading(activityIndicator, true);
  updateState();
}

void NWebView::WebViewDidFinishLoad() {
  // Only finished loads count, not failed ones, so doCancel steps back only over pages that
  // loaded.
  ++m_countHistory;
  ShowLoading(activityIndicator, false);
  updateState();
}

void NWebView::WebViewDidFailLoad(const std::string&) {
  ShowLoading(activityIndicator, false);
  updateState();
}
