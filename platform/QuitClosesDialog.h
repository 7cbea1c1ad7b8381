#pragma once

#include <atomic>
#include <thread>

#include "platform/X11Windows.h"

struct SDL_Window;

// While it lasts, a request to end the program (SIGTERM from a logout or a shutdown, SIGINT
// from Ctrl+C in the terminal) closes the dialog that SDL shows over `parent`, as a window
// manager's close button would: the main thread, which waits inside SDL for the dialog's
// answer, comes back at once instead of when someone presses a button. The signal still
// reaches the handler that was in place before (SDL's, which queues the quit for the event
// loop); a signal that nobody handles keeps its default action. Does nothing when the window
// is not on X11. One at a time; made and destroyed on the main thread, around the dialog.
class QuitClosesDialog {
 public:
  explicit QuitClosesDialog(SDL_Window* parent);
  ~QuitClosesDialog();
  QuitClosesDialog(const QuitClosesDialog&) = delete;
  QuitClosesDialog& operator=(const QuitClosesDialog&) = delete;

  // The program was asked to end while this object lived.
  bool QuitAsked() const;

 private:
  void CloseTheDialogOnQuit();

  X11Connection m_x;
  std::atomic<bool> m_stop{false};
  std::thread m_closer;
};
