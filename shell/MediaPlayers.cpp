#include "shell/MediaPlayers.h"

#include <systemd/sd-bus.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/DeviceProfile.h"

namespace {

constexpr const char* kPlayerNamePrefix = "org.mpris.MediaPlayer2.";

struct BusCloser {
  // Closing drops whatever is still unsent or unanswered: nothing waits for a slow peer.
  void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }
};
using BusConnection = std::unique_ptr<sd_bus, BusCloser>;

// The questions still open on the bus and what the answers so far say.
struct Survey {
  sd_bus* bus;
  int unanswered = 0;
  bool playing = false;
};

bool IsError(sd_bus_message* reply) {
  return sd_bus_message_is_method_error(reply, nullptr) != 0;
}

int OnPlaybackStatus(sd_bus_message* reply, void* userdata, sd_bus_error*) {
  Survey& survey = *static_cast<Survey*>(userdata);
  --survey.unanswered;
  const char* status = nullptr;
  if (!IsError(reply) && sd_bus_message_read(reply, "v", "s", &status) > 0 &&
      std::strcmp(status, "Playing") == 0) {
    survey.playing = true;
  }
  return 0;
}

// Every player is asked at once, so that one that never answers costs no more time than
// one that does.
int OnBusNames(sd_bus_message* reply, void* userdata, sd_bus_error*) {
  Survey& survey = *static_cast<Survey*>(userdata);
  --survey.unanswered;
  if (IsError(reply) || sd_bus_message_enter_container(reply, 'a', "s") <= 0) {
    return 0;
  }
  const char* name = nullptr;
  while (sd_bus_message_read(reply, "s", &name) > 0) {
    if (std::strncmp(name, kPlayerNamePrefix, std::strlen(kPlayerNamePrefix)) == 0 &&
        sd_bus_call_method_async(survey.bus, nullptr, name, "/org/mpris/MediaPlayer2",
                                 "org.freedesktop.DBus.Properties", "Get", OnPlaybackStatus,
                                 &survey, "ss", "org.mpris.MediaPlayer2.Player",
                                 "PlaybackStatus") >= 0) {
      ++survey.unanswered;
    }
  }
  return 0;
}

void SayNotPlaying(const std::string& why) {
  std::printf("media players: %s; the game's music follows its setting\n", why.c_str());
}

// D-Bus addresses escape every byte outside a small set as %XX.
std::string EscapedAddressValue(const std::string& value) {
  std::string escaped;
  for (const unsigned char c : value) {
    if (std::isalnum(c) != 0 || std::strchr("-_/.*", c) != nullptr) {
      escaped += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02x", c);
      escaped += hex;
    }
  }
  return escaped;
}

}  // namespace

bool AnyMediaPlayerPlaying(const std::string& busAddress) {
  if (busAddress.empty()) {
    return false;
  }
  // The bus's own time-outs are far longer; the launch waits for nothing past this.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kMediaPlayersBudgetMs);
  sd_bus* opened = nullptr;
  if (sd_bus_new(&opened) < 0) {
    return false;
  }
  // Declared first so that it outlives the connection, whose unanswered calls point at it.
  Survey survey{opened};
  const BusConnection bus(opened);
  int result = sd_bus_set_address(bus.get(), busAddress.c_str());
  if (result >= 0) {
    result = sd_bus_set_bus_client(bus.get(), 1);
  }
  if (result >= 0) {
    result = sd_bus_start(bus.get());
  }
  // Queued until the connection is set up, which the loop below also waits for.
  if (result >= 0) {
    result = sd_bus_call_method_async(bus.get(), nullptr, "org.freedesktop.DBus",
                                      "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames",
                                      OnBusNames, &survey, "");
    survey.unanswered = 1;
  }
  while (result >= 0 && survey.unanswered > 0 && !survey.playing) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      SayNotPlaying("no answer from the session bus within " +
                    std::to_string(kMediaPlayersBudgetMs) + " ms");
      return false;
    }
    result = sd_bus_process(bus.get(), nullptr);
    if (result == 0) {
      result = sd_bus_wait(bus.get(), static_cast<uint64_t>(left.count()));
    }
  }
  if (result < 0) {
    SayNotPlaying(std::string("the session bus could not be asked (") + std::strerror(-result) +
                  ")");
    return false;
  }
  return survey.playing;
}

std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    return address;
  }
  const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeFolder == nullptr || *runtimeFolder == '\0') {
    return {};
  }
  const std::filesystem::path socket = std::filesystem::path(runtimeFolder) / "bus";
  std::error_code error;
  if (!std::filesystem::is_socket(socket, error)) {
    return {};
  }
  return "unix:path=" + EscapedAddressValue(socket.string());
}

void AskWhetherTheirMusicPlays() {
  DeviceProfile device = CurrentDevice();
  device.otherMusicPlaying = AnyMediaPlayerPlaying(SessionBusAddress());
  SetCurrentDevice(device);
}
