/*
 * Sends one HTTPS request through libcurl's easy interface and waits for it. It collects the
 * answer body up to kMaxAnswerBytes and maps libcurl's result to an HttpAnswer outcome. Every
 * request reads the process-wide TransportOptions, which ScopedTransportOptions swaps in and later
 * restores.
 */
#include "shell/BlockingRequest.h"

#include <curl/curl.h>

#include <memory>

#include "platform/CurlLibrary.h"

namespace {

// Read by every SendBlocking call and changed only through ScopedTransportOptions.
TransportOptions g_options;

struct Reception {
  std::string* body;
  bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* reception = static_cast<Reception*>(user);
  const size_t bytes = size * count;
  // With 1,048,000 bytes already held, a 1,000-byte chunk makes 1,049,000, which is over the
  // 1,048,576 limit, so the whole chunk is dropped.
  if (reception->body->size() + bytes > kMaxAnswerBytes) {
    reception->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  reception->body->append(data, bytes);
  return bytes;
}

struct CurlCloser {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListCloser {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpAnswer SendBlocking(const BlockingRequest& request) {
  HttpAnswer answer;
  // When libcurl cannot be started, the default answer is returned: kCouldNotConnect with an empty
  // body and an empty failure.
  if (!StartCurl()) {
    return answer;
  }
  const std::unique_ptr<CURL, CurlCloser> curl(curl_easy_init());
  if (!curl) {
    return answer;
  }
  std::unique_ptr<curl_slist, HeaderListCloser> headers;
  for (const std::string& header : request.headers) {
    curl_slist* const list = curl_slist_append(headers.get(), header.c_str());
    // On failure, the list built so far is still held by headers, which frees it.
    if (list == nullptr) {
      return answer;
    }
    // release comes before reset because the append returns the list's head, usually the pointer
    // already held, and reset with that pointer would free the list still in use.
    headers.release();
    headers.reset(list);
  }
  Reception reception{&answer.body};
  CURL* const handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!g_options.caFile.empty()) {
    curl_easy_setopt(handle, CURLOPT_CAINFO, g_options.caFile.c_str());
  }
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, g_options.timeoutMs);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // At the time limit the request ends, even with a name lookup still out.
  curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reception);
  if (request.method == "POST") {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // POSTFIELDS keeps only the pointer, so request.body must outlive curl_easy_perform, which it
    // does within this call.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
  } else if (request.method != "GET") {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  const CURLcode code = curl_easy_perform(handle);
  // The size check comes first: a stopped write ends libcurl with a write error, which would
  // otherwise fall through as kCouldNotConnect, the default for every code not handled here.
  if (reception.tooLarge) {
    answer.outcome = HttpAnswer::Outcome::kTooLarge;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    answer.outcome = HttpAnswer::Outcome::kTimedOut;
  } else if (code == CURLE_OK) {
    answer.outcome = HttpAnswer::Outcome::kAnswered;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
  }
  if (answer.outcome != HttpAnswer::Outcome::kAnswered) {
    answer.body.clear();
    answer.failure = curl_easy_strerror(code);
  }
  return answer;
}

const TransportOptions& CurrentTransportOptions() {
  return g_options;
}

ScopedTransportOptions::ScopedTransportOptions(TransportOptions options)
    : m_previous(std::move(g_options)) {
  g_options = std::move(options);
}

ScopedTransportOptions::~ScopedTransportOptions() {
  g_options = std::move(m_previous);
}
