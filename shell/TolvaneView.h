#pragma once

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

class Tolvane;

// The maker's news page ("news.site" of the settings), pushed by the news button. Its loading
// is what marks the news as seen. Its bar offers "Back" while the page can go back, and
// otherwise "Game", the way back to the game. Owned by the news button; main thread only.
class TolvaneView : public ViewController, public WebViewDelegate {
 public:
  explicit TolvaneView(Tolvane& rootController);
  // Before system 5 the platform leaves the bar shown after the page: it is hidden here.
  ~TolvaneView() override;

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void ViewWillDisappear(bool animated) override;
  void willRotateToInterfaceOrientation(int orientation, double duration);
  void didRotateFromInterfaceOrientation(int fromOrientation);

  void WebViewDidStartLoad() override;
  void WebViewDidFinishLoad() override;
  void WebViewDidFailLoad(const std::string& why) override;

  void backButtonTouched();
  // Pushes a fresh subscribe page, which the navigation controller keeps.
  void showSubscribe();
  void updateState();
  void setWebViewOnTop();
  // Where the page's content starts below the navigation bar: the bar's height from system 7
  // on, where the page runs under the bar, else 0.
  float getTopPosYWevView() const;

  WebView webView;
  ActivityIndicator activityIndicator;

 private:
  void LoadSite();

  Tolvane& m_rootController;
  bool m_appearedBefore = false;
  BarButtonItem m_newsBackItem{"News", nullptr};
  BarButtonItem m_backButton;
  BarButtonItem m_cancelButton;
};
