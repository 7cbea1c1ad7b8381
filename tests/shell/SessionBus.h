#pragma once

#include <systemd/sd-bus.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "XvfbSession.h"
#include "platform/TemporaryFolder.h"

// A D-Bus session daemon of the test's own (dbus-daemon), ended with the object.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // Empty until the daemon accepts clients.
  const std::string& Address() const { return m_address; }

 private:
  TemporaryFolder m_folder;
  std::unique_ptr<ChildProcess> m_daemon;
  std::string m_address;
};

// A socket at `path` that takes connections and never says a word, as a hung bus daemon
// would.
class SilentSocket {
 public:
  explicit SilentSocket(const std::string& path);
  ~SilentSocket();
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;

  bool Listening() const { return m_socket >= 0; }

 private:
  int m_socket = -1;
};

// A media player on a bus: it owns `name` and reports `status` as its playback status from a
// thread of its own, or, when it does not answer, takes the name and never reads a message.
class FakeMediaPlayer {
 public:
  FakeMediaPlayer(const std::string& busAddress, const std::string& name, std::string status,
                  bool answers = true);
  ~FakeMediaPlayer();
  FakeMediaPlayer(const FakeMediaPlayer&) = delete;
  FakeMediaPlayer& operator=(const FakeMediaPlayer&) = delete;

  // Whether the player holds its name on the bus.
  bool Registered() const { return m_registered; }
  // How often its playback status was asked for.
  int StatusRequests() const { return m_statusRequests; }

 private:
  static const sd_bus_vtable kInterface[];
  static int GetPlaybackStatus(sd_bus* bus, const char* path, const char* interface,
                               const char* property, sd_bus_message* reply, void* self,
                               sd_bus_error* error);
  void Serve();

  const std::string m_status;
  sd_bus* m_bus = nullptr;
  bool m_registered = false;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_statusRequests{0};
  std::thread m_server;
};
