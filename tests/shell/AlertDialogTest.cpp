#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "XvfbSession.h"
#include "platform/SdlAlertDialogs.h"
#include "platform/ui/AlertView.h"

// Xlib's macros (None, Bool) would clash with the test framework's names: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// SDL shows the dialog from a child process. The child must not be forked while this test's
// other thread is inside Xlib, holding its locks: that thread waits for the fork first.
std::atomic<int> g_forks{0};

void CountFork() {
  g_forks.fetch_add(1);
}

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

struct Span {
  int left;
  int right;
};

// The buttons of a dialog as the person sees them, left to right, and the row to click them
// on: the lowest row of the dialog that crosses `count` stretches of another colour than the
// dialog's own, wide enough for a button.
bool FindButtons(const XvfbSession& x, unsigned long dialog, int width, int height, int count,
                 std::vector<Span>& buttons, int& row) {
  ::Display* display = XOpenDisplay(x.Display().c_str());
  if (display == nullptr) {
    return false;
  }
  XImage* image = XGetImage(display, dialog, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  bool found = false;
  if (image != nullptr) {
    const unsigned long background = XGetPixel(image, 2, 2);
    for (int y = height - 1; y > height / 2 && !found; --y) {
      buttons.clear();
      int start = -1;
      for (int column = 0; column <= width; ++column) {
        const bool other = column < width && XGetPixel(image, column, y) != background;
        if (other && start < 0) {
          start = column;
        } else if (!other && start >= 0) {
          if (column - start >= 20) {
            buttons.push_back({start, column - 1});
          }
          start = -1;
        }
      }
      if (static_cast<int>(buttons.size()) == count) {
        row = y - 8;  // above the buttons' lower edge, inside them
        found = true;
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return found;
}

struct PressCase {
  const char* name;
  std::vector<std::string> buttons;
  int click;         // the button clicked, counted from the left; -1: a key instead
  const char* keys;  // pressed with the dialog focused
  int index;         // what the alert's handler hears
};

class RealAlertDialogTest : public testing::TestWithParam<PressCase> {};

// The dialog stands alone here: the game's test shows one over its window. SDL shows it from
// a child process, so nothing of SDL starts in the test's own.
TEST_P(RealAlertDialogTest, ThePersonsAnswerReachesTheHandler) {
  const PressCase& c = GetParam();
  XvfbSession x(800, 600);
  ASSERT_TRUE(x.Ready());
  setenv("DISPLAY", x.Display().c_str(), 1);
  SdlAlertDialogs dialogs(nullptr);
  std::vector<int> heard;
  AlertView alert("Which one?", "Press one of the buttons.", c.buttons,
                  [&](AlertView&, int index) { heard.push_back(index); });
  testing::internal::CaptureStdout();
  alert.Show();

  static const bool countingForks = pthread_atfork(nullptr, CountFork, nullptr) == 0;
  ASSERT_TRUE(countingForks);
  const int forksBefore = g_forks.load();
  std::string trouble;
  std::thread person([&] {
    XvfbSession::Window dialog;
    if (!WaitFor([&] { return g_forks.load() != forksBefore; }) ||
        !WaitFor([&] { return x.FindWindow("Which one?", dialog); })) {
      trouble = "no dialog came up";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // drawn
    std::vector<Span> buttons;
    int row = 0;
    if (c.click < 0) {
      x.Run("xdotool windowfocus " + std::to_string(dialog.id) + " key " + c.keys);
    } else if (FindButtons(x, dialog.id, dialog.width, dialog.height,
                           static_cast<int>(c.buttons.size()), buttons, row)) {
      const Span& button = buttons[static_cast<std::size_t>(c.click)];
      x.Run("xdotool mousemove " + std::to_string(dialog.x + (button.left + button.right) / 2) +
            " " + std::to_string(dialog.y + row) + " click 1");
    } else {
      trouble = "the buttons were not found";
    }
    // The dialog must not wait for ever.
    if (!WaitFor([&] { return !x.FindWindow("Which one?", dialog); })) {
      trouble += " the dialog stayed";
      x.CloseWindow(dialog.id);
    }
  });
  dialogs.ShowPending();
  person.join();
  const std::string console = testing::internal::GetCapturedStdout();
  unsetenv("DISPLAY");
  ASSERT_TRUE(trouble.empty()) << trouble << "\n" << console;
  EXPECT_EQ(heard, std::vector<int>{c.index}) << console;
  EXPECT_FALSE(alert.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, RealAlertDialogTest,
    testing::Values(PressCase{"LeftOfTwo", {"Cancel", "OK"}, 0, "", 0},
                    PressCase{"RightOfTwo", {"Cancel", "OK"}, 1, "", 1},
                    PressCase{"MiddleOfThree", {"No", "Later", "Yes"}, 1, "", 1},
                    PressCase{"ReturnPressesTheLast", {"No", "Later", "Yes"}, -1, "Return", 2},
                    PressCase{"EscapePressesTheFirst", {"No", "Later", "Yes"}, -1, "Escape", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// SDL's dialogs over a window of the test's own, on an X server of its own: each shown
// dialog is recorded and answered with its first button at once.
class DialogsOverAWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.Ready());
    setenv("DISPLAY", x.Display().c_str(), 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("Game", 10, 10, 320, 480, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    dialogs = std::make_unique<SdlAlertDialogs>(
        window, [this](const SDL_MessageBoxData* dialog, int* buttonId) {
          titles.emplace_back(dialog->title);
          messages.emplace_back(dialog->message);
          *buttonId = 0;
          return 0;
        });
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    console = testing::internal::GetCapturedStdout();
    dialogs.reset();
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("DISPLAY");
  }

  XvfbSession x{800, 600};
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlAlertDialogs> dialogs;
  std::vector<std::string> titles;
  std::vector<std::string> messages;
  std::vector<int> heard;
  AlertView alert{
      "Your game could not be saved", "The disk is full.", {"OK"}, [this](AlertView&, int index) {
        heard.push_back(index);
      }};
  std::string console;
};

// Only a window manager draws a title bar, where SDL puts the dialog's title: without one the
// headline stands at the head of the message.
TEST_F(DialogsOverAWindow, TheHeadlineStandsInTheBoxWhereNoWindowManagerDrawsATitleBar) {
  alert.Show();
  dialogs->ShowPending();
  const std::unique_ptr<ChildProcess> openbox = x.StartWindowManager("/dev/null");
  ASSERT_NE(openbox, nullptr);
  alert.Show();
  dialogs->ShowPending();
  EXPECT_EQ(titles, std::vector<std::string>(2, "Your game could not be saved"));
  EXPECT_EQ(messages, (std::vector<std::string>{"Your game could not be saved\n\nThe disk is full.",
                                                "The disk is full."}));
  EXPECT_EQ(heard, (std::vector<int>{0, 0}));
}

// SDL's handler of SIGTERM only notes the quit: one that came since the last frame keeps the
// dialog down, for the event loop to end the game.
TEST_F(DialogsOverAWindow, ASigtermBeforeTheDialogComesUpKeepsItDown) {
  struct sigaction handler {};
  sigaction(SIGTERM, nullptr, &handler);
  ASSERT_NE(handler.sa_handler, SIG_DFL) << "SDL handles SIGTERM";
  alert.Show();
  ASSERT_EQ(raise(SIGTERM), 0);
  dialogs->ShowPending();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(alert.IsVisible());
  EXPECT_EQ(SDL_HasEvent(SDL_QUIT), SDL_TRUE) << "the quit waits for the event loop";
}

}  // namespace
