/*
 * Tracks whether the shell's spinner is on and restarts its timer when it turns on, so
 * DrawOverGame animates it from its start.
 */
#include "SpinnerShellBridge.h"

#include "engine/ActivitySpinner.h"

void SpinnerShellBridge::animationSpinner(bool animate) {
  if (animate && !m_shown) {
    m_shownFor.Reset();
  }
  m_shown = animate;
}

void SpinnerShellBridge::DrawOverGame() const {
  if (m_shown) {
    DrawActivitySpinner(m_shownFor.GetElapsed());
  }
}
