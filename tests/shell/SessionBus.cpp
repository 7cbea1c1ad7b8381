/*
 * Provides D-Bus test helpers: a private dbus-daemon whose address is read from its printed
 * output, a Unix socket that accepts connections but never replies, and a fake media player served
 * over sd-bus. The player exposes one PlaybackStatus property on /org/mpris/MediaPlayer2. When it
 * is told to answer, a thread processes bus messages until the destructor sets the stop flag. All
 * bus setup finishes before that thread starts, and the destructor joins it before closing the
 * bus.
 */
#include "SessionBus.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

PrivateSessionBus::PrivateSessionBus() {
  m_daemon = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address"},
      std::map<std::string, std::string>{}, m_folder.File("daemon.txt"));
  // If the daemon failed to start, the address stays empty, which is what Address reports as not
  // ready.
  if (!m_daemon->Started()) {
    return;
  }
  // The daemon prints its address once it listens.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    // The file is read again on every poll because the daemon may still be writing to it.
    const std::string printed = m_folder.Read("daemon.txt");
    const std::size_t start = printed.find("unix:");
    // When "unix:" is absent, start is npos and searching from npos also yields npos, so the test
    // below rejects both cases. Requiring the newline keeps a half-written line from being taken
    // as the address.
    const std::size_t end = printed.find('\n', start);
    if (start != std::string::npos && end != std::string::npos) {
      // For the text "unix:path=...\n" this takes "unix:path=..." without the newline.
      m_address = printed.substr(start, end - start);
      return;
    }
    // Polls every 10 ms for up to 30 s, and the address stays empty if nothing arrives in that
    // time.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

SilentSocket::SilentSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zero-filled and at most size-1 bytes are copied, so sun_path always ends in a
  // zero byte.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Nothing ever calls accept, so connections wait in the backlog of 8 and the client never
  // receives a byte.
  if (m_socket >= 0 &&
      (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
       listen(m_socket, 8) != 0)) {
    close(m_socket);
    // A failed bind or listen leaves -1, which Listening reports as false.
    m_socket = -1;
  }
}

SilentSocket::~SilentSocket() {
  if (m_socket >= 0) {
    close(m_socket);
  }
}

const sd_bus_vtable FakeMediaPlayer::kInterface[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("PlaybackStatus", "s", GetPlaybackStatus, 0, 0),
    SD_BUS_VTABLE_END,
};

FakeMediaPlayer::FakeMediaPlayer(const std::string& busAddress, const std::string& name,
                                 std::string status, bool answers)
    : m_status(std::move(status)) {
  if (sd_bus_new(&m_bus) < 0) {
    m_bus = nullptr;
    return;
  }
  // The && chain stops at the first failing step, so m_registered is true only if every step
  // succeeded. The this pointer becomes the userdata that GetPlaybackStatus receives.
  m_registered = sd_bus_set_address(m_bus, busAddress.c_str()) >= 0 &&
                 sd_bus_set_bus_client(m_bus, 1) >= 0 && sd_bus_start(m_bus) >= 0 &&
                 sd_bus_add_object_vtable(m_bus, nullptr, "/org/mpris/MediaPlayer2",
                                          "org.mpris.MediaPlayer2.Player", kInterface, this) >= 0 &&
                 sd_bus_request_name(m_bus, name.c_str(), 0) >= 0;
  // A non-answering player still holds the name, but no thread ever processes its messages.
  if (m_registered && answers) {
    m_server = std::thread([this] { Serve(); });
  }
}

FakeMediaPlayer::~FakeMediaPlayer() {
  // The stop flag is set before the join so that Serve leaves its loop within one wait period.
  m_stop = true;
  if (m_server.joinable()) {
    m_server.join();
  }
  // The bus is closed only after the serving thread has ended, so the thread never touches a freed
  // bus.
  sd_bus_close_unref(m_bus);
}

int FakeMediaPlayer::GetPlaybackStatus(sd_bus*, const char*, const char*, const char*,
                                       sd_bus_message* reply, void* self, sd_bus_error*) {
  // self is the this pointer given to sd_bus_add_object_vtable.
  FakeMediaPlayer& player = *static_cast<FakeMediaPlayer*>(self);
  // The counter is atomic because this getter runs on the server thread while the test reads the
  // count.
  ++player.m_statusRequests;
  return sd_bus_message_append(reply, "s", player.m_status.c_str());
}

void FakeMediaPlayer::Serve() {
  while (!m_stop) {
    const int processed = sd_bus_process(m_bus, nullptr);
    if (processed < 0) {
      return;
    }
    if (processed == 0) {
      // The wait timeout is in microseconds, so m_stop is checked at least every 20 ms even when
      // the bus is idle.
      sd_bus_wait(m_bus, 20000);
    }
  }
}
