#pragma once

#include "platform/sdk/AdTypes.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

class Tolvane;

// The maker's subscribe page ("/subscribe" on the maker's site). Opening it counts as having
// seen the news. Main thread only.
class SubscribeViewController : public ViewController, public WebViewDelegate {
 public:
  explicit SubscribeViewController(Tolvane& rootController);

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;

  void WebViewDidStartLoad() override;
  void WebViewDidFinishLoad() override;
  void WebViewDidFailLoad(const std::string& why) override;

  // An advertising package shown on the page failed: only logged, with the package's name.
  void adPackageDidFail(const char* package, const AdError& error);

  WebView webView;
  ActivityIndicator activityIndicator;

 private:
  Tolvane& m_rootController;
};
