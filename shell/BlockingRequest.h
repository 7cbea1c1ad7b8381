#pragma once

#include <string>
#include <vector>

// One HTTPS request through libcurl's easy interface, waited for on the calling thread: for
// the few requests that must finish before the caller goes on. TLS peers are always verified;
// only https is spoken and redirects are not followed. Main thread only.

struct BlockingRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with POST
};

struct HttpAnswer {
  enum class Outcome { kAnswered, kCouldNotConnect, kTimedOut, kTooLarge };
  Outcome outcome = Outcome::kCouldNotConnect;
  long status = 0;  // the HTTP status when answered
  std::string body;
  std::string failure;  // libcurl's short reason when not answered; names no host
};

// The largest answer kept; a longer one is cut off and reported as kTooLarge.
inline constexpr std::size_t kMaxAnswerBytes = 1 << 20;

// How every blocking request goes out: a time limit for the whole request and the trusted
// certificates (empty: the system's).
struct TransportOptions {
  long timeoutMs = 15000;
  std::string caFile;
};

HttpAnswer SendBlocking(const BlockingRequest& request);

// The options in use.
const TransportOptions& CurrentTransportOptions();

// Puts options in use for the lifetime of this object (tests: a short time limit, the test's
// own certificate), then restores the ones before.
class ScopedTransportOptions {
 public:
  explicit ScopedTransportOptions(TransportOptions options);
  ~ScopedTransportOptions();
  ScopedTransportOptions(const ScopedTransportOptions&) = delete;
  ScopedTransportOptions& operator=(const ScopedTransportOptions&) = delete;

 private:
  TransportOptions m_previous;
};
