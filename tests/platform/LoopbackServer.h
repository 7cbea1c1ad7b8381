#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/HttpClient.h"

// A cpp-httplib server on 127.0.0.1 at a free port, serving on a thread of its own from
// construction until destruction. Tests set its handlers before they send anything.
class LoopbackServer {
 public:
  // One request per connection: a kept-alive connection would hold the server's stop for the
  // length of its read timeout.
  LoopbackServer() : m_port(m_server.bind_to_any_port("127.0.0.1")) {
    m_server.set_keep_alive_max_count(1);
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& Server() { return m_server; }
  // Starts serving; the handlers must be set first. The socket is bound already, so a
  // connection made before the thread accepts waits in the backlog.
  void Serve() {
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    WaitUntilRunning();
  }
  void Stop() {
    // A stop before the accepting loop runs would be lost, and the join would wait for ever.
    WaitUntilRunning();
    m_server.stop();
    if (m_thread.joinable()) {
      m_thread.join();
    }
  }
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  int Port() const { return m_port; }

 private:
  void WaitUntilRunning() {
    while (m_thread.joinable() && !m_server.is_running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  httplib::Server m_server;
  int m_port;
  std::thread m_thread;
};

// Pumps `client` until `done` holds or the client has nothing left to do; the generous deadline
// only guards against a hang, it measures nothing.
inline bool PumpUntil(HttpClient& client, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    client.Pump();
    client.Wait(20);
  }
  return done();
}

// Pumps `client` until every request it holds has completed.
inline bool PumpUntilIdle(HttpClient& client) {
  return PumpUntil(client, [&client] { return client.Idle(); });
}
