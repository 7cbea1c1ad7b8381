#pragma once

class AlertView;

// Puts alerts in front of the person. An alert that can be answered with a button (it has
// buttons and no text fields) goes, when it is shown, to the presenter in use, and leaves it
// again when it is dismissed or destroyed before the person answered. With no presenter in
// use (headless, tests, before the window exists) the alert's console line is all there is,
// and the code or a test presses its buttons. Main thread only.
class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;
  virtual void Present(AlertView& alert) = 0;
  // The alert must not be shown or answered any more.
  virtual void Withdraw(AlertView& alert) = 0;
};

// The presenter in use, or null.
AlertPresenter* CurrentAlertPresenter();
// Puts `presenter` in use (not owned; null for none). Returns the one in use before.
AlertPresenter* SetAlertPresenter(AlertPresenter* presenter);
