#pragma once

#include "platform/ui/View.h"

// The spinning wheel shown while something loads; here only its state.
class ActivityIndicator : public View {
 public:
  void StartAnimating() { m_animating = true; }
  void StopAnimating() { m_animating = false; }
  bool IsAnimating() const { return m_animating; }

 private:
  bool m_animating = false;
};
