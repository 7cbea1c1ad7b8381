/*
 * Push appends; DeliverTo drains events from the front until one must wait. Presses handed on are
 * stamped with the frame count, and so is the last release.
 */
#include "platform/TouchQueue.h"

#include <algorithm>

void TouchQueue::Push(const TouchEvent& event) {
  m_events.push_back(event);
}

void TouchQueue::DeliverTo(const std::function<void(const TouchEvent&)>& deliver,
                           long framesDrawn) {
  // A press stamped with another count has had a frame drawn since. For example, a press handed on
  // at 4 still holds its release back at 4, but not at 5.
  std::erase_if(m_unseenPresses,
                [&](const Press& press) { return press.framesDrawn != framesDrawn; });
  if (m_unseenReleaseFrames != framesDrawn) {
    m_unseenReleaseFrames.reset();
  }
  while (!m_events.empty()) {
    const TouchEvent event = m_events.front();
    const bool isPress = event.phase == TouchEventPhase::kBegan;
    const bool pressUnseen =
        std::any_of(m_unseenPresses.begin(), m_unseenPresses.end(),
                    [&](const Press& press) { return press.identity == event.touch.identity; });
    // Stopping at the first event that must wait keeps every later one behind it, so order is
    // kept. A move waits for an unseen press just as a release does.
    if (isPress ? m_unseenReleaseFrames.has_value() : pressUnseen) {
      return;
    }
    m_events.pop_front();
    if (isPress) {
      m_unseenPresses.push_back({event.touch.identity, framesDrawn});
    } else if (event.phase != TouchEventPhase::kMoved) {
      m_unseenReleaseFrames = framesDrawn;
    }
    deliver(event);
  }
}
