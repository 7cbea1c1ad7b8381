#include "platform/QuitClosesDialog.h"

#include <xcb/xcb.h>

#include <cassert>
#include <chrono>
#include <csignal>

#include "platform/StartedThread.h"

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};
constexpr std::size_t kSignalCount = sizeof kQuitSignals / sizeof kQuitSignals[0];

// Read and written by the signal handler.
std::atomic<bool> g_quitAsked{false};
struct sigaction g_before[kSignalCount];
bool g_installed[kSignalCount] = {};
static_assert(std::atomic<bool>::is_always_lock_free);

bool Handled(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 ||
         (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

void OnQuitSignal(int signal, siginfo_t* info, void* context) {
  g_quitAsked.store(true);
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (kQuitSignals[i] != signal) {
      continue;
    }
    const struct sigaction& before = g_before[i];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
      before.sa_sigaction(signal, info, context);
    } else {
      before.sa_handler(signal);
    }
  }
}

// Sends the window what a window manager's close button sends: SDL's dialog closes without
// an answer.
void AskToClose(xcb_connection_t* connection, std::uint32_t window) {
  xcb_client_message_event_t close{};
  close.response_type = XCB_CLIENT_MESSAGE;
  close.format = 32;
  close.window = window;
  close.type = AtomNamed(connection, "WM_PROTOCOLS");
  close.data.data32[0] = AtomNamed(connection, "WM_DELETE_WINDOW");
  close.data.data32[1] = XCB_CURRENT_TIME;
  // With no event mask the message goes to the program that made the window.
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&close));
  xcb_flush(connection);
}

}  // namespace

QuitClosesDialog::QuitClosesDialog(SDL_Window* parent) : m_x(parent) {
  g_quitAsked = false;
  if (!m_x.Connected()) {
    return;
  }
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    assert(!g_installed[i]);
    struct sigaction before {};
    sigaction(kQuitSignals[i], nullptr, &before);
    if (!Handled(before)) {
      continue;
    }
    g_before[i] = before;
    struct sigaction ours {};
    ours.sa_sigaction = OnQuitSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    g_installed[i] = sigaction(kQuitSignals[i], &ours, nullptr) == 0;
  }
  m_closer = StartedThread([this] { CloseTheDialogOnQuit(); });
}

QuitClosesDialog::~QuitClosesDialog() {
  if (m_closer.joinable()) {
    m_stop = true;
    m_closer.join();
  }
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (g_installed[i]) {
      sigaction(kQuitSignals[i], &g_before[i], nullptr);
      g_installed[i] = false;
    }
  }
}

bool QuitClosesDialog::QuitAsked() const {
  return g_quitAsked.load();
}

// The dialog may not be up yet when the signal comes, or may take a moment to close: it is
// looked for, and asked, until it has gone and this object with it.
void QuitClosesDialog::CloseTheDialogOnQuit() {
  while (!m_stop) {
    if (g_quitAsked.load()) {
      if (const std::uint32_t dialog = m_x.FindItsDialog()) {
        AskToClose(m_x.Get(), dialog);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
