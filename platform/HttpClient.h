#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Requests over HTTP that never hold up a frame: Start hands a request to libcurl's multi
// interface, and Pump, called once a frame by the run loop, moves every transfer on without
// waiting and calls the completions of those that ended. Main thread only.
//
// Addresses are secured before use (SecureUrl): HTTPS unless the host is this machine's
// loopback, which the tests' servers use. Redirects are followed, up to five, each step
// judged by FollowRedirect. Dropping a request (Cancel, a time-out, the client's end) never
// waits, not even for a name lookup that is still out.

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  double timeoutSeconds = 30.0;
  std::size_t bodyCap = std::size_t{1} << 20;  // a longer answer is a failure...
  bool cutAtCap = false;  // ...or, when set, cut there and kept as a whole answer
};

struct HttpResponse {
  long status = 0;      // 0 when no answer came
  std::string body;     // empty after a failure
  std::string failure;  // why no whole answer came ("timed out", ...); empty when one came
  // A whole answer with a 2xx status.
  bool Succeeded() const { return failure.empty() && status >= 200 && status < 300; }
};

// The address to fetch for `url`: "https://" is put in front of an address without a scheme,
// and plain "http://" becomes "https://" unless the host is the loopback. Empty (refused) for
// any other scheme or an address without a host.
std::string SecureUrl(const std::string& url);

// Where a redirect from `from` to the absolute address `to` leads: `to`, secured as any
// address is, or, when the step is refused, no address and the reason. Refused are a step down
// from https to plain http, which would send the request unencrypted, any scheme but http
// and https, and an address holding a control byte.
struct RedirectStep {
  std::string url;
  std::string refusal;
};
RedirectStep FollowRedirect(const std::string& from, const std::string& to);

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  using RequestId = unsigned;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request; `done` is called from a later Pump, exactly once, unless the request is
  // cancelled first. A refused address fails the same way, at the next Pump.
  RequestId Start(const HttpRequest& request, Completion done);
  // Drops a request that has not completed; its completion is never called.
  void Cancel(RequestId id);
  // Moves every transfer on without blocking and calls the completions of those that ended.
  void Pump();
  // Waits up to `milliseconds` for network activity (tests pump in a loop with it).
  void Wait(int milliseconds);
  bool Idle() const { return m_transfers.empty() && m_refused.empty(); }

 private:
  struct Transfer;
  // Hands the transfer's current fetch to libcurl; false when it cannot be started.
  bool Fetch(Transfer& transfer);
  void Finish(std::unique_ptr<Transfer> transfer, int curlResult);
  // Starts the fetch that the redirect answer `status` to `location` asks for; false, with
  // `failure` saying why, when it is not followed.
  bool Redirect(Transfer& transfer, long status, const std::string& location, std::string& failure);

  void* m_multi = nullptr;  // CURLM
  RequestId m_lastId = 0;
  std::map<RequestId, std::unique_ptr<Transfer>> m_transfers;
  std::vector<std::pair<RequestId, Completion>> m_refused;
};

// The program's client, pumped by the run loop.
HttpClient& Http();

// Keeps a copy of every request started, by any client, for the lifetime of this object:
// tests read what was asked (a timeout, a cap) without waiting for it to matter.
class ScopedHttpRequestLog {
 public:
  ScopedHttpRequestLog();
  ~ScopedHttpRequestLog();
  ScopedHttpRequestLog(const ScopedHttpRequestLog&) = delete;
  ScopedHttpRequestLog& operator=(const ScopedHttpRequestLog&) = delete;

  std::vector<HttpRequest> requests;

 private:
  ScopedHttpRequestLog* m_previous;
};
