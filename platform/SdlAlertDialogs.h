#pragma once

#include <SDL2/SDL.h>

#include <deque>
#include <functional>

#include "platform/ui/AlertPresenter.h"

// The desktop's alerts: every alert that can be answered with a button comes up as a dialog
// over the game's window, with its title, message and buttons, and the button pressed goes
// to the alert's handler. A dialog holds the main thread until it is answered, so showing an
// alert only queues it; the desktop loop calls ShowPending between two frames, where nothing
// is half done. In use as the alert presenter for its lifetime. Main thread only.
class SdlAlertDialogs final : public AlertPresenter {
 public:
  // Shows one dialog and waits for the answer, as SDL_ShowMessageBox does.
  using ShowDialog = std::function<int(const SDL_MessageBoxData* dialog, int* buttonId)>;

  // `parent` is the window the dialogs stand over, centred (null: they stand alone).
  explicit SdlAlertDialogs(SDL_Window* parent, ShowDialog show = SDL_ShowMessageBox);
  ~SdlAlertDialogs() override;
  SdlAlertDialogs(const SdlAlertDialogs&) = delete;
  SdlAlertDialogs& operator=(const SdlAlertDialogs&) = delete;

  void Present(AlertView& alert) override;
  void Withdraw(AlertView& alert) override;

  // Where the alerts go that no dialog can show (not owned; null: they keep to their
  // console lines).
  void SetFallback(AlertPresenter* fallback) { m_fallback = fallback; }

  bool HasPending() const { return !m_pending.empty(); }
  // Shows the queued alerts one after another, also those that an answer's handler shows,
  // each answered before the next comes up. An alert whose dialog cannot be shown goes to
  // the fallback; without one it keeps to its console line and waits, visible, for the code
  // to dismiss it. A request to end the program (SIGTERM, SIGINT, a quit queued since the
  // last frame) closes the dialog that is up, or keeps the next from coming up, and leaves
  // the alerts unanswered, for the event loop to end the program. Afterwards the parent has the
  // keyboard's focus again, and neither the focus changes the dialogs made nor the input that
  // reached the parent while they were up is reported.
  void ShowPending();

 private:
  bool QuitAsked();
  static void ReportTheEnd(const AlertView& alert);
  void ShowDialogFor(AlertView& alert);
  void ReturnToTheGame();

  SDL_Window* m_parent;
  ShowDialog m_show;
  std::deque<AlertView*> m_pending;
  AlertPresenter* m_fallback = nullptr;
  AlertPresenter* m_previous;
  bool m_quitting = false;  // the program was asked to end: no more dialogs
};
