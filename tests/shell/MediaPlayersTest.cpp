/*
 * Tests asking the session bus whether any media player is playing, in three layers.
 * AnyMediaPlayerPlaying is run against buses that are absent, dead or silent, or a private daemon
 * with fake players. SessionBusAddress is derived from environment variables. The launch step
 * AskWhetherTheirMusicPlays writes its answer into the current device profile. A last test runs
 * the built chess binary with and without a window and counts how often a fake player is asked its
 * status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/DeviceRestorer.h"
#include "../platform/EnvironmentGuard.h"
#include "SessionBus.h"
#include "XvfbSession.h"
#include "platform/TemporaryFolder.h"
#include "shell/MediaPlayers.h"

namespace {

enum class Bus {
  kNone,           // no address at all
  kMissingSocket,  // an address where nothing listens
  kSilent,         // a socket that takes the connection and never answers
  kPrivate,        // a bus daemon of the test's own
};

struct PlayerOnBus {
  const char* name;
  const char* status;
  // false makes a player that registers its name but never replies.
  bool answers;
};

struct SurveyCase {
  const char* name;
  Bus bus;
  std::vector<PlayerOnBus> players;
  bool playing;
  bool saysWhy;  // one console line: the bus or a player could not be asked
};

class MediaPlayersTest : public ::testing::TestWithParam<SurveyCase> {};

TEST_P(MediaPlayersTest, AnyPlayerReportingPlayingCountsAsTheirMusic) {
  const SurveyCase& c = GetParam();
  TemporaryFolder folder;
  std::optional<PrivateSessionBus> daemon;
  std::optional<SilentSocket> silent;
  std::string address;
  switch (c.bus) {
    case Bus::kNone:
      break;
    case Bus::kMissingSocket:
      // A path in the temporary folder where no socket was made.
      address = "unix:path=" + folder.File("bus");
      break;
    case Bus::kSilent:
      silent.emplace(folder.File("bus"));
      ASSERT_TRUE(silent->Listening());
      address = "unix:path=" + folder.File("bus");
      break;
    case Bus::kPrivate:
      daemon.emplace();
      address = daemon->Address();
      ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
      break;
  }
  // Players live to the end of the test, so their names stay registered while the bus is asked.
  std::vector<std::unique_ptr<FakeMediaPlayer>> players;
  for (const PlayerOnBus& player : c.players) {
    players.push_back(
        std::make_unique<FakeMediaPlayer>(address, player.name, player.status, player.answers));
    ASSERT_TRUE(players.back()->Registered()) << player.name;
  }

  ::testing::internal::CaptureStdout();
  const auto start = std::chrono::steady_clock::now();
  const bool playing = AnyMediaPlayerPlaying(address);
  const auto took = std::chrono::steady_clock::now() - start;
  const std::string console = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(playing, c.playing);
  // Only a bound against a hang: the launch waits for the answer.
  EXPECT_LT(took, std::chrono::seconds(2));
  // One console line when something could not be asked, none otherwise.
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), c.saysWhy ? 1 : 0) << console;
  if (c.saysWhy) {
    // rfind from position 0 checks that the line begins with the prefix.
    EXPECT_EQ(console.rfind("media players: ", 0), 0u) << console;
  }
}

const PlayerOnBus kPaused{"org.mpris.MediaPlayer2.radio", "Paused", true};
const PlayerOnBus kStopped{"org.mpris.MediaPlayer2.radio", "Stopped", true};
const PlayerOnBus kPlaying{"org.mpris.MediaPlayer2.jukebox", "Playing", true};
const PlayerOnBus kHung{"org.mpris.MediaPlayer2.hung", "Playing", false};

// A hung player alone gives a line, but beside a playing one it gives none; a playing name outside
// org.mpris.MediaPlayer2 does not count.
INSTANTIATE_TEST_SUITE_P(
    Buses, MediaPlayersTest,
    ::testing::Values(SurveyCase{"NoBusAddress", Bus::kNone, {}, false, false},
                      SurveyCase{"NothingListens", Bus::kMissingSocket, {}, false, true},
                      SurveyCase{"TheBusNeverAnswers", Bus::kSilent, {}, false, true},
                      SurveyCase{"NoPlayer", Bus::kPrivate, {}, false, false},
                      SurveyCase{"APausedPlayer", Bus::kPrivate, {kPaused}, false, false},
                      SurveyCase{"AStoppedPlayer", Bus::kPrivate, {kStopped}, false, false},
                      SurveyCase{"APlayingPlayer", Bus::kPrivate, {kPlaying}, true, false},
                      SurveyCase{
                          "OneOfTwoPlaying", Bus::kPrivate, {kPaused, kPlaying}, true, false},
                      SurveyCase{"APlayerThatNeverAnswers", Bus::kPrivate, {kHung}, false, true},
                      SurveyCase{"APlayingPlayerBesideOneThatNeverAnswers",
                                 Bus::kPrivate,
                                 {kHung, kPlaying},
                                 true,
                                 false},
                      SurveyCase{"PlayingUnderANameThatIsNoMediaPlayers",
                                 Bus::kPrivate,
                                 {{"org.example.Jukebox", "Playing", true}},
                                 false,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the launch looks for the session bus, from the environment.
struct AddressCase {
  const char* name;
  const char* busVariable;  // DBUS_SESSION_BUS_ADDRESS, or null for unset
  bool runtimeFolder;       // XDG_RUNTIME_DIR names a folder (with a space in its name)
  bool busSocket;           // that folder has a socket "bus"
  const char* address;      // the answer; "RUNTIME" stands for the folder, escaped
};

class SessionBusAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SessionBusAddressTest, ComesFromTheEnvironmentOrTheRuntimeFolder) {
  const AddressCase& c = GetParam();
  TemporaryFolder folder;
  // The space checks that the folder is percent-escaped in the address, as "%20".
  const std::string runtime = folder.File("run time");
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  std::optional<SilentSocket> socket;
  if (c.busSocket) {
    socket.emplace(runtime + "/bus");
    ASSERT_TRUE(socket->Listening());
  }
  EnvironmentGuard bus("DBUS_SESSION_BUS_ADDRESS", c.busVariable);
  EnvironmentGuard runtimeFolder("XDG_RUNTIME_DIR", c.runtimeFolder ? runtime.c_str() : nullptr);

  std::string expected = c.address;
  if (const std::size_t at = expected.find("RUNTIME"); at != std::string::npos) {
    // 7 is the length of "RUNTIME".
    expected.replace(at, 7, folder.Path() + "/run%20time");
  }
  EXPECT_EQ(SessionBusAddress(), expected);
}

// An empty variable means no bus even when a socket exists; without the variable, the runtime
// folder's socket is used only if it is there.
INSTANTIATE_TEST_SUITE_P(
    Environments, SessionBusAddressTest,
    ::testing::Values(
        AddressCase{"TheVariableWins", "unix:path=/tmp/b", true, true, "unix:path=/tmp/b"},
        AddressCase{"AnEmptyVariableMeansNoBus", "", true, true, ""},
        AddressCase{"TheRuntimeFolderSocket", nullptr, true, true, "unix:path=RUNTIME/bus"},
        AddressCase{"ARuntimeFolderWithoutSocket", nullptr, true, false, ""},
        AddressCase{"Neither", nullptr, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class LaunchAnswerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LaunchAnswerTest, TheSessionBusAnswerBecomesTheProfiles) {
  const DeviceRestorer restorer;
  PrivateSessionBus daemon;
  ASSERT_FALSE(daemon.Address().empty()) << "dbus-daemon did not start";
  FakeMediaPlayer player(daemon.Address(), kPlaying.name, GetParam());
  ASSERT_TRUE(player.Registered());
  const EnvironmentGuard bus("DBUS_SESSION_BUS_ADDRESS", daemon.Address().c_str());
  const bool playing = std::string(GetParam()) == "Playing";
  // The profile says the opposite until it is asked.
  DeviceProfile before = *FindDeviceProfile("iphone");
  before.otherMusicPlaying = !playing;
  SetCurrentDevice(before);

  // Asks the private bus, where the one player reports the status under test.
  AskWhetherTheirMusicPlays();

  EXPECT_EQ(CurrentDevice().otherMusicPlaying, playing);
  EXPECT_STREQ(CurrentDevice().name, before.name) << "the rest of the profile stays";
}

INSTANTIATE_TEST_SUITE_P(Statuses, LaunchAnswerTest, ::testing::Values("Playing", "Paused"));

// The real `chess`, started with a playing media player on its session bus.
struct LaunchCase {
  const char* name;
  bool window;
  int statusRequests;  // how often the player is asked over the run
};

class LaunchMusicTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchMusicTest, TheWindowedGameAsksThePlayersOnceAtLaunch) {
  const LaunchCase& c = GetParam();
  PrivateSessionBus daemon;
  ASSERT_FALSE(daemon.Address().empty()) << "dbus-daemon did not start";
  FakeMediaPlayer player(daemon.Address(), kPlaying.name, "Playing");
  ASSERT_TRUE(player.Registered());
  std::optional<XvfbSession> x;
  // DISPLAY and WAYLAND_DISPLAY are set empty so a headless run finds no display; the windowed run
  // gets the Xvfb display instead.
  std::map<std::string, std::string> environment = {
      {"DBUS_SESSION_BUS_ADDRESS", daemon.Address()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
  std::vector<std::string> options = {"--frames", "30"};
  if (c.window) {
    x.emplace(1024, 1280);
    ASSERT_TRUE(x->Ready());
    environment["DISPLAY"] = x->Display();
    environment["EGL_PLATFORM"] = "";
  } else {
    options.push_back("--headless");
  }

  const char* resources = std::getenv("CHESS_RESOURCES");
  ASSERT_NE(resources, nullptr);
  const std::string folder = resources;
  TemporaryFolder documents;
  // The binary is looked for beside the resources folder: its parent path plus "/chess".
  std::vector<std::string> arguments = {folder.substr(0, folder.find_last_of('/')) + "/chess",
                                        "--resources", folder, "--documents", documents.Path()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  ChildProcess chess(arguments, environment, documents.File("console.txt"));
  ASSERT_TRUE(chess.Started());
  // Starts at -2 so that a status never written cannot pass as 0.
  int status = -2;
  ASSERT_TRUE(chess.WaitForExit(120, status)) << documents.Read("console.txt");
  EXPECT_EQ(status, 0) << documents.Read("console.txt");
  // Only the windowed run asks the player, once over its 30 frames; the headless run never does.
  EXPECT_EQ(player.StatusRequests(), c.statusRequests);
}

INSTANTIATE_TEST_SUITE_P(Runs, LaunchMusicTest,
                         ::testing::Values(LaunchCase{"InAWindow", true, 1},
                                           LaunchCase{"Headless", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
