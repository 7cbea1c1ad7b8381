/*
 * Runs HTTP requests without blocking, on libcurl's multi interface. Start upgrades the address
 * and adds a transfer; Pump, called again and again by the owner, drives the transfers and calls
 * each completion once. A transfer uses one easy handle per fetch: Finish either delivers the
 * answer or, for a redirect, checks the new address with FollowRedirect and fetches again through
 * Redirect, putting the transfer back into the map. Requests refused at Start wait in a list and
 * are answered on the next Pump, so no completion runs inside Start. Wait sleeps until libcurl
 * sees activity or the time passes.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/CurlLibrary.h"
#include "platform/UrlText.h"

namespace {

// Redirect fails when asked to follow a sixth.
constexpr int kMaxRedirects = 5;

// The innermost live ScopedHttpRequestLog; Start appends every request to it.
ScopedHttpRequestLog* g_requestLog = nullptr;

using Clock = std::chrono::steady_clock;

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// One request, over as many fetches as its redirects take: each fetch is one easy handle.
struct HttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  Completion done;
  HttpRequest request;  // its url and method are those of the current fetch
  // Set once at Start, so all redirects of a request share one time budget.
  Clock::time_point deadline;
  int redirects = 0;
  std::string body;
  // Set by Write when the body would pass bodyCap; Finish checks it before curl's result code.
  bool tooLarge = false;

  // Frees only the easy handle; Cancel, Pump and the destructor take it off the multi handle
  // before a Transfer goes.
  ~Transfer() { Drop(); }

  // Lets go of the current fetch without waiting for anything it started, such as a name
  // lookup that is still out: that ends later on its own.
  void Drop() {
    if (easy != nullptr) {
      curl_easy_cleanup(easy);
      easy = nullptr;
    }
  }

  // A handle for the current fetch, or null when none can be made.
  CURL* MakeHandle() {
    CURL* const handle = curl_easy_init();
    if (handle == nullptr) {
      return nullptr;
    }
    // Time left, at least 1 ms: after 9.5 s of a 10 s budget a redirect fetch gets 500 ms, and a
    // passed deadline still gets 1 ms, since 0 would mean no limit to libcurl.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Only http and https may be fetched, whatever the address holds.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, step by step, so that each step is judged on its own.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, std::max<long>(1, left.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // POST sends an empty body; any method other than GET and POST is sent by its name.
    if (request.method == "POST") {
      curl_easy_setopt(handle, CURLOPT_POST, 1L);
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, "");
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, 0L);
    } else if (request.method != "GET") {
      curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // Lets Pump find the Transfer from a finished easy handle.
    curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
    return handle;
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    const std::size_t cap = transfer->request.bodyCap;
    // With cutAtCap the body is filled exactly to bodyCap, e.g. cap 100 with 90 held and 20
    // arriving keeps 10; either way the fetch is stopped.
    if (transfer->body.size() + bytes > cap) {
      if (transfer->request.cutAtCap) {
        transfer->body.append(data, cap - transfer->body.size());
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

// Judges one redirect: a control byte, a scheme other than http or https, or a step from https
// down to http is refused with a reason and an empty url; otherwise the target passes through
// SecureUrl.
RedirectStep FollowRedirect(const std::string& from, const std::string& to) {
  // Such an address is hostile: it is named by what is wrong with it, never shown.
  if (HoldsControlByte(to)) {
    return {{}, "a redirect to an address holding a control byte was refused"};
  }
  UrlParts source;
  UrlParts target;
  if (!SplitUrl(to, target) || (target.scheme != "http" && target.scheme != "https")) {
    return {{}, "a redirect to an address other than http or https was refused"};
  }
  if (SplitUrl(from, source) && source.scheme == "https" && target.scheme == "http") {
    return {{}, "a redirect from https to plain http was refused: it would go unencrypted"};
  }
  return {SecureUrl(to), {}};
}

// Without a multi handle, Fetch refuses every request and each is answered "address refused".
HttpClient::HttpClient() {
  if (StartCurl()) {
    m_multi = curl_multi_init();
  }
}

HttpClient::~HttpClient() {
  // Every handle leaves the multi handle before its Transfer, and so its easy handle, is freed.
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
  // Ids only grow, so a Cancel with an id already ended matches nothing.
  const RequestId id = ++m_lastId;
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->done = std::move(done);
  transfer->request = request;
  transfer->request.url = SecureUrl(request.url);
  // E.g. timeoutSeconds 2.5 gives a deadline 2500 ms from now.
  transfer->deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<long>(request.timeoutSeconds * 1000.0));
  // A refused address or a handle that cannot be made still gets its completion, on the next Pump.
  if (transfer->request.url.empty() || !Fetch(*transfer)) {
    m_refused.emplace_back(id, std::move(transfer->done));
    return id;
  }
  m_transfers.emplace(id, std::move(transfer));
  return id;
}

bool HttpClient::Fetch(Transfer& transfer) {
  transfer.easy = m_multi == nullptr ? nullptr : transfer.MakeHandle();
  if (transfer.easy == nullptr) {
    return false;
  }
  // If the multi handle refuses it, the easy handle is freed here so the Transfer holds none.
  if (curl_multi_add_handle(m_multi, transfer.easy) != CURLM_OK) {
    transfer.Drop();
    return false;
  }
  return true;
}

void HttpClient::Cancel(RequestId id) {
  const auto found = m_transfers.find(id);
  if (found != m_transfers.end()) {
    curl_multi_remove_handle(m_multi, found->second->easy);
    m_transfers.erase(found);
  }
  // Also drops a refused request not yet answered, so a cancelled request's completion never runs.
  std::erase_if(m_refused, [id](const auto& refused) { return refused.first == id; });
}

void HttpClient::Pump() {
  // Completions may start or cancel requests, so each is taken out before it is called.
  std::vector<std::pair<RequestId, Completion>> refused = std::move(m_refused);
  // A moved-from vector is valid but unspecified; clearing makes it empty for certain.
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
  // Every finished handle is gathered by id first, since completions may start or cancel requests
  // and change m_transfers.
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
    // Out of the map and off the multi handle before Finish, which may put it back for a redirect.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    m_transfers.erase(found);
    curl_multi_remove_handle(m_multi, transfer->easy);
    Finish(std::move(transfer), result);
  }
}

void HttpClient::Finish(std::unique_ptr<Transfer> transfer, int curlResult) {
  HttpResponse response;
  curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
  const char* location = nullptr;
  // location points into the handle; it becomes a string when Redirect is called, before Redirect
  // drops that handle.
  curl_easy_getinfo(transfer->easy, CURLINFO_REDIRECT_URL, &location);
  // An oversize body is judged first, since the write error it caused would otherwise read as a
  // curl failure; a redirect status without a Location is delivered as an ordinary answer.
  if (transfer->tooLarge && transfer->request.cutAtCap) {
    response.body = std::move(transfer->body);
  } else if (transfer->tooLarge) {
    response.failure = "answer larger than " + std::to_string(transfer->request.bodyCap) + " bytes";
  } else if (curlResult == CURLE_OPERATION_TIMEDOUT) {
    response.failure = "timed out";
  } else if (curlResult != CURLE_OK) {
    response.failure = curl_easy_strerror(static_cast<CURLcode>(curlResult));
  } else if (IsRedirect(response.status) && location != nullptr) {
    // When followed, the transfer goes back under its own id, so Cancel still finds it; otherwise
    // response.failure holds the reason and the completion runs.
    if (Redirect(*transfer, response.status, location, response.failure)) {
      const RequestId id = transfer->id;
      m_transfers.emplace(id, std::move(transfer));
      return;
    }
  } else {
    response.body = std::move(transfer->body);
  }
  // Moved out and the transfer freed before the call, so the completion may start or cancel
  // requests.
  const Completion done = std::move(transfer->done);
  transfer.reset();
  done(response);
}

bool HttpClient::Redirect(Transfer& transfer, long status, const std::string& location,
                          std::string& failure) {
  // Counts followed redirects: with 5 allowed, a sixth fails.
  if (transfer.redirects == kMaxRedirects) {
    failure = "more than " + std::to_string(kMaxRedirects) + " redirects";
    return false;
  }
  RedirectStep step = FollowRedirect(transfer.request.url, location);
  if (step.url.empty()) {
    failure = std::move(step.refusal);
    return false;
  }
  ++transfer.redirects;
  // The old handle was already taken off the multi handle in Pump, so it is freed here.
  transfer.Drop();
  transfer.request.url = std::move(step.url);
  // As browsers do: a form answered with "see other", "moved" or "found" is not sent again.
  if (status == 303 || ((status == 301 || status == 302) && transfer.request.method == "POST")) {
    transfer.request.method = "GET";
  }
  // The body and size flag start afresh for the new fetch; the deadline does not.
  transfer.body.clear();
  transfer.tooLarge = false;
  if (!Fetch(transfer)) {
    failure = "the redirect could not be followed";
    return false;
  }
  return true;
}

void HttpClient::Wait(int milliseconds) {
  if (m_transfers.empty()) {
    return;
  }
  int descriptors = 0;
  // Waits up to `milliseconds` or until a transfer has activity; with no transfers the method
  // returns at once.
  curl_multi_poll(m_multi, nullptr, 0, milliseconds, &descriptors);
}

// One client for the whole program, made on first use.
HttpClient& Http() {
  static HttpClient client;
  return client;
}

// Logs nest: each saves the one before and restores it when it ends, so they must end in reverse
// order of making.
ScopedHttpRequestLog::ScopedHttpRequestLog() : m_previous(g_requestLog) {
  g_requestLog = this;
}

ScopedHttpRequestLog::~ScopedHttpRequestLog() {
  g_requestLog = m_previous;
}
