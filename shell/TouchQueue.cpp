#include "shell/TouchQueue.h"

#include <span>

#include "shell/EAGLView.h"

void TouchQueue::Push(const TouchEvent& event) {
  m_events.push_back(event);
}

void TouchQueue::DeliverTo(EAGLView& view) {
  m_gate.NewFrame();
  while (!m_events.empty()) {
    const TouchEvent event = m_events.front();
    if (!m_gate.Admit(event)) {
      return;
    }
    m_events.pop_front();
    const std::span<const PlatformTouch> touches(&event.touch, 1);
    switch (event.phase) {
      case TouchEventPhase::kBegan:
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
