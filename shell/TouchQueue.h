#pragma once

#include <deque>

#include "platform/TouchEvent.h"
#include "platform/TouchFrameGate.h"

class EAGLView;

// The window's touch events between two frames. A release waits for the next frame when its
// press is delivered in this one (TouchFrameGate); the order of the events is kept. Main
// thread only.
class TouchQueue {
 public:
  void Push(const TouchEvent& event);
  // Hands the events that may go before this frame to the view, in order.
  void DeliverTo(EAGLView& view);
  bool Empty() const { return m_events.empty(); }

 private:
  std::deque<TouchEvent> m_events;
  TouchFrameGate m_gate;
};
