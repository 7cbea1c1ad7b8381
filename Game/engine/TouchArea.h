#pragma once

#include "engine/CVector2.h"

// Where a point drawn at world position (x, y) lies in framebuffer pixels (origin
// bottom-left), the space in which touches are recorded. Image buttons and widgets test
// touches against their drawn area through this one rule, so a touch hits what it sees on
// framebuffers of any shape.
CVector2 WorldToTouchPixels(float x, float y);

// While it lives, WorldToTouchPixels multiplies y by `yScale`: a screen that draws widgets
// under a vertical scale of the model-view matrix updates them inside one, so that they take
// touches where they are seen. Main thread only.
class ScopedTouchAreaScale {
 public:
  explicit ScopedTouchAreaScale(float yScale);
  ~ScopedTouchAreaScale();
  ScopedTouchAreaScale(const ScopedTouchAreaScale&) = delete;
  ScopedTouchAreaScale& operator=(const ScopedTouchAreaScale&) = delete;

 private:
  float m_previous;
};
