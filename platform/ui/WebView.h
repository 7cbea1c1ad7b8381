#pragma once

#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/ui/View.h"

// What a web view tells the controller that shows it.
class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual void WebViewDidStartLoad() = 0;
  virtual void WebViewDidFinishLoad() = 0;
  virtual void WebViewDidFailLoad(const std::string& why) = 0;
};

// The desktop web view. It renders nothing: it loads a page through the program's HTTP client
// (so the page really is there), keeps the history of finished loads, reports the load to its
// delegate, and hands each page that finished loading to the person's web browser. Going
// back moves in the history without loading again. Main thread only.
class WebView : public View {
 public:
  WebView() = default;
  ~WebView() override;

  WebViewDelegate* delegate = nullptr;

  // Starts loading `url`, dropping a load that has not finished.
  void LoadRequest(const std::string& url);
  // Empties the page and drops a load that has not finished.
  void Blank();
  bool CanGoBack() const { return m_current > 0; }
  void GoBack();
  bool IsLoading() const { return m_request != 0; }
  // The page shown: empty when blank.
  std::string CurrentUrl() const;
  const std::vector<std::string>& History() const { return m_history; }

 private:
  void CancelLoad();
  void LoadEnded(const std::string& url, const HttpResponse& response);

  HttpClient::RequestId m_request = 0;
  std::vector<std::string> m_history;
  size_t m_current = 0;  // index of the shown page in m_history
  bool m_blank = true;
};
