#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "NewsFeedServer.h"
#include "ShellFixture.h"
#include "XvfbSession.h"
#include "engine/CTouchManager.h"
#include "platform/Screenshot.h"
#include "platform/ServiceSettings.h"
#include "platform/TemporaryFolder.h"
#include "shell/NewsTolvane.h"
#include "states/Config.h"
#include "states/UndoEntry.h"

namespace {

// A picture reduced to the mean colour of each of 12 x 16 blocks, enough to tell the screens
// apart and to compare a scaled window with the frame drawn headless.
constexpr int kColumns = 12;
constexpr int kRows = 16;
using Signature = std::array<float, kColumns * kRows * 3>;

// `pixels` has `channels` bytes a pixel and `stride` pixels a row; the region is the
// picture's rectangle inside it.
Signature SignatureOf(const std::vector<std::uint8_t>& pixels, int channels, int stride, int left,
                      int top, int width, int height) {
  Signature signature{};
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int x0 = left + column * width / kColumns;
      const int x1 = left + (column + 1) * width / kColumns;
      const int y0 = top + row * height / kRows;
      const int y1 = top + (row + 1) * height / kRows;
      double sums[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const std::size_t at = (static_cast<std::size_t>(y) * stride + x) * channels;
          for (int c = 0; c < 3; ++c) {
            sums[c] += pixels[at + c];
          }
        }
      }
      const double count = static_cast<double>((x1 - x0) * (y1 - y0));
      for (int c = 0; c < 3; ++c) {
        signature[(row * kColumns + column) * 3 + c] = static_cast<float>(sums[c] / count);
      }
    }
  }
  return signature;
}

float Distance(const Signature& a, const Signature& b) {
  float total = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    total += std::fabs(a[i] - b[i]);
  }
  return total / static_cast<float>(a.size());
}

