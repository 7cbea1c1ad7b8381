#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/sdk/AdTypes.h"
#include "platform/sdk/NetworkBPackage.h"

// One network B event's request: its connection and its observers. It hears only the
// notifications about its own connection, so two requests never hear each other. The
// package's spend-points answer is what it posts when the person taps its advertisement.
// Main thread only.
class NetworkBRequest {
 public:
  // What the owner does on each notification of its connection.
  struct Handlers {
    std::function<void()> connected;
    std::function<void()> connectFailed;
    std::function<void()> fullScreenAd;
    std::function<void()> fullScreenAdError;
    std::function<void()> adClosed;
    std::function<void()> adTapped;
  };

  explicit NetworkBRequest(Handlers handlers) : m_handlers(std::move(handlers)) {}
  // Stops observing and tells the package the connection is gone.
  ~NetworkBRequest();
  NetworkBRequest(const NetworkBRequest&) = delete;
  NetworkBRequest& operator=(const NetworkBRequest&) = delete;

  // Observes the connection's notifications and connects with the identifier ("appId", else
  // `classAppId`, else the placeholder) and the secret key ("secretKey", else the
  // placeholder), network B's own logging off. A request made before stops observing first.
  void connect(const CustomEventInfo& info, const std::string& classAppId);
  void stopObserving();
  bool observing() const { return m_observers[0] != 0; }
  NetworkBConnection& connection() { return m_connection; }

 private:
  Handlers m_handlers;
  NetworkBConnection m_connection;
  std::array<int, 6> m_observers{};
  bool m_connected = false;
};
