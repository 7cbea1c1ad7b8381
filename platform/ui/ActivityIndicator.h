#pragma once

#include "platform/ui/View.h"

// The spinning wheel shown while something loads; here only its state.
class ActivityIndicator : public View {
 public:
  void StartAnimating() {
    m_animating = true;
    if (m_hidesWhenStopped) {
      hidden = false;
    }
  }
  void StopAnimating() {
    m_animating = false;
    if (m_hidesWhenStopped) {
      hidden = true;
    }
  }
  bool IsAnimating() const { return m_animating; }
  // With `hides`, the wheel is hidden whenever it does not spin, from now on.
  void SetHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    if (hides && !m_animating) {
      hidden = true;
    }
  }

 private:
  bool m_animating = false;
  bool m_hidesWhenStopped = false;
};
