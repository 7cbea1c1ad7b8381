#pragma once

// The shell's activity spinner as one screen asks for it. The screen says every frame whether
// it wants the spinner; the shell hears only of changes, so it is started and stopped once
// each, and a spinner still shown is stopped when the screen goes. Main thread.
class ShellSpinner {
 public:
  ShellSpinner() = default;
  ~ShellSpinner();
  ShellSpinner(const ShellSpinner&) = delete;
  ShellSpinner& operator=(const ShellSpinner&) = delete;

  void Show(bool shown);

 private:
  bool m_shown = false;
};