// Polls `condition` every 100 ms for up to `seconds`.
bool Eventually(double seconds, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// A saved game for two players, two moves in, with its scores and clocks.
constexpr const char* kSavedGame =
    "<ConfigPack SoundFX=\"1\" Music=\"0\" TwoPlayer=\"1\" PlayerW=\"1\" Strength=\"100\" "
    "Player1Score=\"2\" Player2Score=\"1\" Player1Time=\"12.500000\" "
    "Player2Time=\"30.000000\">\n"
    "    <undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" />\n"
    "    <undo hod=\"d7d5\" kill=\"-1\" queen=\"0\" />\n"
    "</ConfigPack>\n";

// The real `chess` beside the resource folder, in a window on an X server of the test's own.
class WindowedGameTest : public ShellFixture {
 protected:
  // The main menu and the mode screen as the game draws them headless on the tablet.
  void DrawReferences() {
    Launch("ipad");
    Refresh(5);
    m_menu = FrameSignature();
    PlatformTouch play = TabletPlayButton(5001);
    Controller().view().touchesBegan({&play, 1});
    Refresh(2);
    Controller().view().touchesEnded({&play, 1});
    Refresh(5);
    m_modeScreen = FrameSignature();
    m_app.reset();
    g_touchManager.Reset();
    ASSERT_GT(Distance(m_menu, m_modeScreen), 2.0f) << "the two screens must differ";
  }

  Signature FrameSignature() {
    m_app->window()->BindFramebuffer();
    const std::vector<std::uint8_t> pixels = ReadFramebufferPixels(768, 1024);
    return SignatureOf(pixels, 4, 768, 0, 0, 768, 1024);
  }

  // The real `chess` beside the resource folder, with the test's documents folder.
  std::vector<std::string> ChessCommand() const {
    const char* resources = std::getenv("CHESS_RESOURCES");
    const std::string folder = resources != nullptr ? resources : "";
    const std::string chess = folder.substr(0, folder.find_last_of('/')) + "/chess";
    return {chess, "--documents", m_documents.Path(), "--resources", folder};
  }

  // `input`, when named, is the game's standard input; `streams` replace the files.
  void StartGame(XvfbSession& x, std::map<std::string, std::string> environment = {},
                 const std::string& input = "", const ChildStreams& streams = {}) {
    ASSERT_NE(std::getenv("CHESS_RESOURCES"), nullptr);
    m_game = std::make_unique<ChildProcess>(
        ChessCommand(),
        [&] {
          environment.insert({{"DISPLAY", x.Display()}, {"EGL_PLATFORM", ""}});
          return environment;
        }(),
        m_documents.File("console.txt"), input, streams);
    ASSERT_TRUE(m_game->Started());
    ASSERT_TRUE(Eventually(60, [&] { return x.FindWindow("Chess", m_window); }))
        << m_documents.Read("console.txt");
  }

  // Starts openbox on `x`, for the rest of the test.
  void StartWindowManager(const XvfbSession& x) {
    m_windowManager = x.StartWindowManager(m_documents.File("openbox.txt"));
    ASSERT_NE(m_windowManager, nullptr) << m_documents.Read("openbox.txt");
  }

  // Draws the references, starts the game on `x` and waits for its main menu.
  void StartAtTheMainMenu(XvfbSession& x) {
    DrawReferences();
    StartGame(x);
    ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
        << "distance to the menu " << m_lastDistance;
  }

  // Under openbox, starts the game on `x` and waits for its main menu, then gives the focus
  // to `other`, a window of another program.
  void StartAtTheMainMenuBehindAnotherWindow(XvfbSession& x,
                                             std::unique_ptr<CoveringWindow>& other) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager(x));
    ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(x));
    other = std::make_unique<CoveringWindow>(x, 0, 0, 200, 200, 0x00ffff);
    ASSERT_TRUE(other->Shown());
    x.Run("xdotool windowactivate --sync " + std::to_string(other->Id()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }

  // Whether the window shows `expected` rather than `other`.
  bool Shows(const XvfbSession& x, const Signature& expected, const Signature& other) {
    // The window may still be taking its size: it is looked up again every time.
    const std::vector<std::uint8_t> screen = x.Screenshot();
    if (screen.empty() || !x.FindWindow("Chess", m_window) || m_window.width < kColumns ||
        m_window.height < kRows || m_window.x + m_window.width > x.Width() ||
        m_window.y + m_window.height > x.Height()) {
      return false;
    }
    const Signature shown =
        SignatureOf(screen, 3, x.Width(), m_window.x, m_window.y, m_window.width, m_window.height);
    m_lastDistance = Distance(shown, expected);
    return m_lastDistance < 6.0f && m_lastDistance < Distance(shown, other);
  }

  // A click where the tablet's point (x, y) shows in the window.
  void ClickAt(const XvfbSession& x, float xPoints, float yPoints) {
    const int screenX = m_window.x + static_cast<int>(xPoints * m_window.width / 768.0f);
    const int screenY = m_window.y + static_cast<int>(yPoints * m_window.height / 1024.0f);
    x.Run("xdotool mousemove " + std::to_string(screenX) + " " + std::to_string(screenY) +
          " click 1");
  }

  // The window's pixel under the tablet's point (x, y), as xdotool takes it: "X Y".
  std::string ScreenPoint(float xPoints, float yPoints) const {
    return std::to_string(m_window.x + static_cast<int>(xPoints * m_window.width / 768.0f)) + " " +
           std::to_string(m_window.y + static_cast<int>(yPoints * m_window.height / 1024.0f));
  }

  // The middle of a square of the board ("e2") on the tablet, White at the bottom, as
  // ScreenPoint gives it.
  std::string SquarePoint(const char* square) const {
    const float file = static_cast<float>(square[0] - 'a');
    const float rank = static_cast<float>(square[1] - '1');
    return ScreenPoint(43.0f + (file + 0.5f) * 85.6f, 1024.0f - 191.0f - (rank + 0.5f) * 85.6f);
  }

  // The xdotool steps of a drag of a piece from one square, over a second, to a third.
  std::string Drag(const char* from, const char* over, const char* to) const {
    return "mousemove " + SquarePoint(from) + " mousedown 1 sleep 0.3 mousemove " +
           SquarePoint(over) + " sleep 0.3 mousemove " + SquarePoint(to) + " sleep 0.3 mouseup 1";
  }

  // Whether the saved game holds `move` ("e2e4") within `seconds`.
  bool SavedWithin(double seconds, const char* move) const {
    return Eventually(seconds, [&] { return SavedMove(move); });
  }

  // Draws the references and starts, under openbox, the game and a new game for two players on
  // `x`; returns a moment before White's clock starts.
  std::chrono::steady_clock::time_point StartTwoPlayerGameUnderAWindowManager(XvfbSession& x) {
    DrawReferences();
    StartWindowManager(x);
    StartGame(x);
    const auto beforeTheGame = std::chrono::steady_clock::now();
    EXPECT_TRUE(StartTwoPlayerGame(x)) << m_documents.Read("console.txt");
    return beforeTheGame;
  }

  // White's clock in the saved game, in seconds; NaN when the save holds none.
  double SavedWhitesClock() const {
    const std::string config = m_documents.Read(kConfigFileName);
    const std::size_t at = config.find("Player1Time=\"");
    return at == std::string::npos ? std::nan("") : std::stod(config.substr(at + 13));
  }

  bool Said(const std::string& line) const {
    return m_documents.Read("console.txt").find(line) != std::string::npos;
  }

  // A game against the computer, which plays Black at the strongest level, saved with `moves`:
  // out of the book after a2a3 h7h6, so that each of its replies is a long search.
  void SaveAGameAgainstTheComputer(const std::vector<std::string>& moves) {
    std::string saved =
        "<ConfigPack SoundFX=\"0\" Music=\"0\" TwoPlayer=\"0\" PlayerW=\"1\" Strength=\"1000\" "
        "Player1Score=\"0\" Player2Score=\"0\" Player1Time=\"1.000000\" "
        "Player2Time=\"1.000000\">\n";
    for (const std::string& move : moves) {
      saved += "    <undo hod=\"" + move + "\" kill=\"-1\" queen=\"0\" />\n";
    }
    m_documents.Write(kConfigFileName, saved + "</ConfigPack>\n");
  }

  // From the main menu into the saved game: Play, then Continue on the question that veils the
  // menu.
  void ContinueTheSavedGame(const XvfbSession& x) {
    ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
        << "distance to the menu " << m_lastDistance;
    ClickAt(x, 387.0f, 681.0f);
    ASSERT_TRUE(Eventually(30, [&] { return !Shows(x, m_menu, m_modeScreen); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClickAt(x, 518.0f, 534.0f);
  }

  // The moves in the saved game.
  int SavedMoves() const {
    const std::string config = m_documents.Read(kConfigFileName);
    int count = 0;
    for (std::size_t at = config.find("<undo "); at != std::string::npos;
         at = config.find("<undo ", at + 1)) {
      ++count;
    }
    return count;
  }

  bool SavedMove(const std::string& move) const {
    return m_documents.Read(kConfigFileName).find("<undo hod=\"" + move + "\"") !=
           std::string::npos;
  }

  // The computer searches its reply to the player's last move: the first iteration is done.
  bool ComputerThinks() const {
    const std::string console = m_documents.Read("console.txt");
    const std::size_t move = console.rfind("my_move = ");
    return move != std::string::npos && console.find("\n  1 ", move) != std::string::npos;
  }

  // Drags the piece on `from` over `via` to `to`, again while the saved game lacks the move:
  // the board may still be opening. False when it never is saved.
  bool PlayMove(const XvfbSession& x, const char* from, const char* via, const char* to) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      x.Run("xdotool " + Drag(from, via, to));
      if (SavedWithin(5, (std::string(from) + to).c_str())) {
        return true;
      }
    }
    return false;
  }

  // From the main menu to a new game for two players, once the board has been set up.
  bool StartTwoPlayerGame(const XvfbSession& x) {
    if (!Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); })) {
      return false;
    }
    ClickAt(x, 387.0f, 1024.0f - 343.0f);
    if (!Eventually(60, [&] { return Shows(x, m_modeScreen, m_menu); })) {
      return false;
    }
    ClickAt(x, 576.0f, 1024.0f - 632.0f);  // Player 2
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClickAt(x, 384.0f, 1024.0f - 228.0f);  // Play
    // The engine is set up as the board opens; the book waits for the first search.
    const bool started = Eventually(60, [&] { return Said("main hash: "); });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return started;
  }

  // Once the main menu shows, opens its info panel and presses its sound switch, again while
  // `done` says no: the panel folds out over some frames, and a press before it is out misses.
  bool PressTheSoundSwitchUntil(const XvfbSession& x, const std::function<bool()>& done) {
    if (!Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); })) {
      return false;
    }
    ClickAt(x, 99.0f, 1024.0f - 83.0f);
    for (int attempt = 0; attempt < 10; ++attempt) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      ClickAt(x, 99.0f, 1024.0f - 205.0f);
      if (Eventually(5, done)) {
        return true;
      }
    }
    return false;
  }

  // Presses keys with the keyboard's focus on `window`, as a person who clicked it first.
  void Keys(const XvfbSession& x, unsigned long window, const std::string& keys) {
    x.Run("xdotool windowfocus " + std::to_string(window) + " key " + keys);
  }

  // With the button held: hides the window (minimised by the window manager, or unmapped
  // where none runs), lets go of the button while the window is away, and shows it again.
  void HideReleaseShow(const XvfbSession& x, bool windowManager) {
    const std::string window = std::to_string(m_window.id);
    x.Run(windowManager ? "xdotool windowminimize " + window : "xdotool windowunmap " + window);
    ASSERT_TRUE(Eventually(10, [&] { return !x.FindWindow("Chess", m_window); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.Run("xdotool mouseup 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.Run(windowManager ? "xdotool windowactivate " + window : "xdotool windowmap " + window);
    UntilShownAndSettled(x);
  }

  // Waits for the window to show again, where it settles: a window manager may show it
  // growing back from its icon.
  void UntilShownAndSettled(const XvfbSession& x) {
    ASSERT_TRUE(Eventually(10, [&] { return x.FindWindow("Chess", m_window); }));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(x.FindWindow("Chess", m_window));
  }

  void QuitAndExpectAQuietEnd(const XvfbSession& x) {
    Keys(x, m_window.id, "ctrl+q");
    int status = -2;
    ASSERT_TRUE(m_game->WaitForExit(60, status)) << m_documents.Read("console.txt");
    EXPECT_EQ(status, 0) << m_documents.Read("console.txt");
  }

  void CloseAndExpectAQuietEnd(const XvfbSession& x) {
    ASSERT_TRUE(x.CloseWindow(m_window.id));
    int status = -2;
    ASSERT_TRUE(m_game->WaitForExit(60, status)) << m_documents.Read("console.txt");
    EXPECT_EQ(status, 0) << m_documents.Read("console.txt");
  }

  Signature m_menu{};
  Signature m_modeScreen{};
  std::unique_ptr<ChildProcess> m_windowManager;
  std::unique_ptr<ChildProcess> m_game;
  XvfbSession::Window m_window;
  float m_lastDistance = 0;
};

// The page shows the feed's news: its first load marks them seen, for good.
TEST_F(WindowedGameTest, TheNewsButtonShowsItsBadgeOnTheMainMenuAndAClickOpensTheNewsPage) {
  NewsFeedServer server;
  server.SetFeed(NewsFeedServer::Rss({"One", "Two"}));
  m_documents.Write(kServicesFileName, "[news]\nfeed = " + server.Url("/feed.xml") +
                                           "\nsite = " + server.Url("/") + "\n");
  DrawReferences();
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  const std::string handOffs = m_documents.File("browser.txt");
  StartGame(x, {{"CHESS_BROWSER_RECORD", handOffs}});
  ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << "distance to the menu " << m_lastDistance;
  // The tablet's news tab stands on the bottom edge, its badge at the top-right corner.
  const auto badgeIsRed = [&] {
    const std::vector<std::uint8_t> screen = x.Screenshot();
    const int px = m_window.x + static_cast<int>(440.0f * m_window.width / 768.0f);
    const int py = m_window.y + static_cast<int>(977.0f * m_window.height / 1024.0f);
    const std::size_t at = (static_cast<std::size_t>(py) * x.Width() + px) * 3;
    return at + 2 < screen.size() && screen[at] > 150 && screen[at + 1] < 90 && screen[at + 2] < 90;
  };
  EXPECT_TRUE(Eventually(60, badgeIsRed)) << "the first launch's badge";
  ClickAt(x, 384.0f, 1000.0f);
  ASSERT_TRUE(Eventually(60, [&] { return !m_documents.Read("browser.txt").empty(); }))
      << m_documents.Read("console.txt");
  EXPECT_EQ(m_documents.Read("browser.txt"), server.Url("/") + "\n");
  EXPECT_TRUE(Eventually(60, [&] { return !badgeIsRed(); })) << "the page was seen";
  EXPECT_TRUE(Eventually(60, [&] {
    return m_documents.Read(kOldNewsFileName).find("\"Two\"") != std::string::npos;
  })) << m_documents.Read(kOldNewsFileName);
  CloseAndExpectAQuietEnd(x);

  const int checks = server.Requests("/feed.xml");
  StartGame(x, {{"CHESS_BROWSER_RECORD", handOffs}});
  ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << "distance to the menu " << m_lastDistance;
  ASSERT_TRUE(Eventually(60, [&] { return server.Requests("/feed.xml") > checks; }));
  EXPECT_FALSE(Eventually(3, badgeIsRed)) << "no news after a restart";
  CloseAndExpectAQuietEnd(x);
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
  bool scaled;
};

class WindowedPlayTest : public WindowedGameTest,
                         public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WindowedPlayTest, ShowsTheMainMenuAClickOnPlayReachesTheModeScreenClosingEndsQuietly) {
  XvfbSession x(GetParam().width, GetParam().height);
  ASSERT_TRUE(x.Ready());
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(x));
  EXPECT_EQ(m_window.width != 768, GetParam().scaled);
  EXPECT_NEAR(m_window.width * 1024.0 / m_window.height, 768.0, 2.0) << "the aspect is kept";
  EXPECT_LE(m_window.y + m_window.height, GetParam().height) << "the window fits the screen";
  ClickAt(x, 387.0f, 1024.0f - 343.0f);
  ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_modeScreen, m_menu); }))
      << "distance to the mode screen " << m_lastDistance;
  CloseAndExpectAQuietEnd(x);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowedPlayTest,
                         ::testing::Values(ScreenCase{"TallEnough", 1024, 1280, false},
                                           ScreenCase{"TooShort", 800, 700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowedGameTest, ClosingTheWindowKeepsTheSavedGame) {
  DrawReferences();
  m_documents.Write(kConfigFileName, kSavedGame);
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  StartGame(x);
  ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << "the main menu was set up; distance to it " << m_lastDistance;
  CloseAndExpectAQuietEnd(x);
  const std::string after = m_documents.Read(kConfigFileName);
  EXPECT_NE(after.find("<undo hod=\"e2e4\""), std::string::npos) << after;
  EXPECT_NE(after.find("<undo hod=\"d7d5\""), std::string::npos) << after;
  EXPECT_NE(after.find("TwoPlayer=\"1\""), std::string::npos) << after;
}

TEST_F(WindowedGameTest, CtrlQEndsTheGameWithTheGameAndANewSettingSaved) {
  m_documents.Write(kConfigFileName,
                    "<ConfigPack SoundFX=\"1\" Music=\"1\" TwoPlayer=\"1\" PlayerW=\"1\" "
                    "Strength=\"100\">\n"
                    "    <undo hod=\"e2e4\" kill=\"-1\" queen=\"0\" />\n"
                    "</ConfigPack>\n");
  DrawReferences();
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  StartGame(x);
  const auto soundOff = [&] {
    return m_documents.Read(kConfigFileName).find("SoundFX=\"0\" Music=\"0\"") != std::string::npos;
  };
  ASSERT_TRUE(PressTheSoundSwitchUntil(x, soundOff)) << m_documents.Read(kConfigFileName);
  QuitAndExpectAQuietEnd(x);
  const std::string after = m_documents.Read(kConfigFileName);
  EXPECT_TRUE(soundOff()) << after;
  EXPECT_NE(after.find("<undo hod=\"e2e4\""), std::string::npos) << after;
  EXPECT_NE(after.find("TwoPlayer=\"1\""), std::string::npos) << after;
}

// The engine reads the console on its own thread while it searches: a "quit" there ends the
// game at once with status 0, and the saved game stays for the next run to search again.
TEST_F(WindowedGameTest, QuitOnTheConsoleWhileTheComputerThinksEndsTheGameWithStatusZero) {
  // The computer to move.
  SaveAGameAgainstTheComputer({"a2a3", "h7h6", "h2h4"});
  DrawReferences();
  const std::string input = m_documents.Write("input.txt", "quit\n");
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  StartGame(x, {}, input);
  ASSERT_NO_FATAL_FAILURE(ContinueTheSavedGame(x));
  int status = -2;
  ASSERT_TRUE(m_game->WaitForExit(60, status)) << m_documents.Read("console.txt");
  EXPECT_EQ(status, 0) << m_documents.Read("console.txt");
  EXPECT_NE(m_documents.Read("console.txt").find("init input..."), std::string::npos)
      << "the computer's engine started: " << m_documents.Read("console.txt");
  const std::string after = m_documents.Read(kConfigFileName);
  for (const char* move : {"a2a3", "h7h6", "h2h4"}) {
    EXPECT_NE(after.find(std::string("<undo hod=\"") + move), std::string::npos) << after;
  }
}

// The console piped into a pager that is then quit, or into `head`: its reader goes while the
// game runs. The lines that can no longer be written are dropped, and the game plays on.
TEST_F(WindowedGameTest, AConsoleWhoseReaderHasGoneLeavesTheGamePlaying) {
  SaveAGameAgainstTheComputer({"a2a3", "h7h6"});
  DrawReferences();
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  int console[2];
  ASSERT_EQ(pipe2(console, O_CLOEXEC), 0);
  ChildStreams piped;
  piped.output = console[1];
  StartGame(x, {}, "", piped);
  close(console[1]);
  ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << "distance to the menu " << m_lastDistance;
  // Nothing was read; whatever the game writes from now on has no reader.
  close(console[0]);
  ASSERT_NO_FATAL_FAILURE(ContinueTheSavedGame(x));
  ASSERT_TRUE(PlayMove(x, "h2", "h3", "h4")) << m_documents.Read("console.txt");
  EXPECT_TRUE(Eventually(30, [&] { return SavedMoves() == 4; }))
      << "the computer's reply: " << m_documents.Read(kConfigFileName);
  QuitAndExpectAQuietEnd(x);
}

// The state letter of a process, as /proc shows it: T when it is stopped; empty when gone.
std::string ProcessState(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = stat.rfind(')');
  return nameEnd == std::string::npos || nameEnd + 2 >= stat.size() ? ""
                                                                    : stat.substr(nameEnd + 2, 1);
}

// `chess &` in an interactive shell on a terminal, then a command in front, and a line typed
// there while the computer thinks: that line is the command's, and a read of it from the
// background would stop the game (SIGTTIN) for good. The game leaves it, and plays on.
TEST_F(WindowedGameTest, AGameInTheBackgroundOfATerminalLeavesWhatIsTypedThereAndPlaysOn) {
  SaveAGameAgainstTheComputer({"a2a3", "h7h6"});
  DrawReferences();
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const int shellSide = open(ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(shellSide, 0);
  ChildStreams onTheTerminal;
  onTheTerminal.input = shellSide;
  onTheTerminal.output = shellSide;
  onTheTerminal.terminal = true;
  ChildProcess shell({"/bin/bash", "--norc", "--noprofile", "-i"},
                     {{"DISPLAY", x.Display()}, {"EGL_PLATFORM", ""}},
                     m_documents.File("shell.txt"), "", onTheTerminal);
  close(shellSide);
  ASSERT_TRUE(shell.Started());
  const auto type = [&](const std::string& text) {
    ASSERT_EQ(write(terminal, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  std::string command;
  for (const std::string& argument : ChessCommand()) {
    command += "'" + argument + "' ";
  }
  type(command + ">'" + m_documents.File("console.txt") + "' 2>&1 & echo $! >'" +
       m_documents.File("game.pid") + "'\n");
  // The game is the shell's child, ended here however the test ends.
  struct EndedWithTheTest {
    pid_t pid = 0;
    ~EndedWithTheTest() {
      if (pid > 0) {
        kill(pid, SIGKILL);
      }
    }
  } game;
  ASSERT_TRUE(Eventually(30, [&] {
    return (game.pid = std::atoi(m_documents.Read("game.pid").c_str())) > 0;
  })) << m_documents.Read("shell.txt");
  type("sleep 600\n");
  ASSERT_TRUE(Eventually(30,
                         [&] {
                           const pid_t front = tcgetpgrp(terminal);
                           return front > 0 && front != shell.Pid() && front != game.pid;
                         }))
      << "another command is in front: " << m_documents.Read("shell.txt");
  ASSERT_TRUE(Eventually(60, [&] { return x.FindWindow("Chess", m_window); }))
      << m_documents.Read("console.txt");
  ASSERT_NO_FATAL_FAILURE(ContinueTheSavedGame(x));
  ASSERT_TRUE(PlayMove(x, "h2", "h3", "h4")) << m_documents.Read("console.txt");
  ASSERT_TRUE(Eventually(30, [&] { return ComputerThinks(); })) << m_documents.Read("console.txt");
  type("quit\n");
  EXPECT_TRUE(Eventually(30, [&] { return SavedMoves() == 4; }))
      << "the computer's reply; the game is in state " << ProcessState(game.pid) << "\n"
      << m_documents.Read("shell.txt");
  const std::string state = ProcessState(game.pid);
  EXPECT_TRUE(state != "" && state != "T" && state != "Z") << state;
  EXPECT_EQ(kill(game.pid, SIGTERM), 0);
  shell.Signal(SIGKILL);
  int status = -2;
  EXPECT_TRUE(shell.WaitForExit(10, status));
  close(terminal);
}

// A logout or a crashed session takes the X server away, with the game at rest on its board or
// while the computer thinks: the game ends by itself at once, with a line and a status that is
// not a signal's, and the player's move stays saved.
class DisplayGoneTest : public WindowedGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DisplayGoneTest, TheGameEndsByItselfWithTheMoveSaved) {
  const bool thinking = GetParam();
  SaveAGameAgainstTheComputer({"a2a3", "h7h6"});
  DrawReferences();
  auto x = std::make_unique<XvfbSession>(1024, 1280);
  ASSERT_TRUE(x->Ready());
  StartGame(*x);
  ASSERT_NO_FATAL_FAILURE(ContinueTheSavedGame(*x));
  ASSERT_TRUE(PlayMove(*x, "h2", "h3", "h4")) << m_documents.Read("console.txt");
  ASSERT_TRUE(Eventually(30, [&] { return thinking ? ComputerThinks() : SavedMoves() == 4; }))
      << m_documents.Read("console.txt");
  x.reset();
  int status = -2;
  ASSERT_TRUE(m_game->WaitForExit(30, status)) << m_documents.Read("console.txt");
  EXPECT_EQ(status, 1) << m_documents.Read("console.txt");
  EXPECT_TRUE(
      Said("\ndisplay: the connection to the X server is lost; the game ends as it was "
           "saved\n"))
      << m_documents.Read("console.txt");
  EXPECT_TRUE(SavedMove("h2h4")) << m_documents.Read(kConfigFileName);
}

INSTANTIATE_TEST_SUITE_P(Moments, DisplayGoneTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WhileTheComputerThinks" : "AtRest";
                         });

// Some launchers start programs with standard input and output closed: the game finds them
// open on /dev/null, and no connection or file of its own takes their place (SDL's connection
// to the X server would, and the console lines would go into it).
TEST_F(WindowedGameTest, StartedWithItsInputAndOutputClosedTheGameShowsItsWindowAndEndsOnSigterm) {
  DrawReferences();
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  ChildStreams closed;
  closed.input = ChildStreams::kClosed;
  closed.output = ChildStreams::kClosed;
  StartGame(x, {}, "", closed);
  ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << "distance to the menu " << m_lastDistance;
  for (const char* descriptor : {"0", "1"}) {
    const std::string path =
        "/proc/" + std::to_string(m_game->Pid()) + "/fd/" + std::string(descriptor);
    std::error_code error;
    EXPECT_EQ(std::filesystem::read_symlink(path, error).string(), "/dev/null") << path;
  }
  ASSERT_TRUE(m_game->Signal(SIGTERM));
  int status = -2;
  ASSERT_TRUE(m_game->WaitForExit(60, status)) << m_documents.Read("console.txt");
  EXPECT_EQ(status, 0) << m_documents.Read("console.txt");
}

// A folder standing under config.cfg's name makes every save fail, for root too; the first
// failure tells the player in an alert.
TEST_F(WindowedGameTest, AnAlertIsADialogCentredOverTheWindowThatTakesTheInputUntilAnswered) {
  constexpr const char* kTitle = "Your game could not be saved";
  DrawReferences();
  std::filesystem::remove(m_documents.File(kConfigFileName));
  ASSERT_TRUE(std::filesystem::create_directory(m_documents.File(kConfigFileName)));
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  StartGame(x);
  XvfbSession::Window dialog;
  ASSERT_TRUE(PressTheSoundSwitchUntil(x, [&] { return x.FindWindow(kTitle, dialog); }))
      << m_documents.Read("console.txt");
  EXPECT_NEAR(dialog.x + dialog.width / 2, m_window.x + m_window.width / 2, 2);
  EXPECT_NEAR(dialog.y + dialog.height / 2, m_window.y + m_window.height / 2, 2);
  EXPECT_TRUE(dialog.x >= m_window.x && dialog.x + dialog.width <= m_window.x + m_window.width)
      << "the dialog stands inside the game's window";

  // Every press of the switch saves, and fails again: the console counts what reached it.
  const auto failedSaves = [&] {
    const std::string console = m_documents.Read("console.txt");
    int count = 0;
    for (std::size_t at = console.find("cannot save "); at != std::string::npos;
         at = console.find("cannot save ", at + 1)) {
      ++count;
    }
    return count;
  };
  const int beforeTheAnswer = failedSaves();
  // A click on the game beside the dialog, then the answer: the click was the dialog's.
  ClickAt(x, 99.0f, 1024.0f - 205.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Keys(x, dialog.id, "Return");
  ASSERT_TRUE(Eventually(30, [&] { return !x.FindWindow(kTitle, dialog); }));
  const std::string answered = std::string("alert: ") + kTitle + ": \"OK\" pressed\n";
  EXPECT_TRUE(Eventually(10, [&] {
    return m_documents.Read("console.txt").find(answered) != std::string::npos;
  })) << m_documents.Read("console.txt");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(failedSaves(), beforeTheAnswer) << m_documents.Read("console.txt");

  // The game goes on: the switch saves (and fails) again, and the player was told once.
  ClickAt(x, 99.0f, 1024.0f - 205.0f);
  EXPECT_TRUE(Eventually(30, [&] { return failedSaves() > beforeTheAnswer; }))
      << m_documents.Read("console.txt");
  EXPECT_FALSE(x.FindWindow(kTitle, dialog));
  QuitAndExpectAQuietEnd(x);
}

// Where SDL cannot show a dialog (here the X server lacks the fonts that its dialogs need),
// the game draws the alert itself, and a click on the drawn button answers it.
TEST_F(WindowedGameTest, AnAlertThatNoDialogCanShowIsDrawnByTheGameAndAClickAnswersIt) {
  constexpr const char* kTitle = "Your game could not be saved";
  DrawReferences();
  std::filesystem::remove(m_documents.File(kConfigFileName));
  ASSERT_TRUE(std::filesystem::create_directory(m_documents.File(kConfigFileName)));
  XvfbSession x(1024, 1280, {"-fp", "built-ins"});
  ASSERT_TRUE(x.Ready());
  StartGame(x);
  const std::string drawn = std::string("the game shows \"") + kTitle + "\" itself";
  ASSERT_TRUE(PressTheSoundSwitchUntil(x, [&] {
    return m_documents.Read("console.txt").find(drawn) != std::string::npos;
  })) << m_documents.Read("console.txt");

  // The middle of the drawn button: a stretch of its colour down the middle of the window,
  // as tall as no stretch of the game's own pictures.
  const auto buttonRow = [&] {
    const std::vector<std::uint8_t> screen = x.Screenshot();
    const int column = m_window.x + m_window.width / 2;
    int stretch = 0;
    for (int y = m_window.y + m_window.height - 1; y >= m_window.y; --y) {
      const std::size_t at = (static_cast<std::size_t>(y) * x.Width() + column) * 3;
      const bool buttonColour = at + 2 < screen.size() && std::abs(screen[at] - 227) < 8 &&
                                std::abs(screen[at + 1] - 214) < 8 &&
                                std::abs(screen[at + 2] - 191) < 8;
      stretch = buttonColour ? stretch + 1 : 0;
      if (stretch == 40) {
        return y + 20;
      }
    }
    return -1;
  };
  int row = -1;
  ASSERT_TRUE(Eventually(30, [&] { return (row = buttonRow()) >= 0; }));
  x.Run("xdotool mousemove " + std::to_string(m_window.x + m_window.width / 2) + " " +
        std::to_string(row) + " click 1");
  const std::string answered = std::string("alert: ") + kTitle + ": \"OK\" pressed\n";
  EXPECT_TRUE(Eventually(30, [&] {
    return m_documents.Read("console.txt").find(answered) != std::string::npos;
  })) << m_documents.Read("console.txt");
  EXPECT_TRUE(Eventually(30, [&] { return buttonRow() < 0; })) << "the drawn alert is gone";
  QuitAndExpectAQuietEnd(x);
}

// Hidden during a drag, the window never sees the button let go: the drag is cancelled and
// the pawn goes back. Once the window shows again, the next drag plays: with a window manager
// the window is minimised and restored, without one unmapped and mapped.
class HiddenDuringADragTest : public WindowedGameTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(HiddenDuringADragTest, ThePieceGoesBackAndTheNextDragPlays) {
  DrawReferences();
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  if (GetParam()) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager(x));
  }
  StartGame(x);
  ASSERT_TRUE(StartTwoPlayerGame(x)) << m_documents.Read("console.txt");
  x.Run("xdotool mousemove " + SquarePoint("e2") + " mousedown 1 sleep 0.3 mousemove " +
        SquarePoint("e3") + " sleep 0.3 mousemove " + SquarePoint("e4"));
  ASSERT_TRUE(Eventually(30, [&] { return Said("EST_DOWN pos x = 4 pos y = 1\n"); }))
      << m_documents.Read("console.txt");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  HideReleaseShow(x, GetParam());
  x.Run("xdotool " + Drag("d2", "d3", "d4"));
  EXPECT_TRUE(Eventually(30, [&] { return Said("my_move = d2d4\n"); }))
      << m_documents.Read("console.txt");
  EXPECT_FALSE(Said("my_move = e2e4")) << m_documents.Read("console.txt");
  EXPECT_TRUE(SavedWithin(10, "d2d4")) << m_documents.Read(kConfigFileName);
  EXPECT_EQ(m_documents.Read(kConfigFileName).find("e2e4"), std::string::npos);
  QuitAndExpectAQuietEnd(x);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, HiddenDuringADragTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

// A button held as the window is hidden does not fire; the first click once it shows again
// presses it.
TEST_F(WindowedGameTest, AButtonHeldAsTheWindowIsHiddenAnswersTheNextClick) {
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(x));
  const std::string play = ScreenPoint(387.0f, 1024.0f - 343.0f);
  x.Run("xdotool mousemove " + play + " mousedown 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  HideReleaseShow(x, false);
  EXPECT_TRUE(Shows(x, m_menu, m_modeScreen)) << "the held button fired";
  x.Run("xdotool mousemove " + play + " click 1");
  EXPECT_TRUE(Eventually(20, [&] { return Shows(x, m_modeScreen, m_menu); }))
      << "distance to the mode screen " << m_lastDistance;
  CloseAndExpectAQuietEnd(x);
}

// Under a window manager that gives the focus to the window clicked, the click on the window
// of a game paused behind another window brings the game back and presses the button.
TEST_F(WindowedGameTest, TheClickThatBringsThePausedGameBackPressesTheButton) {
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  std::unique_ptr<CoveringWindow> other;
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenuBehindAnotherWindow(x, other));
  ClickAt(x, 387.0f, 1024.0f - 343.0f);  // Play
  EXPECT_TRUE(Eventually(20, [&] { return Shows(x, m_modeScreen, m_menu); }))
      << "distance to the mode screen " << m_lastDistance;
  CloseAndExpectAQuietEnd(x);
}

// Another window takes the focus (the game pauses) and goes: what it covered is drawn again
// at once, on a desktop that keeps no copy of it.
TEST_F(WindowedGameTest, WhatAnotherWindowUncoversIsDrawnAgainWhileTheGameIsPaused) {
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(x));
  {
    const CoveringWindow cover(x, m_window.x, m_window.y, m_window.width, m_window.height,
                               0xff00ff);
    ASSERT_TRUE(cover.Shown());
    ASSERT_TRUE(Eventually(10, [&] { return !Shows(x, m_menu, m_modeScreen); }));
    // The game hears that it lost the focus and stops its frames.
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  EXPECT_TRUE(Eventually(10, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << "distance to the menu " << m_lastDistance;
  CloseAndExpectAQuietEnd(x);
}

// While another window has the focus the game is paused, and its clock stands still however
// often that window moves over it and the game's picture is put back.
TEST_F(WindowedGameTest, APausedGamesClockStandsStillWhileAnotherWindowMovesOverIt) {
  using Clock = std::chrono::steady_clock;
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  const Clock::time_point beforeTheGame = StartTwoPlayerGameUnderAWindowManager(x);
  ASSERT_FALSE(HasFailure());
  Clock::time_point covered;
  Clock::time_point uncovered;
  {
    CoveringWindow cover(x, 0, 0, 300, 300, 0xff00ff);
    ASSERT_TRUE(cover.Shown());
    covered = Clock::now();
    for (int step = 0; step < 50; ++step) {
      cover.MoveTo(m_window.x + (step % 10) * m_window.width / 10,
                   m_window.y + (step % 7) * m_window.height / 7);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  const std::string window = std::to_string(m_window.id);
  uncovered = Clock::now();
  x.Run("xdotool windowactivate --sync " + window + " sleep 0.5 " + Drag("e2", "e3", "e4"));
  ASSERT_TRUE(SavedWithin(30, "e2e4")) << m_documents.Read("console.txt");
  const Clock::time_point saved = Clock::now();
  const double whitesClock = SavedWhitesClock();
  const double running =
      std::chrono::duration<double>((covered - beforeTheGame) + (saved - uncovered)).count();
  // A second for the frames between the focus going and the game hearing of it.
  EXPECT_LT(whitesClock, running + 1.0)
      << "the game ran for at most " << running << " s of the "
      << std::chrono::duration<double>(saved - beforeTheGame).count() << " s";
  QuitAndExpectAQuietEnd(x);
}

// Another program's window, on every desktop, keeps the focus while the desktop is switched
// away and back: the game's window shows again without the focus, and the game stays paused
// until the drag that gives it the focus, which plays.
TEST_F(WindowedGameTest, ShownAgainBehindAnotherProgramsWindowTheGameStaysPaused) {
  using Clock = std::chrono::steady_clock;
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  const Clock::time_point beforeTheGame = StartTwoPlayerGameUnderAWindowManager(x);
  ASSERT_FALSE(HasFailure());
  CoveringWindow other(x, 0, 0, 200, 200, 0x00ffff);
  ASSERT_TRUE(other.Shown());
  const std::string otherId = std::to_string(other.Id());
  x.Run("xdotool set_desktop_for_window " + otherId + " -1 windowactivate --sync " + otherId);
  const Clock::time_point away = Clock::now();
  x.Run("xdotool set_desktop 1 sleep 0.5 set_desktop 0");
  ASSERT_NO_FATAL_FAILURE(UntilShownAndSettled(x));
  ASSERT_EQ(x.Run("xdotool getactivewindow"), otherId + "\n") << "the other window has the focus";
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const Clock::time_point back = Clock::now();
  x.Run("xdotool " + Drag("e2", "e3", "e4"));
  ASSERT_TRUE(SavedWithin(30, "e2e4")) << m_documents.Read("console.txt");
  const double whitesClock = SavedWhitesClock();
  const double running =
      std::chrono::duration<double>((away - beforeTheGame) + (Clock::now() - back)).count();
  // A second for the frames between the focus going and the game hearing of it.
  EXPECT_LT(whitesClock, running + 1.0) << "the game was in front for at most " << running << " s";
  QuitAndExpectAQuietEnd(x);
}

// The game is paused 20 times, by minimising its window or by another window taking the
// focus, each time 0.6 s away and 0.1 s back: White's clock counts only the time the game
// was in front.
class PausedManyTimesTest : public WindowedGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PausedManyTimesTest, TheRunningClockCountsOnlyTheTimeInFront) {
  using Clock = std::chrono::steady_clock;
  const bool minimise = GetParam();
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  Clock::time_point back = StartTwoPlayerGameUnderAWindowManager(x);
  ASSERT_FALSE(HasFailure());
  const std::string window = std::to_string(m_window.id);
  CoveringWindow other(x, 0, 0, 200, 200, 0x00ffff);
  ASSERT_TRUE(other.Shown());
  x.Run("xdotool windowactivate --sync " + window);
  Clock::duration inFront{};
  for (int pause = 0; pause < 20; ++pause) {
    x.Run(minimise ? "xdotool windowminimize --sync " + window
                   : "xdotool windowactivate --sync " + std::to_string(other.Id()));
    inFront += Clock::now() - back;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    back = Clock::now();
    x.Run("xdotool windowactivate --sync " + window);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NO_FATAL_FAILURE(UntilShownAndSettled(x));
  x.Run("xdotool " + Drag("e2", "e3", "e4"));
  ASSERT_TRUE(SavedWithin(30, "e2e4")) << m_documents.Read("console.txt");
  inFront += Clock::now() - back;
  const double whitesClock = SavedWhitesClock();
  const double running = std::chrono::duration<double>(inFront).count();
  // A second for the frames between each pause and the game hearing of it: far less than the
  // five seconds that a quarter second a pause would make.
  EXPECT_LT(whitesClock, running + 1.0) << "the game was in front for at most " << running << " s";
  QuitAndExpectAQuietEnd(x);
}

INSTANTIATE_TEST_SUITE_P(Ways, PausedManyTimesTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Minimised" : "AnotherWindowsFocus";
                         });

// The alert of a failed save, as a dialog over the window, on a display with or without a
// window manager.
class WindowedDialogTest : public WindowedGameTest, public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr const char* kTitle = "Your game could not be saved";

  // Starts the game on `x`, under openbox when the parameter says so, and brings the alert
  // up; its dialog in `dialog`.
  void BringUpTheAlert(XvfbSession& x, XvfbSession::Window& dialog) {
    DrawReferences();
    std::filesystem::remove(m_documents.File(kConfigFileName));
    ASSERT_TRUE(std::filesystem::create_directory(m_documents.File(kConfigFileName)));
    if (GetParam()) {
      ASSERT_NO_FATAL_FAILURE(StartWindowManager(x));
    }
    StartGame(x);
    ASSERT_TRUE(PressTheSoundSwitchUntil(x, [&] { return x.FindWindow(kTitle, dialog); }))
        << m_documents.Read("console.txt");
  }
};

// A window manager puts the dialog where SDL asks, a third of the way down the window; the
// game moves it to the middle.
TEST_P(WindowedDialogTest, TheDialogStandsCentredOverTheWindow) {
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  XvfbSession::Window dialog;
  BringUpTheAlert(x, dialog);
  const auto centred = [&] {
    return x.FindWindow(kTitle, dialog) &&
           std::abs((dialog.x + dialog.width / 2) - (m_window.x + m_window.width / 2)) <= 2 &&
           std::abs((dialog.y + dialog.height / 2) - (m_window.y + m_window.height / 2)) <= 2;
  };
  EXPECT_TRUE(Eventually(10, centred))
      << "the dialog's middle at " << dialog.x + dialog.width / 2 << ", "
      << dialog.y + dialog.height / 2 << "; the window's at " << m_window.x + m_window.width / 2
      << ", " << m_window.y + m_window.height / 2;

  // Where the dialog stood before, the window shows the game's picture again, though the
  // game cannot draw while the dialog is up: nothing of the dialog's light ground is left
  // outside the dialog and its frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<std::uint8_t> screen = x.Screenshot();
  ASSERT_FALSE(screen.empty());
  constexpr int kFrame = 25;
  int leftOver = 0;
  for (int y = m_window.y; y < m_window.y + m_window.height; ++y) {
    for (int column = m_window.x; column < m_window.x + m_window.width; ++column) {
      const bool inDialog = column >= dialog.x - kFrame &&
                            column < dialog.x + dialog.width + kFrame && y >= dialog.y - kFrame &&
                            y < dialog.y + dialog.height + kFrame;
      const std::size_t at = (static_cast<std::size_t>(y) * x.Width() + column) * 3;
      leftOver += !inDialog && std::abs(screen[at] - 250) < 6 &&
                  std::abs(screen[at + 1] - 247) < 6 && std::abs(screen[at + 2] - 240) < 6;
    }
  }
  EXPECT_LT(leftOver, 50);

  Keys(x, dialog.id, "Return");
  ASSERT_TRUE(Eventually(30, [&] { return !x.FindWindow(kTitle, dialog); }));
  CloseAndExpectAQuietEnd(x);
}

// Everything is saved as it happens: a logout or a shutdown ends the game at once, the dialog
// with it, without waiting for an answer.
TEST_P(WindowedDialogTest, SigtermWhileTheDialogIsUpEndsTheGameAtOnce) {
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer holds an asynchronous signal back until the thread that took it leaves
  // the intercepted call it is in, unless it counts that call as blocking. The main thread
  // takes it while it waits in waitpid for the process that SDL shows the dialog in, which
  // it does not count so, and the wait is restarted: the handler never runs.
  // The closing thread's sharing is checked under it by the test of a quit before the dialog.
  GTEST_SKIP() << "ThreadSanitizer defers the signal while the dialog blocks";
#endif
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  XvfbSession::Window dialog;
  BringUpTheAlert(x, dialog);
  ASSERT_TRUE(m_game->Signal(SIGTERM));
  int status = -2;
  ASSERT_TRUE(m_game->WaitForExit(10, status)) << m_documents.Read("console.txt");
  EXPECT_EQ(status, 0) << m_documents.Read("console.txt");
  EXPECT_TRUE(Eventually(10, [&] { return !x.FindWindow(kTitle, dialog); }))
      << "the dialog went with the game";
  const std::string console = m_documents.Read("console.txt");
  EXPECT_NE(console.find(std::string("\"") + kTitle + "\" stays unanswered"), std::string::npos)
      << console;
  EXPECT_EQ(console.find("pressed"), std::string::npos) << console;
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowedDialogTest, ::testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "Openbox" : "None");
                         });

// The files of a documents folder, each with its inode and bytes (a file written anew, even
// with the same bytes, is another inode), but for the consoles the test's programs write.
std::map<std::string, std::pair<std::uintmax_t, std::string>> FolderContents(
    const TemporaryFolder& folder) {
  std::map<std::string, std::pair<std::uintmax_t, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    struct stat status {};
    if (name != "console.txt" && name != "openbox.txt" &&
        stat(entry.path().c_str(), &status) == 0) {
      files[name] = {status.st_ino, folder.Read(name)};
    }
  }
  return files;
}

// A second launch on the folder of a running game, while another program has the focus,
// starts no second game: it shows no window, leaves every file of the folder as it is, brings
// the running game's window to the front and ends as done. Under openbox the other program's
// window stands beside the game's; without a window manager it covers it.
class SecondLaunchTest : public WindowedGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondLaunchTest, OnTheSameFolderBringsTheRunningGameForwardAndEnds) {
  const bool windowManager = GetParam();
  m_documents.Write(kConfigFileName, kSavedGame);
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  std::unique_ptr<CoveringWindow> other;
  if (windowManager) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenuBehindAnotherWindow(x, other));
  } else {
    ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(x));
    other = std::make_unique<CoveringWindow>(x, m_window.x, m_window.y, m_window.width,
                                             m_window.height, 0x00ffff);
    ASSERT_TRUE(other->Shown());
    ASSERT_TRUE(Eventually(10, [&] { return !Shows(x, m_menu, m_modeScreen); }));
  }
  const std::string inFront = windowManager ? "xdotool getactivewindow" : "xdotool getwindowfocus";
  ASSERT_EQ(x.Run(inFront), std::to_string(other->Id()) + "\n");
  const auto before = FolderContents(m_documents);
  ASSERT_EQ(before.at(kConfigFileName).second, kSavedGame);
  const std::string gamePid = x.Run("xdotool getwindowpid " + std::to_string(m_window.id));

  TopWindowsMade made(x);
  ASSERT_TRUE(made.Watching());
  const TemporaryFolder second;
  ChildProcess launch(ChessCommand(), {{"DISPLAY", x.Display()}, {"EGL_PLATFORM", ""}},
                      second.File("console.txt"));
  int status = -2;
  EXPECT_TRUE(launch.WaitForExit(10, status)) << second.Read("console.txt");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(second.Read("console.txt"),
            "chess: a game is already running with the documents folder " + m_documents.Path() +
                " (process " + gamePid.substr(0, gamePid.find('\n')) +
                "); its window is brought to the front\n");
  EXPECT_EQ(made.Count(), 0) << "the second launch showed a window";
  const std::string gameId = std::to_string(m_window.id) + "\n";
  EXPECT_TRUE(Eventually(5, [&] { return x.Run(inFront) == gameId; }))
      << "in front: " << x.Run(inFront) << "the game: " << gameId;
  EXPECT_TRUE(Eventually(5, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << "distance to the menu " << m_lastDistance;
  EXPECT_TRUE(FolderContents(m_documents) == before) << "a file of the folder changed";
  CloseAndExpectAQuietEnd(x);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SecondLaunchTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // "pid (name) state parent ...", where the name may hold spaces and parentheses.
    if (name.find_first_not_of("0123456789") != std::string::npos || !std::getline(stat, line) ||
        line.rfind(')') == std::string::npos) {
      continue;
    }
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    long ppid = 0;
    if (rest >> state >> ppid && ppid == parent) {
      children.push_back(static_cast<pid_t>(std::stol(name)));
    }
  }
  return children;
}

