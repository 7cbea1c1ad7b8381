#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/TouchEvent.h"

class EAGLView;

// The window's touch events between two frames. A quick click (a touchpad's tap, xdotool's
// click) presses and releases within one frame, and a button that never saw itself held
// would not click; so a release waits for the next frame when its press is delivered in this
// one. The order of the events is kept. Main thread only.
class TouchQueue {
 public:
  void Push(const TouchEvent& event);
  // Hands the events that may go before this frame to the view, in order.
  void DeliverTo(EAGLView& view);
  bool Empty() const { return m_events.empty(); }

 private:
  std::deque<TouchEvent> m_events;
  std::vector<std::uintptr_t> m_begunThisFrame;
};
