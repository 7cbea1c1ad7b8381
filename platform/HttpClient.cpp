#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <utility>

#include "platform/UrlText.h"

namespace {

constexpr long kMaxRedirects = 5;

ScopedHttpRequestLog* g_requestLog = nullptr;

void InitCurlOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) {
    std::printf("http: libcurl could not start; every request will fail\n");
  }
}

}  // namespace

struct HttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  Completion done;
  std::string body;
  std::size_t bodyCap = 0;
  bool cutAtCap = false;
  bool tooLarge = false;

  ~Transfer() {
    if (easy != nullptr) {
      curl_easy_cleanup(easy);
    }
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->bodyCap) {
      if (transfer->cutAtCap) {
        transfer->body.append(data, transfer->bodyCap - transfer->body.size());
      }
      transfer->tooLarge = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
  }
};

std::string SecureUrl(const std::string& url) {
  const std::string full = url.find("://") == std::string::npos ? "https://" + url : url;
  UrlParts parts;
  if (!SplitUrl(full, parts)) {
    return {};
  }
  if (parts.scheme == "https") {
    return full;
  }
  if (parts.scheme != "http") {
    return {};
  }
  return IsLoopbackHost(parts.host) ? full : "https" + full.substr(full.find("://"));
}

HttpClient::HttpClient() {
  InitCurlOnce();
  m_multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& [id, transfer] : m_transfers) {
    curl_multi_remove_handle(m_multi, transfer->easy);
  }
  m_transfers.clear();
  curl_multi_cleanup(m_multi);
}

HttpClient::RequestId HttpClient::Start(const HttpRequest& request, Completion done) {
  if (g_requestLog != nullptr) {
    g_requestLog->requests.push_back(request);
  }
  const RequestId id = ++m_lastId;
  const std::string url = SecureUrl(request.url);
  CURL* easy = url.empty() || m_multi == nullptr ? nullptr : curl_easy_init();
  if (easy == nullptr) {
    m_refused.emplace_back(id, std::move(done));
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->easy = easy;
  transfer->done = std::move(done);
  transfer->bodyCap = request.bodyCap;
  transfer->cutAtCap = request.cutAtCap;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
  } else if (request.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
    m_refused.emplace_back(id, std::move(transfer->done));
    return id;
  }
  m_transfers.emplace(id, std::move(transfer));
  return id;
}

void HttpClient::Cancel(RequestId id) {
  const auto found = m_transfers.find(id);
  if (found != m_transfers.end()) {
    curl_multi_remove_handle(m_multi, found->second->easy);
    m_transfers.erase(found);
  }
  std::erase_if(m_refused, [id](const auto& refused) { return refused.first == id; });
}

void HttpClient::Pump() {
  // Completions may start or cancel requests, so each is taken out before it is called.
  std::vector<std::pair<RequestId, Completion>> refused = std::move(m_refused);
  m_refused.clear();
  for (auto& [id, done] : refused) {
    HttpResponse response;
    response.failure = "address refused";
    done(response);
  }
  if (m_transfers.empty()) {
    return;
  }
  int running = 0;
  curl_multi_perform(m_multi, &running);
  std::vector<std::pair<RequestId, int>> ended;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
    if (message->msg == CURLMSG_DONE) {
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      ended.emplace_back(transfer->id, message->data.result);
    }
  }
  for (const auto& [id, result] : ended) {
    const auto found = m_transfers.find(id);
    if (found == m_transfers.end()) {
      continue;  // cancelled by an earlier completion
    }
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    m_transfers.erase(found);
    curl_multi_remove_handle(m_multi, transfer->easy);
    Finish(std::move(transfer), result);
  }
}

void HttpClient::Finish(std::unique_ptr<Transfer> transfer, int curlResult) {
  HttpResponse response;
  curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
  if (transfer->tooLarge && transfer->cutAtCap) {
    response.body = std::move(transfer->body);
  } else if (transfer->tooLarge) {
    response.failure = "answer larger than " + std::to_string(transfer->bodyCap) + " bytes";
  } else if (curlResult == CURLE_OPERATION_TIMEDOUT) {
    response.failure = "timed out";
  } else if (curlResult != CURLE_OK) {
    response.failure = curl_easy_strerror(static_cast<CURLcode>(curlResult));
  } else {
    response.body = std::move(transfer->body);
  }
  const Completion done = std::move(transfer->done);
  transfer.reset();
  done(response);
}

void HttpClient::Wait(int milliseconds) {
  if (m_transfers.empty()) {
    return;
  }
  int descriptors = 0;
  curl_multi_poll(m_multi, nullptr, 0, milliseconds, &descriptors);
}

HttpClient& Http() {
  static HttpClient client;
  return client;
}

ScopedHttpRequestLog::ScopedHttpRequestLog() : m_previous(g_requestLog) {
  g_requestLog = this;
}

ScopedHttpRequestLog::~ScopedHttpRequestLog() {
  g_requestLog = m_previous;
}
