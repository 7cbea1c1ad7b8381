/*
 * Runs the posting service's two hosts as local HTTPS servers that answer from a PostingScript and
 * records each request they receive. It also points the posting at these hosts through scoped
 * settings and transport options. Members initialize in declaration order: the test certificate
 * comes before the servers that take its certificate and key, the threads before Start assigns
 * them, and the hosts before the settings built from them. Handlers run on the server threads and
 * append under m_mutex, and Requests copies the list out.
 */
#include "MockPostingService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

MockPostingService::MockPostingService(PostingScript script)
    : m_script(std::move(script)),
      m_api(m_certificate.Certificate(), m_certificate.Key()),
      m_web(m_certificate.Certificate(), m_certificate.Key()),
      m_apiHost(Start(m_api, m_apiThread, "api")),
      m_webHost(Start(m_web, m_webThread, "web")),
      m_settings(SettingsFor(m_apiHost, m_webHost)),
      m_transport(TransportOptions{TransportOptions().timeoutMs, m_certificate.PemFile()}) {}

MockPostingService::~MockPostingService() {
  // Both servers stop before either thread is joined, since each thread returns from
  // listen_after_bind only once its server stops.
  m_api.stop();
  m_web.stop();
  m_apiThread.join();
  m_webThread.join();
}

std::map<std::string, std::string> MockPostingService::SettingsFor(const std::string& apiHost,
                                                                   const std::string& webHost) {
  return {{"posting.apiHost", apiHost},
          {"posting.webHost", webHost},
          {"posting.consumerKey", kConsumerKey},
          {"posting.consumerSecret", kConsumerSecret}};
}

std::string MockPostingService::Start(httplib::SSLServer& server, std::thread& thread,
                                      const char* host) {
  Route(server, host);
  if (!server.is_valid()) {
    throw std::runtime_error("mock posting service: the TLS server cannot start");
  }
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    throw std::runtime_error("mock posting service: no port on 127.0.0.1");
  }
  // The lambda holds a reference to a member server, which outlives the thread because the
  // destructor joins it.
  thread = std::thread([&server] { server.listen_after_bind(); });
  // A stop() that comes before the server runs is lost, and the thread would never end.
  while (!server.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return "127.0.0.1:" + std::to_string(port);
}

std::vector<ReceivedRequest> MockPostingService::Requests() const {
  const std::lock_guard lock(m_mutex);
  return m_requests;
}

void MockPostingService::Route(httplib::Server& server, const char* host) {
  const auto answer = [this, host](const std::string& text) {
    return [this, host, text](const httplib::Request& request, httplib::Response& response) {
      const std::size_t question = request.target.find('?');
      // The query is the raw target text after '?', e.g. "a=1&b=2" for "/oauth/authorize?a=1&b=2",
      // and empty when there is no '?'.
      ReceivedRequest received{
          host,
          request.method,
          request.path,
          question == std::string::npos ? "" : request.target.substr(question + 1),
          request.get_header_value("Authorization"),
          request.get_header_value("Content-Type"),
          request.body,
          request.params};
      {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(received));
      }
      // The request is recorded before this check, so a failed one still shows up in Requests; the
      // key matches text such as "api POST /oauth/access_token".
      if (m_script.failing == std::string(host) + ' ' + request.method + ' ' + request.path) {
        response.status = 503;
        response.set_content("<html>Over capacity <code>1234567</code></html>", "text/html");
        return;
      }
      response.set_content(text, "text/html");
    };
  };
  // The web host serves only the sign-in form's POST; the API host takes the other four scripted
  // requests.
  if (std::string(host) == "web") {
    server.Post("/oauth/authorize", answer(m_script.signInPage));
    return;
  }
  server.Post("/oauth/request_token", answer(m_script.requestToken));
  server.Get("/oauth/authorize", answer(m_script.authorizePage));
  server.Post("/oauth/access_token", answer(m_script.accessToken));
  server.Post("/1/statuses/update.xml", answer(m_script.postAnswer));
}

SilentPort::SilentPort(bool listening) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0, so bind picks a free one and getsockname reads it back.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      (listening && listen(m_socket, 4) != 0)) {
    throw std::runtime_error("silent port: no socket on 127.0.0.1");
  }
  m_port = ntohs(address.sin_port);
}

SilentPort::~SilentPort() {
  if (m_socket >= 0) {
    close(m_socket);
  }
}
