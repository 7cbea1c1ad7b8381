#pragma once

#include <string>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

// The in-application browser that the root view controller lays over the game for any address
// the game opens, with its own bar: "Cancel" on the right, "Back" on the left while the page
// can go back. Cancelling hides it and goes back as many pages as were loaded. Owned by the
// root view controller until the next address replaces it; main thread only.
class NWebView : public ViewController, public WebViewDelegate {
 public:
  explicit NWebView(ViewController& rootView);

  void ViewDidLoad() override;
  void goWeb(const std::string& url);
  // The same, without the banner.
  void goHideWeb(const std::string& url);
  void doCancel();
  // Loads the maker's subscribe page.
  void do_eVIP();
  void backButtonTouched();
  void willRotateToInterfaceOrientation(int orientation, double duration);
  void didRotateFromInterfaceOrientation(int fromOrientation);
  void updateState();
  void setWebViewUnderNavigationItem();

  // Any of the four orientations; the rest as the root view controller answers.
  bool shouldAutorotateToInterfaceOrientation(int orientation) override {
    return IsInterfaceOrientation(orientation);
  }
  int supportedInterfaceOrientations() const override {
    return m_rootView.supportedInterfaceOrientations();
  }
  bool shouldAutorotate() const override { return m_rootView.shouldAutorotate(); }
  int preferredInterfaceOrientationForPresentation() override {
    return m_rootView.preferredInterfaceOrientationForPresentation();
  }

  void WebViewDidStartLoad() override;
  void WebViewDidFinishLoad() override;
  void WebViewDidFailLoad(const std::string& why) override;

  int CountHistory() const { return m_countHistory; }
  // The item of the browser's own bar.
  const NavigationItem& BarItem() const { return m_barItem; }

  WebView webView;
  ActivityIndicator activityIndicator;
  NavigationBar navigationBar;

 private:
  ViewController& m_rootView;
  NavigationItem m_barItem;
  BarButtonItem m_backButton;
  BarButtonItem m_cancelButton;
  int m_countHistory = 0;
  bool m_isCloseSelf = false;
};
