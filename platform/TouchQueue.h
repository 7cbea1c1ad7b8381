#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/TouchEvent.h"

// The touch events that arrive between frames, handed on to the game before a frame. A quick
// click (a touchpad's tap, xdotool's click, a script's tap) presses and releases before one
// frame, and a button that never saw itself held would not click; a quick drag moves on
// before one frame, and the board would pick up the piece under where the finger got to
// rather than where it pressed. So a move or a release waits until a frame has been drawn
// since its press was handed on. The screens read the newest touch: a press that came right
// after a release would hide the release from them (a dropped piece would follow the next
// click), so a press waits until a frame has been drawn since the last release or
// cancellation was handed on. The order of the events is kept. The desktop window and the
// screenshot tool both feed the game through it. Main thread only.
class TouchQueue {
 public:
  void Push(const TouchEvent& event);
  // Hands `deliver` the events that may go now, in order; `framesDrawn` counts the frames
  // drawn so far, so that the queue can tell whether a press has been seen by one.
  void DeliverTo(const std::function<void(const TouchEvent&)>& deliver, long framesDrawn);
  bool Empty() const { return m_events.empty(); }

 private:
  struct Press {
    std::uintptr_t identity;
    long framesDrawn;  // when it was handed on
  };

  std::deque<TouchEvent> m_events;
  std::vector<Press> m_unseenPresses;  // handed on, but no frame drawn since
  // When the last release or cancellation was handed on, until a frame has been drawn since.
  std::optional<long> m_unseenReleaseFrames;
};
