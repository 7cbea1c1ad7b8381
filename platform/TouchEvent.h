#pragma once

#include <cstdint>

// One finger (or the held mouse button) in a platform touch event.
struct PlatformTouch {
  // The same from press to release; every press gets a fresh one. Never 0.
  std::uintptr_t identity = 0;
  // Location in window points, origin at the top left, in the device's portrait axes.
  float x = 0.0f;
  float y = 0.0f;
};

enum class TouchEventPhase { kBegan, kMoved, kEnded, kCancelled };

// What the platform reports for one touch: the desktop loop makes these from SDL events,
// the screenshot tool from its script.
struct TouchEvent {
  TouchEventPhase phase = TouchEventPhase::kBegan;
  PlatformTouch touch;
};
