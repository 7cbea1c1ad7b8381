#pragma once

// The shell as the screenshot tool stands in for it: the default answers, and the spinner
// drawn over the game as the desktop shell draws it, so that pictures show it. Main thread.

#include "engine/CTimer.h"
#include "platform/ShellBridge.h"

class SpinnerShellBridge : public DefaultShellBridge {
 public:
  void animationSpinner(bool animate) override;
  // After the game's frame: the spinner, while it is shown.
  void DrawOverGame() const;

 private:
  bool m_shown = false;
  CTimer m_shownFor;
};
