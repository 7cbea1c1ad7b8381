/*
 * Holds touch events between frames and hands them to the view one at a time, in the order they
 * arrived. DeliverTo stops at the first end or cancel whose touch began in the same delivery, and
 * leaves that event and everything after it for the next frame. A press and a release within one
 * frame therefore reach the view in separate frames.
 */
#include "shell/TouchQueue.h"

#include <algorithm>
#include <span>

#include "shell/EAGLView.h"

void TouchQueue::Push(const TouchEvent& event) {
  m_events.push_back(event);
}

void TouchQueue::DeliverTo(EAGLView& view) {
  m_begunThisFrame.clear();
  while (!m_events.empty()) {
    const TouchEvent event = m_events.front();
    const bool ends =
        event.phase == TouchEventPhase::kEnded || event.phase == TouchEventPhase::kCancelled;
    if (ends && std::find(m_begunThisFrame.begin(), m_begunThisFrame.end(), event.touch.identity) !=
                    m_begunThisFrame.end()) {
      return;
    }
    m_events.pop_front();
    const std::span<const PlatformTouch> touches(&event.touch, 1);
    switch (event.phase) {
      case TouchEventPhase::kBegan:
        m_begunThisFrame.push_back(event.touch.identity);
        view.touchesBegan(touches);
        break;
      case TouchEventPhase::kMoved:
        view.touchesMoved(touches);
        break;
      case TouchEventPhase::kEnded:
        view.touchesEnded(touches);
        break;
      case TouchEventPhase::kCancelled:
        view.touchesCancelled(touches);
        break;
    }
  }
}
