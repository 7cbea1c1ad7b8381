/*
 * LoadRequest cancels any pending fetch, hands the address to the browser and starts a capped
 * fetch. The fetch's callback clears the request id and records the result. Only successful loads
 * enter the history.
 */
#include "platform/ui/WebView.h"

#include <cstdio>

#include "platform/UrlText.h"
#include "platform/ui/BrowserHandOff.h"

namespace {

// The person's browser downloads and shows the page; the game only learns whether it loads,
// so the fetch ends with the first bytes of the page.
constexpr size_t kPageBytesFetched = 1024;
constexpr double kPageTimeoutSeconds = 30.0;

}  // namespace

WebView::~WebView() {
  CancelLoad();
}

void WebView::LoadRequest(const std::string& url) {
  // Cancelling first keeps at most one request id held.
  CancelLoad();
  if (const std::string secured = SecureUrl(url); !secured.empty()) {
    // Handed on only when SecureUrl gives a non-empty address; the fetch below uses the address as
    // given either way.
    HandPageToBrowser(secured);
  }
  HttpRequest request;
  request.url = url;
  request.timeoutSeconds = kPageTimeoutSeconds;
  request.bodyCap = kPageBytesFetched;
  request.cutAtCap = true;
  m_request = Http().Start(request, [this, url](const HttpResponse& response) {
    // Cleared before LoadEnded, so IsLoading is already false when the delegate hears the result.
    m_request = 0;
    LoadEnded(url, response);
  });
  if (delegate != nullptr) {
    delegate->WebViewDidStartLoad();
  }
}

void WebView::LoadEnded(const std::string& url, const HttpResponse& response) {
  if (!response.Succeeded()) {
    const std::string why =
        response.failure.empty() ? "HTTP " + std::to_string(response.status) : response.failure;
    std::printf("web view: %s could not be loaded (%s)\n", UrlForLog(url).c_str(), why.c_str());
    if (delegate != nullptr) {
      delegate->WebViewDidFailLoad(why);
    }
    return;
  }
  if (!m_history.empty()) {
    // Example: history [a, b, c] after one GoBack (index 1), then d loads: [a, b, d] with index 2.
    // The empty check keeps resize from adding a blank entry.
    m_history.resize(m_current + 1);  // a new page ends the forward history
  }
  m_history.push_back(url);
  m_current = m_history.size() - 1;
  m_blank = false;
  if (delegate != nullptr) {
    delegate->WebViewDidFinishLoad();
  }
}

void WebView::Blank() {
  CancelLoad();
  m_blank = true;
}

void WebView::GoBack() {
  if (CanGoBack()) {
    --m_current;
  }
}

std::string WebView::CurrentUrl() const {
  return m_blank || m_history.empty() ? std::string() : m_history[m_current];
}

void WebView::CancelLoad() {
  if (m_request != 0) {
    Http().Cancel(m_request);
    m_request = 0;
  }
}