// A process that a program of the test left behind, killed at the latest when this goes.
struct LeftBehind {
  pid_t pid = 0;
  void Kill() {
    if (pid > 0) {
      kill(pid, SIGKILL);
    }
    pid = 0;
  }
  ~LeftBehind() { Kill(); }
};

// A game killed while the process that shows its dialog runs on (forked without exec) keeps
// nothing from the next launch, which shows its window at once and starts with the saved
// moves. Without a window manager the killed game placed the windows while its dialog was up.
class KilledWithTheDialogUpTest : public WindowedGameTest,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(KilledWithTheDialogUpTest, TheNextLaunchShowsItsWindowAndStartsWithTheSavedGame) {
  m_documents.Write(kConfigFileName, kSavedGame);
  XvfbSession x(1024, 1280);
  ASSERT_TRUE(x.Ready());
  if (GetParam()) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager(x));
  }
  ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(x));
  const std::string gamePid = x.Run("xdotool getwindowpid " + std::to_string(m_window.id));
  ASSERT_FALSE(gamePid.empty());
  // Once the game has read its save, a folder in the save's place makes the next save fail.
  std::filesystem::rename(m_documents.File(kConfigFileName), m_documents.File("kept.cfg"));
  std::filesystem::create_directory(m_documents.File(kConfigFileName));
  // The alert's dialog: SDL shows it in a child process. (Under the sanitizer that child may
  // hang before its window shows, locked out of the allocator by the fork: it is the game's
  // child all the same.)
  LeftBehind dialog;
  ASSERT_TRUE(PressTheSoundSwitchUntil(x, [&] {
    const std::vector<pid_t> children = ChildrenOf(std::stoi(gamePid));
    dialog.pid = children.empty() ? 0 : children.front();
    return dialog.pid > 0;
  })) << m_documents.Read("console.txt");
  ASSERT_TRUE(m_game->Signal(SIGKILL));
  int status = -2;
  ASSERT_TRUE(m_game->WaitForExit(10, status));
  ASSERT_EQ(kill(dialog.pid, 0), 0) << "the dialog's process runs on";
  std::filesystem::remove(m_documents.File(kConfigFileName));
  std::filesystem::rename(m_documents.File("kept.cfg"), m_documents.File(kConfigFileName));
  std::filesystem::remove(m_documents.File("console.txt"));

  m_game = std::make_unique<ChildProcess>(
      ChessCommand(),
      std::map<std::string, std::string>{{"DISPLAY", x.Display()}, {"EGL_PLATFORM", ""}},
      m_documents.File("console.txt"));
  ASSERT_TRUE(m_game->Started());
  const std::string newWindow = "xdotool search --all --onlyvisible --pid " +
                                std::to_string(m_game->Pid()) + " --name '^Chess$'";
  ASSERT_TRUE(Eventually(30, [&] { return !x.Run(newWindow).empty(); }))
      << "the new launch's window does not show while the killed game's dialog is up\n"
      << m_documents.Read("console.txt");
  // The dialog's process held the killed game's connection to the display, and so its window.
  dialog.Kill();
  ASSERT_TRUE(Eventually(30, [&] {
    const std::string windows = x.Run("xdotool search --onlyvisible --name '^Chess$'");
    return std::count(windows.begin(), windows.end(), '\n') == 1;
  })) << "the killed game's window went with the dialog's process";
  ASSERT_TRUE(Eventually(60, [&] { return Shows(x, m_menu, m_modeScreen); }))
      << m_documents.Read("console.txt");
  CloseAndExpectAQuietEnd(x);
  const std::string after = m_documents.Read(kConfigFileName);
  EXPECT_NE(after.find("<undo hod=\"e2e4\""), std::string::npos) << after;
  EXPECT_NE(after.find("<undo hod=\"d7d5\""), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KilledWithTheDialogUpTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

}  // namespace
