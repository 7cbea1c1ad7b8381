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

// The desktop web view. It renders nothing: it hands each address it is asked to load to the
// person's web browser at once, and fetches the first bytes of the page through the program's
// HTTP client to learn whether the page loads; it keeps the history of finished loads and
// reports the load to its delegate. Going back moves in the history without loading again.
// Main thread only.
class WebView : public View {
 public:
  WebView() = default;
  ~WebView() override;

  WebViewDelegate* delegate = nullptr;

  // Hands `url` to the browser and starts loading it, dropping a load that has not finished.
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
