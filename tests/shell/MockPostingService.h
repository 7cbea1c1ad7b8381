#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificate.h"
#include "platform/ServiceSettings.h"
#include "shell/BlockingRequest.h"

// What the mock answers to each of the five requests; the defaults make a post succeed.
struct PostingScript {
  std::string requestToken = "oauth_token=req%2Ftoken&oauth_token_secret=req-secret%26x";
  std::string authorizePage =
      "<form><input name=\"authenticity_token\" type=\"hidden\" value=\"auth+tok=1\"></form>";
  std::string signInPage = "<div id=\"oauth_pin\"><code>4242424</code></div>";
  std::string accessToken = "oauth_token=acc-token&oauth_token_secret=acc%3Dsecret";
  std::string postAnswer = "<status><id>7</id><retweet_count>0</retweet_count></status>";
  // The one request ("host METHOD path") the service fails with "503 Service Unavailable" and
  // an error page, or none.
  std::string failing;
};

// A request as the mock received it.
struct ReceivedRequest {
  std::string host;  // "api" or "web"
  std::string method;
  std::string path;
  std::string query;  // the raw text after '?'
  std::string authorization;
  std::string contentType;
  std::string body;
  httplib::Params fields;  // the query and form fields as the server library decodes them

  // The decoded field `name`, or "(none)".
  std::string Field(const std::string& name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? "(none)" : found->second;
  }
};

// The service's two hosts as HTTPS servers on 127.0.0.1, each on a port of its own, with a
// certificate made for the test. While it lives, the posting reads these hosts and a test
// consumer key and secret from its settings and trusts only the test's certificate.
class MockPostingService {
 public:
  static constexpr const char* kConsumerKey = "test-consumer-key";
  static constexpr const char* kConsumerSecret = "test-consumer-secret&/";

  explicit MockPostingService(PostingScript script = {});
  ~MockPostingService();
  MockPostingService(const MockPostingService&) = delete;
  MockPostingService& operator=(const MockPostingService&) = delete;

  std::vector<ReceivedRequest> Requests() const;
  const std::string& ApiHost() const { return m_apiHost; }
  const std::string& WebHost() const { return m_webHost; }
  const std::string& CaFile() const { return m_certificate.PemFile(); }

  // The posting's settings for these hosts and the test consumer.
  static std::map<std::string, std::string> SettingsFor(const std::string& apiHost,
                                                        const std::string& webHost);

 private:
  void Route(httplib::Server& server, const char* host);
  // Routes `host`'s requests, then serves them on a thread; the "127.0.0.1:port" served.
  std::string Start(httplib::SSLServer& server, std::thread& thread, const char* host);

  const PostingScript m_script;
  mutable std::mutex m_mutex;
  std::vector<ReceivedRequest> m_requests;
  TestCertificate m_certificate;
  httplib::SSLServer m_api;
  httplib::SSLServer m_web;
  std::thread m_apiThread;
  std::thread m_webThread;
  std::string m_apiHost;
  std::string m_webHost;
  ScopedServiceSettings m_settings;
  ScopedTransportOptions m_transport;
};

// A port on 127.0.0.1 that is bound but never listens, so a connection is refused at once;
// or, with `listening`, one that listens but never accepts, so a TLS handshake never ends.
class SilentPort {
 public:
  explicit SilentPort(bool listening);
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }

 private:
  int m_socket = -1;
  int m_port = 0;
};
