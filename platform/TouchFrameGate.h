#pragma once

#include <cstdint>
#include <vector>

#include "platform/TouchEvent.h"

// Decides which touch events may reach the game before a frame. A quick click (a touchpad's
// tap, xdotool's click, a script's tap) presses and releases within one frame, and a button
// that never saw itself held would not click; so a release waits for the next frame when its
// press goes in before the same frame. The desktop window and the screenshot tool both pass their
// events through it, so a script's touches act as a person's do. Main thread only.
class TouchFrameGate {
 public:
  // A new frame: the presses noted so far went in before earlier frames.
  void NewFrame() { m_begunThisFrame.clear(); }
  // Whether `event` may go in before this frame; a press that may is noted. Once an event is
  // refused, the caller holds it and every later one for the next frame, to keep their order.
  [[nodiscard]] bool Admit(const TouchEvent& event);

 private:
  std::vector<std::uintptr_t> m_begunThisFrame;
};
